#include "PlaylistsWrapper.h"

template struct JsonRecordCoding<PlaylistsWrapper>;

#include "PlaylistOwner.h"

template struct JsonRecordCoding<PlaylistOwner>;

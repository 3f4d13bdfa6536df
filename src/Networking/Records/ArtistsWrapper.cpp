#include "ArtistsWrapper.h"

template struct JsonRecordCoding<ArtistsWrapper>;

#include "ArtistsWrapper.h"

template struct JsonCoding<ArtistsWrapper>;

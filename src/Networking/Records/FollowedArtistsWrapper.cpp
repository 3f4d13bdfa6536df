#include "FollowedArtistsWrapper.h"

template struct JsonRecordCoding<FollowedArtistsWrapper>;

#pragma once

#include "Artist.h"
#include "PagingWrapper.h"

// A page of artists, e.g. the user's top artists.
using ArtistsWrapper = PagingWrapper<Artist>;

extern template struct JsonRecordCoding<ArtistsWrapper>;

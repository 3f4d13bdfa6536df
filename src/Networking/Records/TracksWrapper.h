#pragma once

#include "PagingWrapper.h"
#include "Track.h"

using TracksWrapper = PagingWrapper<Track>;

extern template struct JsonRecordCoding<TracksWrapper>;

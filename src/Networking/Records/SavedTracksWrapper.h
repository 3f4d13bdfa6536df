#pragma once

#include "PagingWrapper.h"
#include "SavedTrack.h"

using SavedTracksWrapper = PagingWrapper<SavedTrack>;

extern template struct JsonRecordCoding<SavedTracksWrapper>;

#include "RecommendedTracksWrapper.h"

template struct JsonRecordCoding<RecommendedTracksWrapper>;

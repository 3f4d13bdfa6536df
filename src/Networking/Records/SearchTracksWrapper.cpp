#include "SearchTracksWrapper.h"

template struct JsonRecordCoding<SearchTracksWrapper>;

#include "TracksWrapper.h"

template struct JsonRecordCoding<TracksWrapper>;

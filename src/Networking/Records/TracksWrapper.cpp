#include "TracksWrapper.h"

template struct JsonCoding<TracksWrapper>;

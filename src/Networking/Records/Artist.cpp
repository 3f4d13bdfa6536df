#include "Artist.h"

template struct JsonRecordCoding<Artist>;

#include "SavedTrack.h"

template struct JsonRecordCoding<SavedTrack>;

#include "SavedTracksWrapper.h"

template struct JsonRecordCoding<SavedTracksWrapper>;

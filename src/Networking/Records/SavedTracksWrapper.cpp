#include "SavedTracksWrapper.h"

template struct JsonCoding<SavedTracksWrapper>;

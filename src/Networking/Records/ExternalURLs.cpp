#include "ExternalURLs.h"

template struct JsonRecordCoding<ExternalURLs>;

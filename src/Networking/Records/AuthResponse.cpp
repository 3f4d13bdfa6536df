#include "AuthResponse.h"

template struct JsonRecordCoding<AuthResponse>;

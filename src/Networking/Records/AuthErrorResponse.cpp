#include "AuthErrorResponse.h"

template struct JsonRecordCoding<AuthErrorResponse>;

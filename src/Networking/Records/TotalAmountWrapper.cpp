#include "TotalAmountWrapper.h"

template struct JsonRecordCoding<TotalAmountWrapper>;

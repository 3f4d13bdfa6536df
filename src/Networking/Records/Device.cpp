#include "Device.h"

template struct JsonRecordCoding<Device>;
template struct JsonRecordCoding<DevicesWrapper>;

#include "UserDefaultsWriteFailures.h"

UserDefaultsWriteFailures &UserDefaultsWriteFailures::shared()
{
    // Never destroyed: stores may still save while the process winds down.
    static auto *const failures = new UserDefaultsWriteFailures;
    return *failures;
}

#pragma once

#include "InjectedValues.h"

// A field that names one container key and reads the container at every use,
// so a substitute installed later is seen by every later access.
template<auto *Key>
class Injected
{
public:
    using Value = typename std::remove_pointer_t<decltype(Key)>::Value;

    [[nodiscard]] std::shared_ptr<Value> get() const { return Key->currentValue(); }
    std::shared_ptr<Value> operator->() const { return get(); }
    void set(std::shared_ptr<Value> value) const { Key->setCurrentValue(std::move(value)); }
};

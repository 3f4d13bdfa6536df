#pragma once

#include <memory>
#include <mutex>

// One slot of the service container: the service behind `Interface`, created
// by the key's factory on first use and kept for the process, and replaceable
// (tests install substitutes).
template<class Interface>
class InjectionKey
{
public:
    using Value = Interface;
    using Factory = std::shared_ptr<Interface> (*)();

    constexpr explicit InjectionKey(Factory makeDefault) : m_makeDefault(makeDefault) {}
    InjectionKey(const InjectionKey &) = delete;
    InjectionKey &operator=(const InjectionKey &) = delete;

    [[nodiscard]] std::shared_ptr<Interface> currentValue() const
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_created)
                return m_value;
        }
        // Built outside the lock, so that a factory which asks the container
        // for anything, this key included, cannot deadlock.
        std::shared_ptr<Interface> made = m_makeDefault();
        std::lock_guard lock(m_mutex);
        if (!m_created) {
            m_value = std::move(made);
            m_created = true;
        }
        return m_value;
    }

    // Replaces the service. A default not built yet is never built.
    void setCurrentValue(std::shared_ptr<Interface> value) const
    {
        std::lock_guard lock(m_mutex);
        m_created = true;
        m_value = std::move(value);
    }

private:
    Factory m_makeDefault;
    mutable std::mutex m_mutex;
    mutable bool m_created = false;
    mutable std::shared_ptr<Interface> m_value;
};

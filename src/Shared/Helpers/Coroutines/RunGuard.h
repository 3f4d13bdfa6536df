#pragma once

#include <QtGlobal>

#include <memory>

// Tells a coroutine, after each of its awaits, whether it should go on: its
// owner still exists and no newer run of the same kind has started since.
// The owner keeps one guard per kind of run (a load, a play) as a member; the
// coroutine keeps the Run it got, never the owner's `this`, to ask.
class RunGuard
{
public:
    class Run
    {
    public:
        // False once the owner is gone, a newer run started, or the runs were stopped.
        [[nodiscard]] bool isCurrent() const
        {
            const std::shared_ptr<const quint64> newest = m_newest.lock();
            return newest && *newest == m_number;
        }

    private:
        friend class RunGuard;
        Run(std::weak_ptr<const quint64> newest, quint64 number) : m_newest(std::move(newest)), m_number(number) {}

        std::weak_ptr<const quint64> m_newest;
        quint64 m_number;
    };

    // A new run; every earlier one stops being current.
    [[nodiscard]] Run start()
    {
        ++*m_newest;
        return current();
    }
    // The newest run, for work that belongs to it without replacing it.
    [[nodiscard]] Run current() const { return Run(m_newest, *m_newest); }
    // Every run so far stops being current; current() then gives a fresh one.
    void stop() { ++*m_newest; }

private:
    std::shared_ptr<quint64> m_newest = std::make_shared<quint64>(0);
};

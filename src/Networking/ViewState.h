#pragma once

#include <concepts>
#include <optional>
#include <utility>

// A value fetched for a screen: loading, loaded, or failed (the error itself is not kept).
template<class T>
class ViewState
{
public:
    enum class Kind { loaded, isLoading, error };

    static ViewState loaded(T value) { return ViewState(Kind::loaded, std::move(value)); }
    static ViewState isLoading() { return ViewState(Kind::isLoading, std::nullopt); }
    static ViewState error() { return ViewState(Kind::error, std::nullopt); }

    [[nodiscard]] Kind kind() const { return m_kind; }
    // The value of a loaded state.
    [[nodiscard]] const std::optional<T> &value() const { return m_value; }

    friend bool operator==(const ViewState &lhs, const ViewState &rhs) requires std::equality_comparable<T>
    {
        return lhs.m_kind == rhs.m_kind && lhs.m_value == rhs.m_value;
    }

private:
    ViewState(Kind kind, std::optional<T> value) : m_kind(kind), m_value(std::move(value)) {}

    Kind m_kind;
    std::optional<T> m_value;
};

#pragma once

#include <QString>

#include <optional>

// Who can sign in to the demo service. Both see the one demo library, which
// belongs to the demo user: to the unnamed user every playlist is someone else's.
enum class DemoAccount { demoUser, unnamedUser };

struct DemoUser
{
    QString id;
    // Spotify sends null for an account that never set a name.
    std::optional<QString> displayName;
    bool hasPicture = false;
    QString country;
    QString product;
    int followers = 0;

    [[nodiscard]] static const DemoUser &of(DemoAccount account);
    // What the accounts service's pages call the user.
    [[nodiscard]] QString shownName() const { return displayName.value_or(id); }
};

/*
 * Maps each account to one fixed profile that is built on first use and shared by every caller.
 */
#include "DemoUsers.h"

const DemoUser &DemoUser::of(DemoAccount account)
{
    // Function-local statics are built once, thread-safely, so the references handed out stay
    // valid for the life of the program.
    static const DemoUser demoUser{
        .id = QStringLiteral("tunvex.demo"),
        .displayName = QStringLiteral("Robin Demo"),
        .hasPicture = true,
        .country = QStringLiteral("SE"),
        .product = QStringLiteral("premium"),
        .followers = 17,
    };
    // Spotify gives accounts made without a user name a generated id.
    static const DemoUser unnamedUser{
        .id = QStringLiteral("31vxq7kzjd3a5ncmlyt2rpe4hw4u"),
        .displayName = std::nullopt,
        .hasPicture = false,
        .country = QStringLiteral("DE"),
        .product = QStringLiteral("free"),
        .followers = 0,
    };
    // Any value other than demoUser gets the unnamed profile.
    return account == DemoAccount::demoUser ? demoUser : unnamedUser;
}

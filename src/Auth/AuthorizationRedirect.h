#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// What a request to the registered redirect URI carries, read the same way
// by the sign-in sheet and by the browser sign-in's loopback listener: only
// the redirect URI's origin and exact path count, and only a `state` that is
// the current attempt's makes its `code` or `error` believed.
struct AuthorizationRedirect
{
    enum class Kind {
        // Another origin or path.
        notRedirect,
        // A code for this attempt.
        code,
        // This attempt, refused: the service sent an `error`.
        refusal,
        // The redirect path with another `state`, or with neither a code nor an error.
        unexpected,
    };

    Kind kind = Kind::notRedirect;
    // The code, or the refusal's error (its description when one came).
    QString value;

    // Same scheme, host and port, the scheme's standard port filled in.
    [[nodiscard]] static bool isSameOrigin(const QUrl &url, const QUrl &other);
    [[nodiscard]] static bool isRedirect(const QUrl &url, const QUrl &redirectURI);
    [[nodiscard]] static AuthorizationRedirect read(const QUrl &url, const QUrl &redirectURI,
                                                    const std::function<bool(const QString &state)> &isExpectedState);

    bool operator==(const AuthorizationRedirect &) const = default;
};

#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// What the sign-in sheet's web view does with one navigation. Only the
// registered redirect URI ends the web part of the sign-in: a `code` on any
// other page is ignored, and a redirect whose `state` is not the current
// attempt's is treated as a refusal.
class WebViewCoordinator
{
public:
    struct Decision
    {
        enum class Kind {
            // Load the URL in the same view and cancel this navigation, so
            // links meant for a new window stay inside the sheet.
            loadInPlace,
            allow,
            // The redirect carried a code for this attempt; it is not loaded.
            code,
            // The redirect refused, or could not be trusted; it is not loaded.
            error,
        };

        Kind kind = Kind::allow;
        QString code;

        bool operator==(const Decision &) const = default;
    };

    WebViewCoordinator(QUrl redirectUri, std::function<bool(const QString &state)> isExpectedState);

    [[nodiscard]] Decision decide(const QUrl &url, bool isFollowedLink) const;

private:
    [[nodiscard]] bool isRedirect(const QUrl &url) const;

    QUrl m_redirectUri;
    std::function<bool(const QString &)> m_isExpectedState;
};

#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <expected>

// Where the app signs in and which registration it signs in with. Nothing
// here is compiled in but the public Spotify hosts: the registration comes
// from the environment or the command line.
struct AppConfiguration
{
    // Which generation of the Web API the registration gets. Automatic starts
    // with the extended one and moves to the development one when the service
    // shows that a route of the extended one is gone for this registration.
    enum class APIMode { automatic, extended, development };

    QString clientId;
    // Empty for a public client, which signs in with PKCE instead.
    QString clientSecret;
    QUrl redirectURI{QStringLiteral("http://127.0.0.1:43117/tunvex/callback")};
    QUrl accountsBaseURL{QStringLiteral("https://accounts.spotify.com")};
    QUrl apiBaseURL{QStringLiteral("https://api.spotify.com")};
    // The maker's terms of service and privacy policy, opened outside the app.
    QUrl termsURL{QStringLiteral("https://tunvex.app/legal")};
    // Spotify's help article on closing an account, and the app's store page to review it.
    QUrl accountHelpURL{QStringLiteral("https://support.spotify.com/article/close-account/")};
    QUrl reviewURL{QStringLiteral("https://tunvex.app/review")};
    // Where to get Spotify when its app is not installed: on a desktop, its download page.
    QUrl getSpotifyURL{QStringLiteral("https://www.spotify.com/download/")};
    // The hosts whose https pages the sign-in sheet shows, besides the accounts
    // service's own; "*.example.com" stands for every subdomain of example.com.
    // Links anywhere else open in the browser.
    QStringList signInHosts{QStringLiteral("accounts.spotify.com"), QStringLiteral("www.spotify.com"),
                            QStringLiteral("spotify.com"), QStringLiteral("challenge.spotify.com")};
    APIMode apiMode = APIMode::automatic;
    // Starts the built-in demo service and signs in against it.
    bool isDemo = false;

    [[nodiscard]] bool hasClientSecret() const { return !clientSecret.isEmpty(); }

    // Environment first (TUNVEX_CLIENT_ID, TUNVEX_CLIENT_SECRET, TUNVEX_REDIRECT_URI,
    // TUNVEX_ACCOUNTS_URL, TUNVEX_API_URL, TUNVEX_TERMS_URL,
    // TUNVEX_ACCOUNT_HELP_URL, TUNVEX_REVIEW_URL, TUNVEX_API_MODE, TUNVEX_SIGN_IN_HOSTS,
    // TUNVEX_GET_SPOTIFY_URL),
    // then the command line overrides it.
    // An error names the value that is not usable.
    [[nodiscard]] static std::expected<AppConfiguration, QString>
    fromEnvironmentAndArguments(const QStringList &arguments);
};

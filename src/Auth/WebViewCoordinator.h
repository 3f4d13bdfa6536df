#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// What the sign-in sheet's web view does with one navigation. Only the
// registered redirect URI ends the web part of the sign-in: a `code` on any
// other page is ignored, and a redirect whose `state` is not the current
// attempt's is treated as a refusal. The sheet shows only the accounts
// service's origin and https pages on the sign-in hosts; other web links go
// to the browser, and nothing else is loaded at all.
class WebViewCoordinator
{
public:
    enum class Navigation {
        // The page itself moves on: a redirect, a form, a script.
        pageLoad,
        // A link the user followed, or a page asking for a new window.
        followedLink,
        // A frame inside the page.
        frameLoad,
    };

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
            // A web page off the sign-in hosts: the browser shows it, the sheet stays.
            openExternally,
            // Neither loaded nor opened.
            refuse,
        };

        Kind kind = Kind::allow;
        QString code;

        bool operator==(const Decision &) const = default;
    };

    struct Sites
    {
        QUrl redirectURI;
        QUrl accountsBaseURL;
        // Host names, or "*.example.com" for every subdomain of example.com.
        QStringList signInHosts;
    };

    WebViewCoordinator(Sites sites, std::function<bool(const QString &state)> isExpectedState);

    [[nodiscard]] Decision decide(const QUrl &url, Navigation navigation) const;

private:
    [[nodiscard]] bool isSignInPage(const QUrl &url) const;
    [[nodiscard]] bool isSignInHost(const QString &host) const;

    Sites m_sites;
    std::function<bool(const QString &)> m_isExpectedState;
};

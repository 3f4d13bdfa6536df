#pragma once

class QUrl;

// Hands links to the platform: other apps, the browser, the share sheet.
class URLOpening
{
public:
    virtual ~URLOpening() = default;
    // Whether some installed app handles the URL's scheme.
    [[nodiscard]] virtual bool canOpen(const QUrl &url) const = 0;
    // Whether the platform took the link (a browser or an app to hand it to).
    virtual bool open(const QUrl &url) = 0;
    virtual void share(const QUrl &url) = 0;
};

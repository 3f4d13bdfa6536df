#pragma once

class QUrl;

// Hands links to the platform: other apps, the browser, the share sheet.
class UrlOpening
{
public:
    virtual ~UrlOpening() = default;
    // Whether some installed app handles the URL's scheme.
    [[nodiscard]] virtual bool canOpen(const QUrl &url) const = 0;
    virtual void open(const QUrl &url) = 0;
    virtual void share(const QUrl &url) = 0;
};

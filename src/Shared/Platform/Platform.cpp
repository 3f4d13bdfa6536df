#include "Platform.h"

#include "UrlOpening.h"

void Platform::impact(HapticImpact::Style style) const
{
    m_hapticsManager->impact(style);
}

bool Platform::canOpenUrl(const QUrl &url) const
{
    return m_urlOpener->canOpen(url);
}

void Platform::openUrl(const QUrl &url) const
{
    // A link that is not a URL (an empty or garbled one from a reply) does nothing.
    if (!url.isValid() || url.scheme().isEmpty())
        return;
    m_urlOpener->open(url);
}

void Platform::share(const QUrl &url) const
{
    m_urlOpener->share(url);
}

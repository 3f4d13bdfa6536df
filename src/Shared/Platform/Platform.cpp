#include "Platform.h"

#include "URLOpening.h"

void Platform::impact(HapticImpact::Style style) const
{
    m_hapticsManager->impact(style);
}

bool Platform::canOpenURL(const QUrl &url) const
{
    return m_urlOpener->canOpen(url);
}

bool Platform::openURL(const QUrl &url) const
{
    // A link that is not a URL (an empty or garbled one from a reply) opens nothing.
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    return m_urlOpener->open(url);
}

void Platform::share(const QUrl &url) const
{
    m_urlOpener->share(url);
}

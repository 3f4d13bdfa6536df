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
    m_urlOpener->open(url);
}

void Platform::share(const QUrl &url) const
{
    m_urlOpener->share(url);
}

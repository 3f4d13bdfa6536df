#include "AcceptPrivacyPolicyViewModel.h"

#include "App/AppConfiguration.h"
#include "Shared/Platform/URLOpening.h"

#include <QUrl>

bool AcceptPrivacyPolicyViewModel::openPrivacyPolicy() const
{
    const QUrl url = InjectedValues::appConfiguration.currentValue()->termsURL;
    if (url.scheme() != u"https" || url.host().isEmpty() || !m_urlOpener->canOpen(url))
        return false;
    return m_urlOpener->open(url);
}

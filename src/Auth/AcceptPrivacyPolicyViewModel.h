#pragma once

#include "App/Injected.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class URLOpening;

// The acceptance page's link to the maker's legal documents.
class AcceptPrivacyPolicyViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // Opens the configured terms page outside the app; false when that did not
    // happen, for the view to say so. Only an https page is opened: anything
    // else would hand the link to an arbitrary handler.
    Q_INVOKABLE bool openPrivacyPolicy() const;

private:
    Injected<&InjectedValues::urlOpener> m_urlOpener;
};

#pragma once

#include <QString>
#include <QStringList>

// The accounts service's HTML pages. Every value shown is escaped here.
namespace DemoPages {

// Asks `userName` to let the app use `scopes`; Agree and Cancel answer the
// pending sign-in `requestId` at /authorize/decision.
QString consent(const QString &userName, const QStringList &scopes, const QString &requestId);
QString error(const QString &message);

} // namespace DemoPages

#include "URLOpener.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QUrl>

bool URLOpener::canOpen(const QUrl &url) const
{
    const QString scheme = url.scheme();
    if (scheme.isEmpty())
        return false;
    if (url.isLocalFile() || scheme == u"http" || scheme == u"https")
        return true;

    // The freedesktop index of scheme handlers that update-desktop-database
    // keeps beside the desktop entries: a few small files, cheap enough to read
    // on every check, where asking xdg-mime would start a process.
    const QByteArray entry = "x-scheme-handler/" + scheme.toLatin1() + '=';
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        QFile index(dir + QStringLiteral("/mimeinfo.cache"));
        if (!index.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        while (!index.atEnd()) {
            if (index.readLine().startsWith(entry))
                return true;
        }
    }
    return false;
}

bool URLOpener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

void URLOpener::share(const QUrl &url)
{
    QGuiApplication::clipboard()->setText(url.toString());
}

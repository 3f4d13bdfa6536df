#include "Translations.h"

#include <QCoreApplication>
#include <QTranslator>

void installTranslations(QCoreApplication &application)
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    auto *english = new QTranslator(&application);
    if (english->load(QStringLiteral(":/i18n/tunvex_en.qm")))
        QCoreApplication::installTranslator(english);
    else
        qWarning("The app's English texts are missing; counts read \"%%n track(s)\".");
}

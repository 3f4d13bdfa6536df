/*
 * Parses the command line, rejects an unknown API mode, configures a DemoService from the options
 * and starts it. It then prints the details a client needs and runs the Qt event loop until the
 * process is killed. The mode is checked before the service is built, so a bad value exits with
 * status 1 and nothing ever listens.
 */
#include "Demo/DemoService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Runs the demo service on its own until killed, for trying the app or a
// client by hand.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tunvex-demo-service"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A local Spotify-compatible service for trying Tunvex."));
    parser.addHelpOption();
    const QCommandLineOption redirectURI(QStringLiteral("redirect-uri"),
                                         QStringLiteral("The only redirect URI sign-in accepts."),
                                         QStringLiteral("uri"));
    parser.addOption(redirectURI);
    const QCommandLineOption apiMode(QStringLiteral("api-mode"),
                                     QStringLiteral("The Web API to answer as: extended (the default) or development."),
                                     QStringLiteral("mode"), QStringLiteral("extended"));
    parser.addOption(apiMode);
    parser.process(app);
    // parser.process has already dealt with --help and bad options. The mode defaults to
    // "extended", so leaving the option out passes this check.
    if (const QString mode = parser.value(apiMode); mode != u"extended" && mode != u"development") {
        QTextStream(stderr) << "Unknown API mode: " << mode << '\n';
        return 1;
    }

    DemoService service;
    // Without the option the service keeps its own redirect URI, which is the one printed below.
    if (parser.isSet(redirectURI))
        service.setRedirectURI(QUrl(parser.value(redirectURI)));
    if (parser.value(apiMode) == u"development")
        service.setAPIGeneration(DemoService::APIGeneration::development);
    // If start fails, nothing is listening, so the process exits with status 1 before printing any
    // details.
    if (!service.start()) {
        QTextStream(stderr) << "Could not listen on 127.0.0.1\n";
        return 1;
    }
    // Qt::endl flushes, so the details show at once even when stdout is piped.
    QTextStream(stdout) << "Base URL:      " << service.baseURL().toString() << '\n'
                        << "Client id:     " << service.clientId() << '\n'
                        << "Client secret: " << service.clientSecret() << '\n'
                        << "Redirect URI:  " << service.redirectURI().toString() << Qt::endl;
    return app.exec();
}

/*
 * Builds an AppConfiguration from the command line and the environment. Each setting is described
 * once in a table, which both registers its command-line option and names its environment
 * variable. valueOf picks the option over the variable over the struct's default, and the URL,
 * API-mode and host readers check what it returns. The first failed check becomes the error text.
 * Fields are filled in only after every check passes, so a failure never hands back a half-filled
 * configuration.
 */
#include "AppConfiguration.h"

#include <QCommandLineParser>
#include <QProcessEnvironment>

namespace {

// One configurable value: its option name without dashes, its environment variable, and its help
// text.
struct Setting
{
    const char *option;
    const char *environment;
    const char *description;
};

constexpr Setting clientIdSetting{"client-id", "TUNVEX_CLIENT_ID", "The Spotify app's client id."};
constexpr Setting clientSecretSetting{"client-secret", "TUNVEX_CLIENT_SECRET",
                                      "The Spotify app's client secret; leave unset to sign in as a public client."};
constexpr Setting redirectURISetting{"redirect-uri", "TUNVEX_REDIRECT_URI",
                                     "The redirect URI registered with Spotify."};
constexpr Setting accountsSetting{"accounts-url", "TUNVEX_ACCOUNTS_URL", "Base URL of the accounts service."};
constexpr Setting apiSetting{"api-url", "TUNVEX_API_URL", "Base URL of the Web API."};
constexpr Setting termsSetting{"terms-url", "TUNVEX_TERMS_URL", "The terms of service and privacy policy page."};
constexpr Setting accountHelpSetting{"account-help-url", "TUNVEX_ACCOUNT_HELP_URL",
                                     "Spotify's help page on closing an account."};
constexpr Setting reviewSetting{"review-url", "TUNVEX_REVIEW_URL", "The app's store page, to leave a review."};
constexpr Setting getSpotifySetting{"get-spotify-url", "TUNVEX_GET_SPOTIFY_URL",
                                    "Where \"Free on Spotify\" leads when the Spotify app is not installed."};
constexpr Setting apiModeSetting{"api-mode", "TUNVEX_API_MODE",
                                 "Web API generation of the app registration: auto, extended or development."};
constexpr Setting signInHostsSetting{"sign-in-hosts", "TUNVEX_SIGN_IN_HOSTS",
                                     "Comma-separated hosts the sign-in sheet may show; *.example.com for subdomains."};
// Only the settings listed here are registered with the parser, so a Setting left out of this
// array can never be set with an option.
constexpr Setting settings[]{clientIdSetting, clientSecretSetting, redirectURISetting, accountsSetting,
                             apiSetting,      termsSetting,        accountHelpSetting, reviewSetting,
                             apiModeSetting,  signInHostsSetting,  getSpotifySetting};

// A set option wins even when its value is empty. An environment variable that exists but is empty
// also wins over the fallback, since the fallback applies only when the variable is absent.
QString valueOf(const Setting &setting, const QCommandLineParser &parser, const QProcessEnvironment &environment,
                const QString &fallback)
{
    const QString option = QString::fromLatin1(setting.option);
    if (parser.isSet(option))
        return parser.value(option);
    return environment.value(QString::fromLatin1(setting.environment), fallback);
}

std::expected<QUrl, QString> urlOf(const Setting &setting, const QCommandLineParser &parser,
                                   const QProcessEnvironment &environment, const QUrl &fallback)
{
    // The fallback goes in as text, so a default is parsed and checked the same way as a given
    // value. A scheme and a host are both required: "/callback" has no scheme and fails, and
    // "mailto:x" has no host and fails.
    const QUrl url(valueOf(setting, parser, environment, fallback.toString()), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::unexpected(QStringLiteral("%1 is not an absolute URL").arg(QLatin1StringView(setting.option)));
    return url;
}

std::expected<AppConfiguration::APIMode, QString> apiModeOf(const QCommandLineParser &parser,
                                                            const QProcessEnvironment &environment)
{
    using enum AppConfiguration::APIMode;
    // An unset value means "auto". The match is exact and case-sensitive, so "Auto" is an error.
    const QString text = valueOf(apiModeSetting, parser, environment, QStringLiteral("auto"));
    if (text == u"auto")
        return automatic;
    if (text == u"extended")
        return extended;
    if (text == u"development")
        return development;
    return std::unexpected(QStringLiteral("api-mode must be auto, extended or development"));
}

// Each entry as the sheet compares hosts: lower case, IDN in its Unicode form.
std::expected<QStringList, QString> hostsOf(const QCommandLineParser &parser, const QProcessEnvironment &environment,
                                            const QStringList &fallback)
{
    const QString wildcard = QStringLiteral("*.");
    QStringList hosts;
    for (const QString &entry : valueOf(signInHostsSetting, parser, environment, fallback.join(u',')).split(u',')) {
        const QString trimmed = entry.trimmed();
        if (trimmed.isEmpty())
            continue;
        const bool isWildcard = trimmed.startsWith(wildcard);
        const QString name = isWildcard ? trimmed.sliced(wildcard.size()) : trimmed;
        QUrl probe;
        probe.setHost(name, QUrl::StrictMode);
        // Only one leading "*." is allowed. In "*.*.example.com" the rest still contains '*', so
        // it is rejected. If every entry is blank, the result is an empty list rather than an
        // error.
        if (!probe.isValid() || probe.host().isEmpty() || name.contains(u'*'))
            return std::unexpected(QStringLiteral("sign-in-hosts: %1 is not a host name").arg(trimmed));
        hosts.append(isWildcard ? wildcard + probe.host() : probe.host());
    }
    return hosts;
}

} // namespace

std::expected<AppConfiguration, QString> AppConfiguration::fromEnvironmentAndArguments(const QStringList &arguments)
{
    // parse() reports an unknown option as error text instead of exiting the process. No help or
    // version option is added.
    QCommandLineParser parser;
    for (const Setting &setting : settings) {
        parser.addOption(
            {QString::fromLatin1(setting.option), QString::fromLatin1(setting.description), QStringLiteral("value")});
    }
    parser.addOption(
        {QStringLiteral("demo"), QStringLiteral("Run against the built-in demo service; no account needed.")});
    if (!parser.parse(arguments))
        return std::unexpected(parser.errorText());

    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    AppConfiguration configuration;
    // The demo flag has only a command-line option, with no environment variable.
    configuration.isDemo = parser.isSet(QStringLiteral("demo"));
    // Client id and secret are not checked; either one is empty when neither source sets it.
    configuration.clientId = valueOf(clientIdSetting, parser, environment, {});
    configuration.clientSecret = valueOf(clientSecretSetting, parser, environment, {});
    // Checks run in this order: API mode, then sign-in hosts, then the URLs. Only the first
    // failure is reported.
    const auto apiMode = apiModeOf(parser, environment);
    if (!apiMode)
        return std::unexpected(apiMode.error());
    configuration.apiMode = *apiMode;
    // The defaults come from the freshly constructed configuration's own member initialisers.
    const auto signInHosts = hostsOf(parser, environment, configuration.signInHosts);
    if (!signInHosts)
        return std::unexpected(signInHosts.error());
    configuration.signInHosts = *signInHosts;
    const auto redirectURI = urlOf(redirectURISetting, parser, environment, configuration.redirectURI);
    const auto accounts = urlOf(accountsSetting, parser, environment, configuration.accountsBaseURL);
    const auto api = urlOf(apiSetting, parser, environment, configuration.apiBaseURL);
    const auto terms = urlOf(termsSetting, parser, environment, configuration.termsURL);
    const auto accountHelp = urlOf(accountHelpSetting, parser, environment, configuration.accountHelpURL);
    const auto review = urlOf(reviewSetting, parser, environment, configuration.reviewURL);
    const auto getSpotify = urlOf(getSpotifySetting, parser, environment, configuration.getSpotifyURL);
    // All seven URLs are parsed before any is checked. The loop reports the first failure in this
    // listed order, not the order of the settings array.
    for (const auto *url : {&redirectURI, &accounts, &api, &terms, &accountHelp, &review, &getSpotify}) {
        if (!*url)
            return std::unexpected(url->error());
    }
    configuration.redirectURI = *redirectURI;
    configuration.accountsBaseURL = *accounts;
    configuration.apiBaseURL = *api;
    configuration.termsURL = *terms;
    configuration.accountHelpURL = *accountHelp;
    configuration.reviewURL = *review;
    configuration.getSpotifyURL = *getSpotify;
    return configuration;
}

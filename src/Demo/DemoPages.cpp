#include "DemoPages.h"

#include <QHash>

namespace {

QString scopeDescription(const QString &scope)
{
    static const QHash<QString, QString> descriptions{
        {QStringLiteral("user-read-private"), QStringLiteral("Read your profile and subscription details")},
        {QStringLiteral("user-read-email"), QStringLiteral("Read your email address")},
        {QStringLiteral("user-library-read"), QStringLiteral("See your Liked Songs")},
        {QStringLiteral("user-library-modify"), QStringLiteral("Add tracks to your Liked Songs")},
        {QStringLiteral("playlist-read-private"), QStringLiteral("See your private playlists")},
        {QStringLiteral("playlist-read-collaborative"), QStringLiteral("See your collaborative playlists")},
        {QStringLiteral("playlist-modify-public"), QStringLiteral("Change your public playlists")},
        {QStringLiteral("playlist-modify-private"), QStringLiteral("Change your private playlists")},
        {QStringLiteral("user-follow-read"), QStringLiteral("See the artists you follow")},
        {QStringLiteral("user-top-read"), QStringLiteral("See your top artists and tracks")},
        {QStringLiteral("user-read-playback-state"), QStringLiteral("See your Spotify devices and what they play")},
        {QStringLiteral("user-modify-playback-state"), QStringLiteral("Play, pause and change tracks on your devices")},
    };
    return descriptions.value(scope, scope);
}

QString page(const QString &title, const QString &body)
{
    return QStringLiteral(R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>%1</title>
<style>
body { margin: 0; min-height: 100vh; display: flex; align-items: center; justify-content: center;
  background: #121212; color: #f2f2f2; font-family: system-ui, sans-serif; }
main { box-sizing: border-box; width: min(calc(100% - 2rem), 26rem); padding: 2rem 1.5rem;
  border-radius: 1rem; background: #1e1e1e; }
h1 { font-size: 1.35rem; margin: 0 0 1rem; }
p { color: #b3b3b3; line-height: 1.4; }
strong { color: #f2f2f2; }
ul { padding-left: 1.2rem; margin: 1rem 0 1.5rem; }
li { margin: 0.4rem 0; }
.actions { display: flex; gap: 0.75rem; }
button { flex: 1; padding: 0.85rem; border: 0; border-radius: 2rem;
  font: inherit; font-weight: 600; cursor: pointer; }
.agree { background: #1ed760; color: #121212; }
.cancel { background: transparent; color: #f2f2f2; border: 1px solid #727272; }
</style></head>
<body><main>%2</main></body></html>
)")
        .arg(title.toHtmlEscaped(), body);
}

} // namespace

QString DemoPages::consent(const QString &userName, const QStringList &scopes, const QString &requestId)
{
    QString items;
    for (const QString &scope : scopes)
        items += QStringLiteral("<li>%1</li>").arg(scopeDescription(scope).toHtmlEscaped());
    return page(QStringLiteral("Sign in to Tunvex"),
                QStringLiteral(R"(<h1>Tunvex would like to connect to your account</h1>
<p>Signed in as <strong>%1</strong></p>
<p>Tunvex will be able to:</p>
<ul>%2</ul>
<form method="get" action="/authorize/decision" class="actions">
<input type="hidden" name="request" value="%3">
<button type="submit" name="choice" value="cancel" class="cancel">Cancel</button>
<button type="submit" name="choice" value="agree" class="agree">Agree</button>
</form>)")
                    .arg(userName.toHtmlEscaped(), items, requestId.toHtmlEscaped()));
}

QString DemoPages::error(const QString &message)
{
    return page(QStringLiteral("Something went wrong"),
                QStringLiteral("<h1>Something went wrong</h1>\n<p>%1</p>").arg(message.toHtmlEscaped()));
}

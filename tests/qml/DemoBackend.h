#pragma once

#include "DemoServiceFixture.h"
#include "MainScreen/MainScreenViewState.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The demo service the QML tests run against, with isolated storage and a
// signed-in user's token; QML reaches it as the singleton DemoBackend.
class DemoBackend : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Starts the service and points the app at it, once for the process.
    static DemoBackend *install();
    static DemoBackend *create(QQmlEngine *, QJSEngine *);

    // Empty storage, a valid token (the signed-in flag is not set), no latency, no request log.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void setLatency(int milliseconds);
    // The service answers as Spotify does apps in development mode, until the next reset.
    Q_INVOKABLE void answerAsDevelopmentMode();
    // The next `count` requests to `path` fail with a server error.
    Q_INVOKABLE void failNext(const QString &path, int count);
    [[nodiscard]] Q_INVOKABLE int requestCount(const QString &path) const;
    // Paths of every request received since the last reset, in order.
    [[nodiscard]] Q_INVOKABLE QStringList requestedPaths() const;
    [[nodiscard]] Q_INVOKABLE QStringList savedTrackIds() const;
    [[nodiscard]] Q_INVOKABLE QStringList swipedTrackIds() const;
    [[nodiscard]] Q_INVOKABLE bool hasOpenedAppBefore() const;
    // The saved genre selection, as stored values ("hipHop"), in pick order.
    [[nodiscard]] Q_INVOKABLE QStringList selectedGenres() const;
    Q_INVOKABLE void saveSelectedGenres(const QStringList &storedValues);
    // The stored playlist choice's id; empty for Liked Songs.
    [[nodiscard]] Q_INVOKABLE QString selectedPlaylistId() const;

    // Main screen states QML cannot build: a loading step by name
    // ("playlists", "tracks", "recommendations"), "error", "noNewTracks", or the first
    // `trackCount` of the user's top tracks not saved yet, dealt.
    [[nodiscard]] Q_INVOKABLE MainScreenViewState mainScreenState(const QString &name, int trackCount = 0);
    [[nodiscard]] Q_INVOKABLE QString trackId(const MainScreenViewState &state, int index) const;
    // The next download of that dealt track's cover fails.
    Q_INVOKABLE void failCoverOf(const MainScreenViewState &state, int index);

private:
    DemoBackend() = default;

    DemoServiceFixture m_fixture;
};

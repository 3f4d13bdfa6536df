#include "DemoBackend.h"

#include "App/InjectedValues.h"
#include "Networking/TracksClient.h"
#include "Shared/Helpers/UserDefaultsManager/GenreSelectionStorageManaging.h"
#include "Shared/Helpers/UserDefaultsManager/OnboardingStorageManaging.h"
#include "Shared/Helpers/UserDefaultsManager/PlaylistSelectionStorageManaging.h"
#include "Shared/Helpers/UserDefaultsManager/TracksStorageManaging.h"

#include <QJSEngine>

DemoBackend *DemoBackend::install()
{
    static DemoBackend *const backend = [] {
        auto *instance = new DemoBackend;
        instance->reset();
        return instance;
    }();
    return backend;
}

DemoBackend *DemoBackend::create(QQmlEngine *, QJSEngine *)
{
    DemoBackend *backend = install();
    QJSEngine::setObjectOwnership(backend, QJSEngine::CppOwnership);
    return backend;
}

void DemoBackend::reset()
{
    m_fixture.reset(DemoServiceFixture::Client::publicClient);
    m_fixture.signIn();
}

void DemoBackend::answerAsDevelopmentMode()
{
    m_fixture.service().setAPIGeneration(DemoService::APIGeneration::development);
}

void DemoBackend::setLatency(int milliseconds)
{
    m_fixture.service().setLatency(std::chrono::milliseconds(milliseconds));
}

void DemoBackend::failNext(const QString &path, int count)
{
    m_fixture.service().failNext(path, count, DemoService::Failure{});
}

int DemoBackend::requestCount(const QString &path) const
{
    return int(m_fixture.requestsTo(path).size());
}

QStringList DemoBackend::requestedPaths() const
{
    QStringList paths;
    for (const DemoService::ReceivedRequest &request : m_fixture.service().receivedRequests())
        paths.append(request.path);
    return paths;
}

QStringList DemoBackend::savedTrackIds() const
{
    return m_fixture.service().savedTrackIds();
}

QStringList DemoBackend::swipedTrackIds() const
{
    return InjectedValues::tracksStorageManager.currentValue()->trackIDs();
}

bool DemoBackend::hasOpenedAppBefore() const
{
    return InjectedValues::onboardingStorageManager.currentValue()->hasOpenedAppBefore();
}

QStringList DemoBackend::selectedGenres() const
{
    QStringList values;
    for (const Genre genre : InjectedValues::genreSelectionStorageManager.currentValue()->selectedGenres())
        values.append(genre.storedValue());
    return values;
}

void DemoBackend::saveSelectedGenres(const QStringList &storedValues)
{
    QList<Genre> genres;
    for (const QString &value : storedValues)
        genres.append(Genre::fromStoredValue(value).value());
    InjectedValues::genreSelectionStorageManager.currentValue()->saveSelectedGenres(genres);
}

QString DemoBackend::selectedPlaylistId() const
{
    const auto stored = InjectedValues::playlistSelectionStorageManager.currentValue()->selectedPlaylist();
    return stored ? stored->id : QString();
}

MainScreenViewState DemoBackend::mainScreenState(const QString &name, int trackCount)
{
    if (name == u"playlists")
        return MainScreenViewState::isFetchingAllPlaylists();
    if (name == u"tracks")
        return MainScreenViewState::isLoadingTracks();
    if (name == u"recommendations")
        return MainScreenViewState::isLoadingRecommendedTracksForType(RecommendedType::tracks);
    if (name == u"error")
        return MainScreenViewState::error();
    if (name == u"noNewTracks")
        return MainScreenViewState::noNewTracks();
    TracksClient client;
    const Result<QList<Track>> top =
        DemoServiceFixture::wait(client.getTopTracks(TracksAPIRouter::mediumTermTopTracks()));
    // The fetch is the fixture's, not the screen's.
    m_fixture.service().clearReceivedRequests();
    // As an extended app deals them: none the user has saved already, each with a clip.
    const QStringList saved = savedTrackIds();
    QList<Track> dealt;
    for (const Track &track : top.value_or(QList<Track>())) {
        if (dealt.size() < trackCount && !saved.contains(track.id) && track.previewURL)
            dealt.append(track);
    }
    return MainScreenViewState::loaded(dealt);
}

QString DemoBackend::trackId(const MainScreenViewState &state, int index) const
{
    return state.tracks().value(index).id;
}

void DemoBackend::failCoverOf(const MainScreenViewState &state, int index)
{
    const Track track = state.tracks().value(index);
    if (track.album && !track.album->images.isEmpty())
        failNext(QUrl(track.album->images.first().url).path(), 1);
}

#pragma once

#include "MainScreenViewState.h"
#include "MusicCardStackViewModel.h"
#include "MusicCardViewModel.h"
#include "Networking/APIError.h"
#include "Networking/Records/SimplifiedPlaylist.h"
#include "OnboardingViewModel.h"
#include "Shared/Helpers/Coroutines/RunGuard.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The deck's state machine: fetches the user's playlists, picks where tracks
// come from, and deals the ones the user has neither swiped nor saved.
// Every step is started by handleState, which the loading view calls whenever
// the state changes, so a step that moves to another loading state leads to
// the next step. Each dealt list gets a card stack of its own, which lives
// until the state changes again.
class MainScreenViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MainScreenViewState state READ state WRITE setState NOTIFY stateChanged FINAL)
    Q_PROPERTY(QList<SimplifiedPlaylist> usersPlaylists READ usersPlaylists NOTIFY usersPlaylistsChanged FINAL)
    // False until a playlists fetch succeeded: until then the stored choice is trusted.
    Q_PROPERTY(bool hasFetchedUsersPlaylists READ hasFetchedUsersPlaylists NOTIFY usersPlaylistsChanged FINAL)
    // The deck over the dealt list, while the state is loaded.
    Q_PROPERTY(MusicCardStackViewModel *cardStack READ cardStack NOTIFY cardStackChanged FINAL)

public:
    // A number in [0, bound).
    using RandomSource = std::function<qint64(qint64 bound)>;

    explicit MainScreenViewModel(QObject *parent = nullptr);

    [[nodiscard]] MainScreenViewState state() const { return m_state; }
    void setState(const MainScreenViewState &state);
    [[nodiscard]] QList<SimplifiedPlaylist> usersPlaylists() const { return m_usersPlaylists; }
    [[nodiscard]] bool hasFetchedUsersPlaylists() const { return m_hasFetchedUsersPlaylists; }
    // The fetched playlists; notifies only when the playlist ids differ or they are the first.
    Q_INVOKABLE void setUsersPlaylists(const QList<SimplifiedPlaylist> &playlists);
    [[nodiscard]] MusicCardStackViewModel *cardStack() const { return m_cardStack; }
    // Picks the seeds of recommendations from top tracks.
    void setRandomSource(RandomSource random) { m_random = std::move(random); }

    Q_INVOKABLE void handleState();
    // Only moves to the loading state of the next tracks; the view's handleState loads them.
    Q_INVOKABLE void requestMoreTracks();
    // The user asks again, or has chosen other genres: a fresh start from the
    // chosen source, even when a load of that kind is under way.
    Q_INVOKABLE void reload();
    // The dealt cards keep failing to load: the deck shows its error, from
    // which reload starts afresh.
    Q_INVOKABLE void failDeck();
    // The screen's keys: Enter tries again from an error or an empty deck;
    // Left, Right and Space dismiss the first-launch overlay while it shows,
    // else swipe or play the card on top, and Left passes a song that failed
    // to load. A held key does not run through the deck. Returns whether the
    // key was taken.
    Q_INVOKABLE bool handleKey(int key, bool isAutoRepeat, OnboardingViewModel *onboarding, MusicCardViewModel *card);

    // The steps; handleState starts the one of the current state. The first
    // moves on to the tracks at once and leaves fetchOwnedPlaylists running.
    QCoro::Task<> fetchUsersPlaylists();
    // The user's own playlists, fetched beside the deck's first load.
    QCoro::Task<> fetchOwnedPlaylists();
    QCoro::Task<> loadTopTracks();
    QCoro::Task<> loadRecommendationsFromTopTracks();
    QCoro::Task<> loadRecommendationsFromGenres();

Q_SIGNALS:
    void stateChanged();
    void usersPlaylistsChanged();
    void cardStackChanged();

private:
    // Moves to a step's loading state; gives the run the step belongs to.
    RunGuard::Run enterState(const MainScreenViewState &state);
    // A new stack over a dealt list, or none in any other state.
    void replaceCardStack();
    // Writes a run's outcome unless the state has changed since the run began.
    void settle(const RunGuard::Run &run, const MainScreenViewState &state);
    // Logs why the run failed and shows the deck's error, unless the state has changed since.
    void settleFailure(const RunGuard::Run &run, const APIError &error);
    // Deals the candidates the user doesn't know yet, or an error when they or the library failed.
    QCoro::Task<> deal(RunGuard::Run run, Result<QList<Track>> candidates);
    // Deals a list; an empty one is asked again after a pause, twice, then the deck says so.
    QCoro::Task<> publish(RunGuard::Run run, QList<Track> tracks);
    // Where more tracks come from: the stored genres, else recommendations from top tracks.
    [[nodiscard]] static MainScreenViewState moreTracksState();
    // Up to three of the tracks, in random order.
    [[nodiscard]] QList<Track> seedOf(QList<Track> tracks) const;

    MainScreenViewState m_state = MainScreenViewState::isFetchingAllPlaylists();
    QList<SimplifiedPlaylist> m_usersPlaylists;
    bool m_hasFetchedUsersPlaylists = false;
    QPointer<MusicCardStackViewModel> m_cardStack;
    // Loads in a row that came back empty.
    int m_emptyLoads = 0;
    // Every state change starts a run, so a step can tell it has been superseded.
    RunGuard m_runs;
    RunGuard m_playlistFetches;
    RandomSource m_random;
};

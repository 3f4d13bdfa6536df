// The swiped-track list only grows. Times the two operations that read it
// whole, with 100,000 ids stored: filtering a batch of 300 candidates, and
// appending one id.

#include "IsolatedStorage.h"
#include "Shared/Helpers/UserDefaultsManager/TracksStorageManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr int storedCount = 100'000;
constexpr int candidateCount = 300;

template<class Operation>
double microsecondsPerCall(int calls, Operation operation)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i)
        operation(i);
    return timer.nsecsElapsed() / 1e3 / calls;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    IsolatedStorage storage;
    TracksStorageManager manager;

    QList<QString> ids;
    ids.reserve(storedCount);
    for (int i = 0; i < storedCount; ++i)
        ids.append(QStringLiteral("%1").arg(i, 22, 36, QLatin1Char('0')));
    manager.setValue(ids, UserDefaultsKey::trackIDs);

    // Half the candidates were swiped before.
    QList<Track> candidates;
    for (int i = 0; i < candidateCount; ++i) {
        Track track;
        track.id = i % 2 ? ids.at(i * 300) : QStringLiteral("new%1").arg(i);
        track.uri = QStringLiteral("spotify:track:") + track.id;
        candidates.append(track);
    }

    qsizetype remaining = 0;
    const double filter = microsecondsPerCall(20, [&](int) { remaining = manager.removeSeenTracks(candidates).size(); });
    std::printf("removeSeenTracks, %d stored ids, %d candidates: %.0f us per call (%lld remain)\n", storedCount,
                candidateCount, filter, static_cast<long long>(remaining));

    const double append = microsecondsPerCall(20, [&](int i) { manager.saveTrackID(QStringLiteral("appended%1").arg(i)); });
    std::printf("saveTrackID, %d stored ids: %.0f us per call\n", storedCount, append);
    return 0;
}

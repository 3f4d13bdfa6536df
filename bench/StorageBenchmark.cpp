// The swiped-track list only grows; a swipe and the filtering of a batch must
// not grow with it. Prints, each beside its bound: filtering 300 candidates
// against 100,000 stored ids, and the bytes written and the time taken per
// swipe with 1,000, 10,000 and 100,000 stored. Also the costs paid once: moving
// a list out of the settings of earlier versions, and reading the file at start.

#include "IsolatedStorage.h"
#include "Shared/Helpers/UserDefaultsManager/TracksStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <optional>

namespace {

constexpr int candidateCount = 300;
constexpr int swipeCount = 200;
constexpr int filterCount = 1'000;

// Every id the same length, so bytes per swipe compare across sizes.
QString trackId(int index)
{
    return QStringLiteral("%1").arg(index, 22, 36, QLatin1Char('0'));
}

// What this process has handed to write() so far; Linux keeps the count.
std::optional<qint64> bytesWritten()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return std::nullopt;
}

double millisecondsSince(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

void filterBatch(const TracksStorageManager &manager, int storedCount)
{
    // Half the candidates were swiped before.
    QList<Track> candidates;
    for (int i = 0; i < candidateCount; ++i) {
        Track track;
        track.id = trackId(i % 2 ? i * (storedCount / candidateCount) : storedCount + swipeCount + i);
        track.uri = QStringLiteral("spotify:track:") + track.id;
        candidates.append(track);
    }
    qsizetype remaining = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < filterCount; ++i)
        remaining = manager.removeSeenTracks(candidates).size();
    std::printf("removeSeenTracks, %d stored x %d candidates: %.1f us per call (bound: < 1000 us; %lld remain)\n",
                storedCount, candidateCount, millisecondsSince(timer) * 1e3 / filterCount,
                static_cast<long long>(remaining));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    IsolatedStorage storage;

    for (const int storedCount : {1'000, 10'000, 100'000}) {
        IsolatedStorage::reset();
        QList<QString> ids;
        ids.reserve(storedCount);
        for (int i = 0; i < storedCount; ++i)
            ids.append(trackId(i));
        UserDefaultsManager().setValue(ids, UserDefaultsKey::trackIDs);

        QElapsedTimer timer;
        timer.start();
        {
            const TracksStorageManager moving;
        }
        const double moving = millisecondsSince(timer);
        timer.restart();
        TracksStorageManager manager;
        const double reading = millisecondsSince(timer);

        const std::optional<qint64> bytesBefore = bytesWritten();
        timer.restart();
        for (int i = 0; i < swipeCount; ++i)
            manager.saveTrackID(trackId(storedCount + i));
        const double swiping = millisecondsSince(timer);
        const std::optional<qint64> bytesAfter = bytesWritten();

        std::printf("saveTrackID, %6d stored: ", storedCount);
        if (bytesBefore && bytesAfter)
            std::printf("%.1f bytes written per swipe (bound: the same at every size), ",
                        double(*bytesAfter - *bytesBefore) / swipeCount);
        std::printf(
            "%.1f us per swipe; once: %.1f ms to move the list out of the settings, %.1f ms to read it at start\n",
            swiping * 1e3 / swipeCount, moving, reading);

        if (storedCount == 100'000)
            filterBatch(manager, storedCount);
    }
    return 0;
}

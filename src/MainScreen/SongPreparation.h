#pragma once

#include "Networking/Records/Track.h"
#include "Song.h"

#include <QObject>

#include <memory>
#include <optional>

// One track made ready for its card: the cover fetched and decoded, and the
// clip downloaded (none for a track that plays on the user's device). It
// starts at once and runs on its own, so the card stack can keep the next
// track's going while the current card shows. When the last holder lets go
// (a deck that goes), its downloads are dropped.
class SongPreparation : public QObject
{
    Q_OBJECT

public:
    // Shared: the stack and a load waiting for it may each hold it.
    [[nodiscard]] static std::shared_ptr<SongPreparation> start(const Track &track);

    [[nodiscard]] bool isFinished() const { return m_isFinished; }
    // Once finished: the song, or nothing when a piece of it failed.
    [[nodiscard]] const std::optional<Song> &song() const { return m_song; }

Q_SIGNALS:
    void finished();

private:
    SongPreparation() = default;
    void finish(std::optional<Song> song);

    bool m_isFinished = false;
    std::optional<Song> m_song;
};

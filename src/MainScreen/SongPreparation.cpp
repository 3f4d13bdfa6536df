#include "SongPreparation.h"

#include "App/InjectedValues.h"
#include "ImageFetching.h"
#include "Shared/Log.h"
#include "SongPreviewDataFetching.h"

#include <QPointer>

namespace {

std::optional<QUrl> parsedURL(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QUrl url(*text, QUrl::StrictMode);
    return url.isValid() && !url.isRelative() ? std::optional(url) : std::nullopt;
}

// Touches nothing but its own frame, so it may outlive whoever asked for it;
// its downloads are dropped once the requester is gone.
QCoro::Task<std::optional<Song>> prepare(Track track, QPointer<const QObject> requester)
{
    const std::optional<QUrl> coverURL =
        track.album && !track.album->images.isEmpty() ? parsedURL(track.album->images.first().url) : std::nullopt;
    if (!coverURL || !track.artists || !track.externalURLs || !parsedURL(track.externalURLs->spotify))
        co_return std::nullopt;

    // Held while their downloads run.
    const auto images = InjectedValues::imageFetchManager.currentValue();
    const auto clips = InjectedValues::songPreviewDataFetcher.currentValue();
    // The cover and the clip at once: neither waits for the other.
    QCoro::Task<Result<std::optional<QImage>>> coverFetch = images->fetchImage(*coverURL, requester);
    // Without a clip the track plays on the user's Spotify device instead.
    std::optional<QCoro::Task<std::optional<QByteArray>>> clipFetch;
    if (const std::optional<QUrl> previewURL = parsedURL(track.previewURL))
        clipFetch = clips->fetchPreviewData(*previewURL, requester);

    const Result<std::optional<QImage>> cover = co_await std::move(coverFetch);
    std::optional<QByteArray> clip = QByteArray();
    if (clipFetch)
        clip = co_await std::move(*clipFetch);
    // Dropped: nobody is left to tell.
    if (!requester)
        co_return std::nullopt;
    if (!cover) {
        qCWarning(lcScreens).noquote() << "The card of" << track.uri
                                       << "failed, its cover did not come:" << cover.error().description();
        co_return std::nullopt;
    }
    if (!*cover || !clip)
        co_return std::nullopt;
    co_return Song::make(track, std::move(**cover), std::move(*clip));
}

} // namespace

std::shared_ptr<SongPreparation> SongPreparation::start(const Track &track)
{
    // Deleted later: the last holder may let go from inside finished().
    std::shared_ptr<SongPreparation> preparation(new SongPreparation,
                                                 [](SongPreparation *gone) { gone->deleteLater(); });
    SongPreparation *const target = preparation.get();
    QCoro::connect(prepare(track, target), target,
                   [target](std::optional<Song> song) { target->finish(std::move(song)); });
    return preparation;
}

void SongPreparation::finish(std::optional<Song> song)
{
    m_song = std::move(song);
    m_isFinished = true;
    Q_EMIT finished();
}

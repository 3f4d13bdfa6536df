#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>

// Hands the covers of the songs on screen to QML as image://covers/<song id>.
// The card stack publishes the cover of the song it deals and withdraws it
// when the song goes, so only the covers on screen are held.
class CoverImageProvider : public QQuickImageProvider
{
public:
    static constexpr auto providerId = "covers";

    CoverImageProvider();

    static QUrl sourceFor(const QString &songId);
    static void publish(const QString &songId, const QImage &image);
    static void withdraw(const QString &songId);
    [[nodiscard]] static qsizetype publishedCount();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    // QML may ask from its loader thread.
    static QMutex s_mutex;
    static QHash<QString, QImage> s_covers;
};

/*
 * Draws deterministic square pictures: a SHA-1 digest of the seed picks the colours and shapes, so
 * the same seed always gives the same image. draw() makes the image, paints the seeded gradient,
 * then hands the painter, already scaled to a 640-unit canvas, to a figure painter. Covers get one
 * of four seeded motifs; avatars get a fixed silhouette over the seeded background.
 */
#include "DemoArtwork.h"

#include <QCryptographicHash>
#include <QLinearGradient>
#include <QPainter>

#include <functional>

namespace {

// Everything is drawn on a canvas this wide and scaled to the asked size.
constexpr qreal canvasSize = 640;

// Each at() call reads its own digest byte, so separate choices stay independent; SHA-1 gives 20
// bytes and the painters here read indexes 0 to 10. For example a byte of 128 with bound 360 gives
// 128 * 360 / 256 = 180.
class Seed
{
public:
    explicit Seed(QByteArrayView seed) : m_digest(QCryptographicHash::hash(seed, QCryptographicHash::Sha1)) {}

    // A stable number in [0, bound) from one byte of the digest.
    [[nodiscard]] int at(int index, int bound) const { return quint8(m_digest.at(index)) * bound / 256; }

private:
    QByteArray m_digest;
};

// Paints the background gradient and leaves the painter on the 640-unit canvas.
void paintBackground(QPainter &painter, const Seed &seed, int size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaling first puts every later coordinate in canvas units; for size 300 the factor is
    // 300/640, about 0.47, and the full-canvas fill then covers the whole image.
    painter.scale(size / canvasSize, size / canvasSize);
    const int hue = seed.at(0, 360);
    QLinearGradient gradient(0, 0, canvasSize, canvasSize);
    gradient.setColorAt(0, QColor::fromHsv(hue, 150 + seed.at(1, 90), 200 + seed.at(2, 55)));
    // The end colour's hue lies 40 to 179 degrees past the start, wrapped at 360, with fixed
    // saturation and lower value, so each gradient shifts hue and darkens.
    gradient.setColorAt(1, QColor::fromHsv((hue + 40 + seed.at(3, 140)) % 360, 210, 60 + seed.at(4, 70)));
    painter.fillRect(QRectF(0, 0, canvasSize, canvasSize), gradient);
}

void paintMotif(QPainter &painter, const Seed &seed)
{
    const QColor light(255, 255, 255, 70 + seed.at(5, 50));
    const QPointF focus(120 + seed.at(6, 400), 120 + seed.at(7, 400));
    // Digest byte 8 picks one of four motifs; bytes 9 and 10 mean something different in each
    // branch.
    switch (seed.at(8, 4)) {
    case 0: // rings around a point, like grooves
        painter.setPen(QPen(light, 10 + seed.at(9, 14)));
        // Radii grow by 60 to 99 units until 900, past the farthest corner from any focus, since
        // the focus stays within 120 to 519 on both axes.
        for (int radius = 50; radius < 900; radius += 60 + seed.at(10, 40))
            painter.drawEllipse(focus, radius, radius);
        break;
    case 1: // diagonal stripes
        painter.setPen(QPen(light, 18 + seed.at(9, 30)));
        for (int x = -640; x < 640; x += 70 + seed.at(10, 60))
            painter.drawLine(QPointF(x, canvasSize), QPointF(x + canvasSize, 0));
        break;
    case 2: // a sun over a dark horizon
        painter.setPen(Qt::NoPen);
        painter.setBrush(light);
        // Both radii read the same byte, so the sun is always a circle.
        painter.drawEllipse(QPointF(focus.x(), 280), 110 + seed.at(9, 80), 110 + seed.at(9, 80));
        painter.setBrush(QColor(0, 0, 0, 90));
        painter.drawRect(QRectF(0, 400 + seed.at(10, 100), canvasSize, canvasSize));
        break;
    default: // a grid of dots
        painter.setPen(Qt::NoPen);
        painter.setBrush(light);
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column)
                painter.drawEllipse(QPointF(80 + column * 120, 80 + row * 120), 14 + seed.at(9, 26),
                                    14 + seed.at(9, 26));
        }
        break;
    }
}

QImage draw(QByteArrayView seed, int size, const std::function<void(QPainter &, const Seed &)> &paintFigure)
{
    const Seed digest(seed);
    QImage image(size, size, QImage::Format_RGB32);
    QPainter painter(&image);
    paintBackground(painter, digest, size);
    paintFigure(painter, digest);
    return image;
}

} // namespace

QImage DemoArtwork::cover(QByteArrayView seed, int size)
{
    return draw(seed, size, paintMotif);
}

QImage DemoArtwork::avatar(QByteArrayView seed, int size)
{
    // The seed only colours the background; the figure is the same for everyone, and the shoulders
    // ellipse is centred on the bottom edge so only its upper half shows.
    return draw(seed, size, [](QPainter &painter, const Seed &) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 210));
        painter.drawEllipse(QPointF(320, 250), 115, 115);
        painter.drawEllipse(QPointF(320, 640), 240, 230);
    });
}

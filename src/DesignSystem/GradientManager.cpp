/*
 * Builds the app's fixed gradients once, in the shared instance, and derives a radial gradient
 * from an image's average colour. The image is scaled onto a small premultiplied surface, its
 * channels are summed and divided into one colour, and that colour fades to black at a fixed
 * radius. A null image, or a surface that cannot be allocated, falls back to the default
 * black-to-gray radial.
 */
#include "GradientManager.h"

#include <QImage>
#include <QJSEngine>
#include <QPainter>

namespace {

// Side of the square each image is shrunk to before averaging: 1,600 pixels keep the sums small.
constexpr int averageSide = 40;
// The palette's green and gray (ColorPalette.qml).
const QColor paletteGreen(0x34, 0xc7, 0x59);
const QColor paletteGray(0x8e, 0x8e, 0x93);
constexpr qreal radialEndRadius = 1000;

// Takes the colour by value, so the palette constants stay untouched.
QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

GradientManager::GradientManager()
    : m_likedSongs{QPointF(0, 0),
                   QPointF(1, 1),
                   {{0, paletteGreen}, {0.6, withAlpha(paletteGreen, 0.6)}, {0.9, withAlpha(paletteGreen, 0.4)}}},
      m_profileScreen{QPointF(0, 0),
                      QPointF(0, 1),
                      {{0, withAlpha(Qt::black, 0.7)}, {0.2, withAlpha(Qt::black, 0.9)}, {0.3, QColor(Qt::black)}}},
      m_defaultRadial{QColor(Qt::black), paletteGray, radialEndRadius}
{
}

GradientManager *GradientManager::shared()
{
    // Created on the first call and never deleted, so the pointer stays valid for the life of the
    // program.
    static GradientManager *const instance = new GradientManager;
    return instance;
}

GradientManager *GradientManager::create(QQmlEngine *, QJSEngine *)
{
    GradientManager *instance = shared();
    // Without C++ ownership, a QML engine could delete the singleton it was handed when the engine
    // is torn down.
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

RadialGradientSpec GradientManager::averageColorGradient(const QImage &image) const
{
    if (image.isNull())
        return m_defaultRadial;

    QImage surface(averageSide, averageSide, QImage::Format_ARGB32_Premultiplied);
    if (surface.isNull())
        return m_defaultRadial;
    surface.fill(Qt::transparent);
    {
        QPainter painter(&surface);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Drawing into the whole smaller rect scales the image to 40x40 with smoothing. The
        // painter is closed by the scope before any pixels are read.
        painter.drawImage(surface.rect(), image);
    }

    // Channels as stored: premultiplied, so transparent pixels add nothing.
    quint64 red = 0;
    quint64 green = 0;
    quint64 blue = 0;
    for (int y = 0; y < averageSide; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(surface.constScanLine(y));
        for (int x = 0; x < averageSide; ++x) {
            red += qRed(row[x]);
            green += qGreen(row[x]);
            blue += qBlue(row[x]);
        }
    }
    // Each channel sum is at most 40*40*255 = 408,000, so dividing by this gives 0..1. For
    // example, an opaque pure red image gives (1, 0, 0), and half-transparent pixels pull the
    // average toward black.
    constexpr qreal scale = averageSide * averageSide * 255.0;
    const QColor average = QColor::fromRgbF(float(red / scale), float(green / scale), float(blue / scale));
    return {average, QColor(Qt::black), radialEndRadius};
}

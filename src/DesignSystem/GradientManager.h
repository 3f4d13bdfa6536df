#pragma once

#include "LinearGradientSpec.h"
#include "RadialGradientSpec.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QImage;
class QJSEngine;
class QQmlEngine;

// The app's named gradients and the card gradient taken from a cover's
// average colour. One shared instance, created on first use, never released.
class GradientManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(LinearGradientSpec likedSongsAlbumBackgroundGradient READ likedSongsAlbumBackgroundGradient CONSTANT)
    Q_PROPERTY(LinearGradientSpec profileScreenBackgroundGradient READ profileScreenBackgroundGradient CONSTANT)
    Q_PROPERTY(RadialGradientSpec defaultRadialGradient READ defaultRadialGradient CONSTANT)

public:
    static GradientManager *shared();
    // Every QML engine gets the shared instance; C++ keeps owning it.
    static GradientManager *create(QQmlEngine *, QJSEngine *engine);

    [[nodiscard]] const LinearGradientSpec &likedSongsAlbumBackgroundGradient() const { return m_likedSongs; }
    [[nodiscard]] const LinearGradientSpec &profileScreenBackgroundGradient() const { return m_profileScreen; }
    [[nodiscard]] const RadialGradientSpec &defaultRadialGradient() const { return m_defaultRadial; }

    // From the image's average colour (over a 40x40 reduction, premultiplied)
    // at the centre to black; defaultRadialGradient for an image with no pixels.
    [[nodiscard]] RadialGradientSpec averageColorGradient(const QImage &image) const;

private:
    GradientManager();

    const LinearGradientSpec m_likedSongs;
    const LinearGradientSpec m_profileScreen;
    const RadialGradientSpec m_defaultRadial;
};

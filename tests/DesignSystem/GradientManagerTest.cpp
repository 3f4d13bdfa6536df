/*
 * Checks the gradients GradientManager hands out: the radial gradient centred on an image's
 * average colour, the fallback for a null image, two fixed linear gradients with the stop list QML
 * reads, and that create() and shared() give one object. Images are built in memory with filled()
 * and split(), so no image files are read. The average-colour cases are data-driven: each row
 * pairs an image with its expected centre colour, and the check allows one byte step per channel.
 */
#include "DesignSystem/GradientManager.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// The default format carries alpha, so transparent and half-transparent fills keep their alpha.
// The RGB888 row overrides the format to exercise an image with no alpha channel.
QImage filled(QSize size, const QColor &color, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(size, format);
    image.fill(color);
    return image;
}

// Left half one colour, right half another.
QImage split(QSize size, const QColor &left, const QColor &right)
{
    // Fills everything with the right colour, then paints only the left half. For an odd width the
    // extra column stays the right colour; a width of 400 gives columns 0 to 199 left and 200 to
    // 399 right.
    QImage image = filled(size, right);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height(), left);
    return image;
}

// QColor keeps 16 bits per channel: opacities come back within 1/65535.
int opacityPercent(const QColor &color)
{
    // Rounding to whole percents absorbs the 16-bit storage error. For example, an alpha of 0.6 is
    // stored as 39321 of 65535, and 39321/65535*100 rounds back to 60.
    return qRound(color.alphaF() * 100);
}

} // namespace

class GradientManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void averageColorGradient_data();
    void averageColorGradient();
    void nullImageGivesTheDefaultGradient();
    void namedGradients();
    void oneSharedInstance();
};

void GradientManagerTest::averageColorGradient_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QColor>("expectedCenter");

    const QSize square(120, 120);
    QTest::newRow("opaque white") << filled(square, Qt::white) << QColor::fromRgbF(1, 1, 1);
    QTest::newRow("opaque black") << filled(square, Qt::black) << QColor::fromRgbF(0, 0, 0);
    // A fully transparent pixel has all premultiplied channels at zero, so the expected centre is
    // black, not the fill's own colour.
    QTest::newRow("fully transparent") << filled(square, Qt::transparent) << QColor::fromRgbF(0, 0, 0);
    // Channels are summed premultiplied: half-transparent red counts as half red.
    QTest::newRow("half-transparent red")
        << filled(square, QColor(255, 0, 0, 128)) << QColor::fromRgbF(128 / 255.0f, 0, 0);
    // A 3x5 image is smaller than the sampling square, so scaling one colour up must reproduce
    // that colour within one step.
    QTest::newRow("small image scaled up") << filled(QSize(3, 5), QColor(51, 102, 204)) << QColor(51, 102, 204);
    // The whole image is squeezed into the square, not cropped to it.
    QTest::newRow("wide image, red and blue halves")
        << split(QSize(400, 100), Qt::red, Qt::blue) << QColor::fromRgbF(0.5f, 0, 0.5f);
    // Both split rows expect the midpoint of their halves. For 400x100, half the pixels are red
    // and half blue, so red and blue each average to 0.5; the 40x400 image splits 20 columns each
    // way.
    QTest::newRow("tall image, white and black halves")
        << split(QSize(40, 400), Qt::white, Qt::black) << QColor::fromRgbF(0.5f, 0.5f, 0.5f);
    // RGB888 has no alpha, so the white must be treated as opaque and give full white.
    QTest::newRow("no alpha channel") << filled(square, QColor(Qt::white), QImage::Format_RGB888)
                                      << QColor::fromRgbF(1, 1, 1);
}

void GradientManagerTest::averageColorGradient()
{
    QFETCH(QImage, image);
    QFETCH(QColor, expectedCenter);

    // Every test reaches the manager through shared(), the same instance oneSharedInstance
    // compares with create().
    const RadialGradientSpec gradient = GradientManager::shared()->averageColorGradient(image);

    // Scaling rounds each channel to whole bytes: allow one step.
    constexpr float step = 1.0f / 255;
    QVERIFY2(qAbs(gradient.centerColor.redF() - expectedCenter.redF()) <= step,
             qPrintable(gradient.centerColor.name()));
    QVERIFY2(qAbs(gradient.centerColor.greenF() - expectedCenter.greenF()) <= step,
             qPrintable(gradient.centerColor.name()));
    QVERIFY2(qAbs(gradient.centerColor.blueF() - expectedCenter.blueF()) <= step,
             qPrintable(gradient.centerColor.name()));
    // Whatever the image's alpha, the centre is expected opaque, and the edge colour and radius
    // are fixed values.
    QCOMPARE(gradient.centerColor.alphaF(), 1.0f);
    QCOMPARE(gradient.edgeColor, QColor(Qt::black));
    QCOMPARE(gradient.endRadius, 1000.0);
}

void GradientManagerTest::nullImageGivesTheDefaultGradient()
{
    const GradientManager *manager = GradientManager::shared();
    const RadialGradientSpec gradient = manager->averageColorGradient(QImage());

    // The null-image result must equal defaultRadialGradient() as a whole, and the next lines pin
    // that default's fields.
    QCOMPARE(gradient, manager->defaultRadialGradient());
    QCOMPARE(gradient.centerColor, QColor(Qt::black));
    QCOMPARE(gradient.edgeColor.name(), QStringLiteral("#8e8e93"));
    QCOMPARE(gradient.endRadius, 1000.0);
}

void GradientManagerTest::namedGradients()
{
    const GradientManager *manager = GradientManager::shared();

    const LinearGradientSpec &liked = manager->likedSongsAlbumBackgroundGradient();
    QCOMPARE(liked.startPoint, QPointF(0, 0));
    QCOMPARE(liked.endPoint, QPointF(1, 1));
    QCOMPARE(liked.stops.size(), 3);
    // Positions are compared exactly as doubles. Opacities go through opacityPercent because
    // QColor keeps alpha in 16 bits.
    QCOMPARE(liked.stops[1].position, 0.6);
    QCOMPARE(opacityPercent(liked.stops[1].color), 60);
    QCOMPARE(liked.stops[2].position, 0.9);
    QCOMPARE(opacityPercent(liked.stops[2].color), 40);
    // rgb() drops alpha, so the first and last stops must share a colour and may differ only in
    // opacity.
    QCOMPARE(liked.stops[0].color.rgb(), liked.stops[2].color.rgb());

    const LinearGradientSpec &profile = manager->profileScreenBackgroundGradient();
    QCOMPARE(profile.startPoint, QPointF(0, 0));
    QCOMPARE(profile.endPoint, QPointF(0, 1));
    QCOMPARE(profile.stops.size(), 3);
    QCOMPARE(opacityPercent(profile.stops[0].color), 70);
    QCOMPARE(profile.stops[1].position, 0.2);
    QCOMPARE(opacityPercent(profile.stops[1].color), 90);
    QCOMPARE(profile.stops[2].position, 0.3);
    QCOMPARE(profile.stops[2].color, QColor(Qt::black));

    // QML reads the same stops.
    QCOMPARE(liked.variantStops().size(), 3);
    // variantStops() wraps each stop in a QVariant, and unwrapping the middle one must give back
    // an equal stop.
    QCOMPARE(liked.variantStops()[1].value<GradientStopSpec>(), liked.stops[1]);
}

void GradientManagerTest::oneSharedInstance()
{
    // create() with null arguments must return the same pointer as shared(), so both entry points
    // yield one object.
    QCOMPARE(GradientManager::create(nullptr, nullptr), GradientManager::shared());
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(GradientManagerTest)
#include "GradientManagerTest.moc"

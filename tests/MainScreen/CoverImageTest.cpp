/*
 * Checks that CoverImage, a Qt Quick item, draws a song's cover fitted and centred inside its
 * 100×100 square, and that it redraws whenever it is given a new song. Each test places the item
 * in a window filled blue and gives it a song whose image is one flat colour. It then grabs the
 * window and reads single pixels: blue means the window shows through, and any other colour means
 * the cover.
 */
#include "MainScreen/CoverImage.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The cover is drawn fitted and centred, and follows the song it is given.
class CoverImageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsTheCoverFittedAndCentred_data();
    void drawsTheCoverFittedAndCentred();
    void followsTheSong();

private:
    // Builds a Song with only its id and a uniformly filled image set, so every pixel inside the
    // drawn cover compares exactly, whatever the scaling.
    static Song songWith(const QString &id, QSize size, const QColor &colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        Song song;
        song.id = id;
        song.image = image;
        return song;
    }
};

void CoverImageTest::drawsTheCoverFittedAndCentred_data()
{
    QTest::addColumn<QSize>("imageSize");
    // Where a red cover shows in the 100×100 item, and where the blue window
    // shows around it; away from the edges, where filtering blends the two.
    QTest::addColumn<QList<QPoint>>("coverPoints");
    QTest::addColumn<QList<QPoint>>("bandPoints");

    const QList<QPoint> corners{{3, 3}, {96, 3}, {3, 96}, {96, 96}};
    QTest::newRow("square, scaled down") << QSize(640, 640) << (corners + QList<QPoint>{{50, 50}}) << QList<QPoint>{};
    QTest::newRow("square, scaled up") << QSize(10, 10) << (corners + QList<QPoint>{{50, 50}}) << QList<QPoint>{};
    // A 200×100 image fitted to a width of 100 becomes 100×50, centred from y 25 to 75. So y 30
    // and 70 show the cover, and y 20 and 80 fall in the bands.
    QTest::newRow("wide: bands above and below")
        << QSize(200, 100) << QList<QPoint>{{50, 50}, {3, 30}, {96, 70}} << QList<QPoint>{{50, 20}, {50, 80}};
    // A 50×100 image fitted to a height of 100 stays 50×100, centred from x 25 to 75. So x 30 and
    // 70 show the cover, and x 20 and 80 fall in the bands.
    QTest::newRow("tall: bands left and right")
        << QSize(50, 100) << QList<QPoint>{{50, 50}, {30, 3}, {70, 96}} << QList<QPoint>{{20, 50}, {80, 50}};
}

void CoverImageTest::drawsTheCoverFittedAndCentred()
{
    QFETCH(QSize, imageSize);
    QFETCH(QList<QPoint>, coverPoints);
    QFETCH(QList<QPoint>, bandPoints);

    QQuickWindow window;
    window.setColor(Qt::blue);
    window.resize(100, 100);
    CoverImage cover(window.contentItem());
    cover.setSize(QSizeF(100, 100));
    cover.setSong(songWith(QStringLiteral("a"), imageSize, Qt::red));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage shown = window.grabWindow();
    for (const QPoint point : coverPoints)
        QCOMPARE(shown.pixelColor(point), QColor(Qt::red));
    for (const QPoint point : bandPoints)
        QCOMPARE(shown.pixelColor(point), QColor(Qt::blue));
}

void CoverImageTest::followsTheSong()
{
    QQuickWindow window;
    window.setColor(Qt::blue);
    window.resize(100, 100);
    CoverImage cover(window.contentItem());
    cover.setSize(QSizeF(100, 100));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!cover.hasImage());
    QCOMPARE(window.grabWindow().pixelColor(50, 50), QColor(Qt::blue));

    cover.setSong(songWith(QStringLiteral("a"), QSize(64, 64), Qt::red));
    QVERIFY(cover.hasImage());
    QCOMPARE(window.grabWindow().pixelColor(50, 50), QColor(Qt::red));

    // Another song, and a new cover for the same song, are both drawn.
    cover.setSong(songWith(QStringLiteral("b"), QSize(64, 64), Qt::green));
    QCOMPARE(window.grabWindow().pixelColor(50, 50), QColor(Qt::green));
    // The same id "b" with a different image must still be redrawn, so the item cannot decide
    // whether to redraw from the song id alone.
    cover.setSong(songWith(QStringLiteral("b"), QSize(64, 64), Qt::yellow));
    QCOMPARE(window.grabWindow().pixelColor(50, 50), QColor(Qt::yellow));

    // A default Song has no image; the item must drop its cover so that the blue window shows
    // through again.
    cover.setSong(Song{});
    QVERIFY(!cover.hasImage());
    QCOMPARE(window.grabWindow().pixelColor(50, 50), QColor(Qt::blue));
}

QTEST_MAIN(CoverImageTest)
#include "CoverImageTest.moc"

/*
 * Drives a MusicCardViewModel through its drag, release, button-swipe, playback, scene and song
 * calls and checks the state and signals it exposes. Before each test, init installs a
 * RecordingHaptics through InjectedValues and builds a fresh model holding song "a" on a 200-wide
 * card, so the haptic impacts the model causes collect in m_haptics. Drag tests feed dragChanged
 * offsets and then dragEnded or dragCancelled. Decisions are checked right away through
 * swipeStatus, and again through swipeDecided, which the tests only see after the event loop has
 * run.
 */
#include "MainScreen/MusicCardViewModel.h"
#include "App/InjectedValues.h"
#include "RecordingHaptics.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The drag fraction is dx divided by this width, so 20 points is 10 %, 60 points is 30 % and 80
// points is 40 %.
constexpr double cardWidth = 200;

// Only the id is meant to matter for equality; the name is derived from it so a test can change
// the name alone.
Song songWithId(const QString &id)
{
    Song song;
    song.id = id;
    song.name = QStringLiteral("Song ") + id;
    return song;
}

} // namespace

class MusicCardViewModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void statusFromFraction_data();
    void statusFromFraction();
    void dragStartsAfterTenPoints_data();
    void dragStartsAfterTenPoints();
    void rigidHapticOnEachCrossingOfTenPercent_data();
    void rigidHapticOnEachCrossingOfTenPercent();
    void release_data();
    void release();
    void bigButtonsThrowWithTheFullMark_data();
    void bigButtonsThrowWithTheFullMark();
    void decidedCardTakesNoSecondDecision_data();
    void decidedCardTakesNoSecondDecision();
    void cancelledDragReturnsUndecided();
    void dragMark_data();
    void dragMark();
    void tiltFollowsTheDrag();
    void playbackTogglesWithSolidHaptic();
    void sceneChangesPauseAndResume();
    void songsWithTheSameIdAreEqual();

private:
    // init rebuilds this and cleanup releases it, so no drag, decision or playback state carries
    // from one test to the next.
    std::unique_ptr<MusicCardViewModel> m_model;
    // This is the same object handed to InjectedValues; its impacts list records every haptic
    // style in the order the model triggered them.
    std::shared_ptr<RecordingHaptics> m_haptics;
};

void MusicCardViewModelTest::init()
{
    m_haptics = std::make_shared<RecordingHaptics>();
    // This is installed before the model is created, so the impacts the model causes are recorded
    // here.
    InjectedValues::hapticsManager.setCurrentValue(m_haptics);
    m_model = std::make_unique<MusicCardViewModel>();
    m_model->setSong(songWithId(QStringLiteral("a")));
    m_model->setCardWidth(cardWidth);
}

void MusicCardViewModelTest::cleanup()
{
    m_model.reset();
}

void MusicCardViewModelTest::statusFromFraction_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<SwipeStatus>("status");

    // The bounds are inclusive on both sides: ±0.2999 stays None while exactly ±0.3 decides.
    QTest::newRow("centre") << 0.0 << SwipeStatus::None;
    QTest::newRow("just short right") << 0.2999 << SwipeStatus::None;
    QTest::newRow("exactly right") << 0.3 << SwipeStatus::Like;
    QTest::newRow("far right") << 1.0 << SwipeStatus::Like;
    QTest::newRow("just short left") << -0.2999 << SwipeStatus::None;
    QTest::newRow("exactly left") << -0.3 << SwipeStatus::Dislike;
    QTest::newRow("far left") << -1.0 << SwipeStatus::Dislike;
}

void MusicCardViewModelTest::statusFromFraction()
{
    QFETCH(double, fraction);
    QFETCH(SwipeStatus, status);

    m_model->updateSwipeStatus(fraction);
    QCOMPARE(m_model->swipeStatus(), status);
}

void MusicCardViewModelTest::dragStartsAfterTenPoints_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<bool>("starts");

    // The start distance is measured on the combined offset, not per axis: (-6, 8) has length 10
    // and starts a drag, while (6, 7) has length about 9.22 and does not.
    QTest::newRow("9 across") << 9.0 << 0.0 << false;
    QTest::newRow("10 across") << 10.0 << 0.0 << true;
    QTest::newRow("10 down") << 0.0 << 10.0 << true;
    QTest::newRow("10 diagonally") << -6.0 << 8.0 << true;
    QTest::newRow("under 10 diagonally") << 6.0 << 7.0 << false;
}

void MusicCardViewModelTest::dragStartsAfterTenPoints()
{
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(bool, starts);

    m_model->dragChanged(dx, dy);
    QCOMPARE(m_model->isDragging(), starts);
    // Until the drag starts, nothing moves. Once it starts, translation follows the offset as
    // given and dragFraction is dx / 200, so 10 across gives 0.05.
    QCOMPARE(m_model->translationX(), starts ? dx : 0.0);
    QCOMPARE(m_model->translationY(), starts ? dy : 0.0);
    QCOMPARE(m_model->dragFraction(), starts ? dx / cardWidth : 0.0);

    // Once started, small offsets count too.
    if (starts) {
        // After the start, a 1-point offset is applied as is, so the ten-point rule only gates the
        // first move.
        m_model->dragChanged(1, 0);
        QCOMPARE(m_model->translationX(), 1.0);
    }
}

void MusicCardViewModelTest::rigidHapticOnEachCrossingOfTenPercent_data()
{
    QTest::addColumn<QList<double>>("offsets");
    QTest::addColumn<int>("impacts");

    // The card is 200 wide: 20 points is 10 %.
    QTest::newRow("short of 10 %") << QList<double>{10, 19.9} << 0;
    QTest::newRow("reaching 10 %") << QList<double>{10, 20} << 1;
    QTest::newRow("staying beyond") << QList<double>{10, 20, 40, 80, 30} << 1;
    QTest::newRow("back under and out again") << QList<double>{30, 10, 30} << 2;
    QTest::newRow("left counts too") << QList<double>{-30, -10, -30} << 2;
    // Jumping from 30 to -30 keeps |dx| above 20 the whole time, so there is no new crossing and
    // the count stays at one.
    QTest::newRow("jumping across the centre") << QList<double>{30, -30} << 1;
}

void MusicCardViewModelTest::rigidHapticOnEachCrossingOfTenPercent()
{
    QFETCH(QList<double>, offsets);
    QFETCH(int, impacts);

    for (double dx : offsets)
        m_model->dragChanged(dx, 0);
    // This demands exactly that many Rigid entries and no impact of any other style.
    QCOMPARE(m_haptics->impacts, QList<HapticImpact::Style>(impacts, HapticImpact::Style::Rigid));
}

void MusicCardViewModelTest::release_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("releaseDx");
    QTest::addColumn<SwipeStatus>("status");
    QTest::addColumn<double>("translation");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("25 % right") << 50.0 << 50.0 << SwipeStatus::None << 0.0 << false;
    QTest::newRow("25 % left") << -50.0 << -50.0 << SwipeStatus::None << 0.0 << false;
    // Exactly at the threshold the song is decided but the card comes back.
    QTest::newRow("exactly 30 % right") << 60.0 << 60.0 << SwipeStatus::Like << 0.0 << false;
    QTest::newRow("exactly 30 % left") << -60.0 << -60.0 << SwipeStatus::Dislike << 0.0 << false;
    // Past 30 % the card is thrown to ±200 and hidden. At exactly 30 % the status is set but the
    // card returns to 0 and stays visible.
    QTest::newRow("40 % right") << 80.0 << 80.0 << SwipeStatus::Like << 200.0 << true;
    QTest::newRow("40 % left") << -80.0 << -80.0 << SwipeStatus::Dislike << -200.0 << true;
    // The finger lifts away from where it last moved: the release point decides.
    QTest::newRow("moved to 25 %, released at 40 %") << 50.0 << 80.0 << SwipeStatus::Like << 200.0 << true;
    // The decision uses releaseDx, not the last dragChanged offset: 50 / 200 = 0.25 returns
    // undecided even though the finger had reached 40 %.
    QTest::newRow("moved to 40 %, released at 25 %") << 80.0 << 50.0 << SwipeStatus::None << 0.0 << false;
    QTest::newRow("moved to -25 %, released at -40 %") << -50.0 << -80.0 << SwipeStatus::Dislike << -200.0 << true;
}

void MusicCardViewModelTest::release()
{
    QFETCH(double, dx);
    QFETCH(double, releaseDx);
    QFETCH(SwipeStatus, status);
    QFETCH(double, translation);
    QFETCH(bool, hidden);

    QSignalSpy decided(m_model.get(), &MusicCardViewModel::swipeDecided);

    // The 5-point vertical offset has no effect on any row's outcome; only the horizontal fraction
    // at release decides.
    m_model->dragChanged(dx, 5);
    m_model->dragEnded(releaseDx, 5);

    QCOMPARE(m_model->swipeStatus(), status);
    QCOMPARE(m_model->translationX(), translation);
    QCOMPARE(m_model->shouldHideView(), hidden);
    // dragFraction goes back to 0 after every release, thrown or not.
    QCOMPARE(m_model->dragFraction(), 0.0);
    QVERIFY(!m_model->isDragging());

    // Reported in a step of its own, once.
    QCOMPARE(decided.size(), 0);
    // Two passes of the event loop let the deferred emission arrive. The second pass would also
    // catch a repeat, which must not come.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (status == SwipeStatus::None) {
        QCOMPARE(decided.size(), 0);
    } else {
        QCOMPARE(decided.size(), 1);
        QCOMPARE(decided.first().first().value<SwipeStatus>(), status);
    }
}

// The buttons skip the drag entirely: fraction jumps to ±1, translation to ±throwOffset, and the
// view always hides.
void MusicCardViewModelTest::bigButtonsThrowWithTheFullMark_data()
{
    QTest::addColumn<SwipeDirection>("direction");
    QTest::addColumn<SwipeStatus>("status");
    QTest::addColumn<double>("fraction");

    QTest::newRow("left") << SwipeDirection::Left << SwipeStatus::Dislike << -1.0;
    QTest::newRow("right") << SwipeDirection::Right << SwipeStatus::Like << 1.0;
}

void MusicCardViewModelTest::bigButtonsThrowWithTheFullMark()
{
    QFETCH(SwipeDirection, direction);
    QFETCH(SwipeStatus, status);
    QFETCH(double, fraction);

    QSignalSpy decided(m_model.get(), &MusicCardViewModel::swipeDecided);

    m_model->swipe(direction);

    QCOMPARE(m_model->swipeStatus(), status);
    QCOMPARE(m_model->dragFraction(), fraction);
    QCOMPARE(m_model->translationX(), fraction * MusicCardViewModel::throwOffset);
    QVERIFY(m_model->shouldHideView());
    // wait spins the event loop until the deferred swipeDecided arrives, and fails if its default
    // timeout passes first.
    QVERIFY(decided.wait());
    QCOMPARE(decided.size(), 1);
}

void MusicCardViewModelTest::decidedCardTakesNoSecondDecision_data()
{
    // How the card is decided first: a drag this far, or the like button for 0.
    QTest::addColumn<double>("firstDrag");
    QTest::addColumn<SwipeStatus>("status");

    // A firstDrag of 0 stands for the like button. The 60-point row decides Like while leaving the
    // card in place, and must still lock out later input.
    QTest::newRow("like button") << 0.0 << SwipeStatus::Like;
    QTest::newRow("40 % left") << -80.0 << SwipeStatus::Dislike;
    QTest::newRow("exactly 30 % right, card back in place") << 60.0 << SwipeStatus::Like;
}

void MusicCardViewModelTest::decidedCardTakesNoSecondDecision()
{
    QFETCH(double, firstDrag);
    QFETCH(SwipeStatus, status);

    QSignalSpy decided(m_model.get(), &MusicCardViewModel::swipeDecided);
    if (firstDrag == 0) {
        m_model->swipe(SwipeDirection::Right);
    } else {
        m_model->dragChanged(firstDrag, 0);
        m_model->dragEnded(firstDrag, 0);
    }

    // Keys or buttons either way, drags far either way or back short.
    m_model->swipe(SwipeDirection::Left);
    m_model->swipe(SwipeDirection::Right);
    // -80 and 80 are past 30 % either way and 20 is only 10 %; none of these may replace the first
    // status.
    for (const double dx : {-80.0, 80.0, 20.0}) {
        m_model->dragChanged(dx, 0);
        m_model->dragEnded(dx, 0);
    }

    QVERIFY(decided.wait());
    // After the first emission, two extra passes give any second emission time to show up before
    // the count is checked.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(decided.size(), 1);
    QCOMPARE(decided.first().first().value<SwipeStatus>(), status);
    QCOMPARE(m_model->swipeStatus(), status);
}

void MusicCardViewModelTest::cancelledDragReturnsUndecided()
{
    QSignalSpy decided(m_model.get(), &MusicCardViewModel::swipeDecided);
    // This goes past the start distance and to 40 %, enough to throw if it were released, yet
    // cancelling restores position and status and emits nothing.
    m_model->dragChanged(80, 10);
    m_model->dragCancelled();

    QVERIFY(!m_model->isDragging());
    QCOMPARE(m_model->translationX(), 0.0);
    QCOMPARE(m_model->translationY(), 0.0);
    QCOMPARE(m_model->dragFraction(), 0.0);
    QCOMPARE(m_model->swipeStatus(), SwipeStatus::None);
    QCoreApplication::processEvents();
    QCOMPARE(decided.size(), 0);
}

void MusicCardViewModelTest::dragMark_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("shade");
    QTest::addColumn<double>("like");
    QTest::addColumn<double>("dislike");

    // The rows fit shade = 2.5 × |fraction| capped at 0.7, so 0.3 would give 0.75 but is held at
    // 0.7. Like and dislike follow 3 × fraction on their own side only, so 0.2 gives 0.6 and 1.0
    // is held at 1, and they are still zero at 5 %.
    QTest::newRow("centre") << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("5 % right: no mark yet") << 0.05 << 0.125 << 0.0 << 0.0;
    QTest::newRow("5 % left: no mark yet") << -0.05 << 0.125 << 0.0 << 0.0;
    QTest::newRow("20 % right") << 0.2 << 0.5 << 0.6 << 0.0;
    QTest::newRow("20 % left") << -0.2 << 0.5 << 0.0 << 0.6;
    QTest::newRow("30 % right: shade capped") << 0.3 << 0.7 << 0.9 << 0.0;
    QTest::newRow("full right: mark opaque") << 1.0 << 0.7 << 1.0 << 0.0;
    QTest::newRow("full left: mark opaque") << -1.0 << 0.7 << 0.0 << 1.0;
}

void MusicCardViewModelTest::dragMark()
{
    QFETCH(double, fraction);
    QFETCH(double, shade);
    QFETCH(double, like);
    QFETCH(double, dislike);

    // QCOMPARE on doubles is a fuzzy comparison, so 3 × 0.2 does not need to equal 0.6 bit for
    // bit.
    QCOMPARE(MusicCardViewModel::shadeOpacity(fraction), shade);
    QCOMPARE(MusicCardViewModel::likeOpacity(fraction), like);
    QCOMPARE(MusicCardViewModel::dislikeOpacity(fraction), dislike);
}

void MusicCardViewModelTest::tiltFollowsTheDrag()
{
    m_model->dragChanged(50, 0);
    // The tilt is fraction × 15 degrees: 50 / 200 = 0.25 gives 3.75 and -100 / 200 = -0.5 gives
    // -7.5. Each dragChanged offset is absolute, not added to the previous one.
    QCOMPARE(m_model->rotation(), 3.75);
    m_model->dragChanged(-100, 0);
    QCOMPARE(m_model->rotation(), -7.5);
}

void MusicCardViewModelTest::playbackTogglesWithSolidHaptic()
{
    QSignalSpy changed(m_model.get(), &MusicCardViewModel::shouldPlayMusicChanged);

    // The model starts out playing, so the first toggle turns playback off. Each toggle emits
    // shouldPlayMusicChanged and one Solid impact.
    m_model->togglePlayback();
    QVERIFY(!m_model->shouldPlayMusic());
    m_model->togglePlayback();
    QVERIFY(m_model->shouldPlayMusic());

    QCOMPARE(changed.size(), 2);
    QCOMPARE(m_haptics->impacts, QList<HapticImpact::Style>(2, HapticImpact::Style::Solid));
}

void MusicCardViewModelTest::sceneChangesPauseAndResume()
{
    m_model->sceneMoved(false);
    QVERIFY(!m_model->shouldPlayMusic());
    m_model->sceneMoved(true);
    QVERIFY(m_model->shouldPlayMusic());
    // A second resume while already playing adds no impact, so only the pause and the first resume
    // are counted.
    m_model->sceneMoved(true);
    QCOMPARE(m_haptics->impacts, QList<HapticImpact::Style>(2, HapticImpact::Style::Solid));
}

void MusicCardViewModelTest::songsWithTheSameIdAreEqual()
{
    QSignalSpy changed(m_model.get(), &MusicCardViewModel::songChanged);

    Song renamed = songWithId(QStringLiteral("a"));
    renamed.name = QStringLiteral("Other name");
    // setSong compares by id alone, so a renamed "a" emits nothing while "b" emits songChanged
    // once.
    m_model->setSong(renamed);
    QCOMPARE(changed.size(), 0);

    m_model->setSong(songWithId(QStringLiteral("b")));
    QCOMPARE(changed.size(), 1);
}

// A QCoreApplication is enough here: the view model needs an event loop but no GUI.
QTEST_GUILESS_MAIN(MusicCardViewModelTest)

#include "MusicCardViewModelTest.moc"

#include "Shared/Helpers/Coroutines/RunGuard.h"

#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

// The guard's answers, which every view model's late-finishing coroutine relies on.
class RunGuardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsAnswer_data();
    void runsAnswer();
};

void RunGuardTest::runsAnswer_data()
{
    // What happens to the guard after the run was taken.
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("isCurrent");

    QTest::newRow("nothing") << u"nothing"_s << true;
    QTest::newRow("a newer run starts") << u"start"_s << false;
    QTest::newRow("the runs are stopped") << u"stop"_s << false;
    QTest::newRow("the current run is asked for") << u"current"_s << true;
    QTest::newRow("the owner goes") << u"destroy"_s << false;
}

void RunGuardTest::runsAnswer()
{
    QFETCH(QString, then);
    QFETCH(bool, isCurrent);
    std::optional<RunGuard> guard(std::in_place);
    const RunGuard::Run run = guard->start();
    if (then == u"start") {
        const RunGuard::Run newer = guard->start();
        QVERIFY(newer.isCurrent());
    } else if (then == u"stop") {
        guard->stop();
        // What runs after a stop belongs to a fresh run.
        QVERIFY(guard->current().isCurrent());
    } else if (then == u"current") {
        QVERIFY(guard->current().isCurrent());
    } else if (then == u"destroy") {
        guard.reset();
    }
    QCOMPARE(run.isCurrent(), isCurrent);
}

QTEST_GUILESS_MAIN(RunGuardTest)
#include "RunGuardTest.moc"

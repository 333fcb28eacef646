// Start-up and shutdown: the settings file written at the end of a run and
// read at the next start, the window placement it restores, the placements
// it ignores, and a start without the help window.
#include <QScreen>
#include <QtTest>
#include <cstring>

#include "app/config_file.h"
#include "scene/light.h"
#include "tests/qt/viewer_fixture.h"

using namespace prismet;

namespace {

// Writes a valid settings file whose saved placement is `placement`.
void writeSettingsWithPlacement(const std::array<int, 4>& placement) {
    // Starts from the defaults, so the placement is the only thing that can make a test's start
    // differ.
    Settings block = kDefaultSettings;
    std::copy(placement.begin(), placement.end(), block.savedViewState.windowPlacement);
    QVERIFY(readWriteConfig("prismet.CFG", std::as_bytes(std::span(&block, 1))) == 0);
}

}  // namespace

// Runs whole sessions in scratch directories, because the settings file has a relative name and is
// looked up in the current one. Tests that prepare the file themselves create the directory first
// and pass false to RunningViewer, which would otherwise move to a directory of its own and never
// see that file.
class ViewerSessionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void settingsAndPlacementSurviveARun();
    void placementOutsideTheRangeIsIgnored_data();
    void placementOutsideTheRangeIsIgnored();
    void savedSizeIsBoundedByTheScreen();
    void startsWithoutHelp();
    void unusableSettingsFileIsNamedAndReplaced();
    void shutdownTwiceSavesOnce();
};

void ViewerSessionTest::settingsAndPlacementSurviveARun() {
    // Declared before both sessions, so it is destroyed after them and both work in the same
    // directory.
    prismet::testing::WorkingScratchDir dir;
    {
        ViewerSession first({});
        QVERIFY(first.start());
        // Starting writes no file; the save comes with shutdown().
        QVERIFY(!QFile::exists("prismet.CFG"));
        first.frame()->commandAction(317)->trigger();  // Izo
        first.frame()->commandAction(337)->trigger();  // light lower right
        first.frame()->move(150, 120);
        first.frame()->resize(700, 500);
        first.shutdown();
    }
    QCOMPARE(QFileInfo("prismet.CFG").size(), qint64{880});

    ViewerSession second({});
    QVERIFY(second.start());
    QCOMPARE(second.frame()->pos(), QPoint(150, 120));
    QCOMPARE(second.frame()->size(), QSize(700, 500));
    // The angles set by command 317 in the first run come back from the file, and both scroll bars
    // must follow them: turn on the horizontal bar, tilt on the vertical one.
    QCOMPARE(int{second.viewer().scene.angles.turnAngle}, 240);
    QCOMPARE(int{second.viewer().scene.angles.tiltAngle}, 120);
    QCOMPARE(int{second.viewer().scene.angles.rollAngle}, 30);
    QCOMPARE(second.frame()->view()->horizontalBar()->value(), 240);
    QCOMPARE(second.frame()->view()->verticalBar()->value(), 120);
    QCOMPARE(second.viewer().settings.lightPosition, 0x20);       // kept, but
    // The stored light position is not applied at the start: the setting still holds 0x20 while
    // the scene has the vector for 0x00.
    QCOMPARE(second.viewer().scene.light, lightVectorFor(0x00));  // the light starts upper right
    QCOMPARE(second.viewer().settings.boxFlag, 0);
    second.shutdown();
}

// 0 and 2000 are themselves outside the accepted range, so these rows pin down both ends; -5
// covers negative values.
void ViewerSessionTest::placementOutsideTheRangeIsIgnored_data() {
    QTest::addColumn<int>("x");
    QTest::newRow("x 0") << 0;
    QTest::newRow("x 2000") << 2000;
    QTest::newRow("x -5") << -5;
}

void ViewerSessionTest::placementOutsideTheRangeIsIgnored() {
    QFETCH(int, x);
    prismet::testing::WorkingScratchDir dir;
    writeSettingsWithPlacement({x, 100, 300, 200});
    test::RunningViewer viewer({}, false);
    QCOMPARE(viewer.scene().view.windowPlacement[0], x);  // the file was read
    QVERIFY(viewer.frame().size() != QSize(300, 200));
    // With the placement ignored, the saved 300 x 200 is dropped together with the position and
    // the window gets its default size.
    QCOMPARE(viewer.frame().size(), QSize(800, 600));
}

void ViewerSessionTest::savedSizeIsBoundedByTheScreen() {
    prismet::testing::WorkingScratchDir dir;
    writeSettingsWithPlacement({10, 10, 16000000, 16000000});
    test::RunningViewer viewer({}, false);
    // The available geometry leaves out areas such as task bars. Only an upper bound is checked,
    // since the exact size depends on the screen the test runs on.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QVERIFY(viewer.frame().width() <= screen.width());
    QVERIFY(viewer.frame().height() <= screen.height());
}

void ViewerSessionTest::startsWithoutHelp() {
    ViewerOptions options;
    options.help = false;
    test::RunningViewer viewer(options);
    QVERIFY(viewer.started());
    QVERIFY(viewer.frame().isVisible());
    QTRY_COMPARE(viewer.field(0), QStringLiteral("180 180 0"));
}

void ViewerSessionTest::unusableSettingsFileIsNamedAndReplaced() {
    prismet::testing::WorkingScratchDir dir;
    QFile file("prismet.CFG");
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One byte short of the 880 a valid file has, so the length alone makes it unusable.
    file.write(QByteArray(879, 'x'));
    file.close();
    test::MessageBoxLog log;
    // Must be running before the viewer starts: a message box runs its own event loop, and without
    // this timer nobody would close it.
    auto answer = test::answerEveryMessageBox(log);
    {
        test::RunningViewer viewer({}, false);
        QTRY_COMPARE(log.texts.size(), 1);
        QVERIFY2(log.texts[0].contains("prismet.CFG") && log.texts[0].contains("wrong length"),
                 qPrintable(log.texts[0]));
        QCOMPARE(log.icons[0], QMessageBox::Information);
    }
    // No shutdown() was called, so the end of the viewer's scope alone has replaced the file with
    // a full-sized one.
    QCOMPARE(QFileInfo("prismet.CFG").size(), qint64{880});
}

void ViewerSessionTest::shutdownTwiceSavesOnce() {
    prismet::testing::WorkingScratchDir dir;
    ViewerSession session({});
    QVERIFY(session.start());
    session.shutdown();
    // With the file gone, a second save would be visible as a new file.
    QVERIFY(QFile::remove("prismet.CFG"));
    session.shutdown();
    QVERIFY(!QFile::exists("prismet.CFG"));
}

QTEST_MAIN(ViewerSessionTest)
#include "viewer_session_test.moc"

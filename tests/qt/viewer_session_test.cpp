// Start-up and shutdown: the settings file written at the end of a run and
// read at the next start in the user's configuration folder, one an earlier
// version left in the working folder moved there, the window placement it
// restores, the placements it ignores, and a start without the help window.
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <optional>

#include "scene/light.h"
#include "session/config_file.h"
#include "tests/qt/viewer_fixture.h"

using namespace prismet;

namespace {

// Runs whole viewer sessions and checks what passes between them through the settings file. Before
// each test init() points XDG_CONFIG_HOME at a fresh temporary folder, which has to happen before
// a session starts, and settingsFile() names the file expected there. A test seeds that file with
// writeSettings() or lets a first session write it, then starts a session and looks at its records
// and window. The file is saved by shutdown() or when a RunningViewer is destroyed, so several
// tests close an inner scope before they examine it.
constexpr const char* kWorkingFolderFile = "prismet.CFG";

// The settings file of a viewer started with XDG_CONFIG_HOME at `home`.
QString settingsFileIn(const QTemporaryDir& home) {
    // The path is only joined here and nothing is created, so a writer has to make the "prismet"
    // folder itself.
    return home.filePath(QStringLiteral("prismet/prismet.CFG"));
}

// QVERIFY leaves with a bare return, so this helper must return void, and a failure ends the
// helper but not the test that called it.
void writeSettings(const QString& path, const Settings& block) {
    // For the bare working-folder name this is the current directory, where mkpath succeeds
    // because the folder exists.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // The file is the memory image of one Settings block. Const bytes make the call write; the
    // last test passes writable bytes to read the block back.
    QVERIFY(readWriteConfig(path.toStdString(), std::as_bytes(std::span(&block, 1))) == 0);
}

// Starting from the defaults keeps the version bytes valid, so the lamp is the one value that
// tells two files apart.
Settings withLamp(int lamp) {
    Settings block = kDefaultSettings;
    block.lampBrightness = lamp;
    return block;
}

// A file that cannot be opened and an empty one both give an empty array, so whether a file exists
// is checked separately.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class ViewerSessionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void settingsAndPlacementSurviveARun();
    void settingsLeftInTheWorkingFolderMoveOnce_data();
    void settingsLeftInTheWorkingFolderMoveOnce();
    void placementOutsideTheRangeIsIgnored_data();
    void placementOutsideTheRangeIsIgnored();
    void savedSizeIsBoundedByTheScreen();
    void startsWithoutHelp();
    void unusableSettingsFileIsNamedAndReplaced();
    void shutdownTwiceSavesOnce();

private:
    // Writes a valid settings file whose saved placement is `placement`.
    void writeSettingsWithPlacement(const std::array<int, 4>& placement);
    // Dereferences home_, so it may be called only between init() and cleanup().
    QString settingsFile() const { return settingsFileIn(*home_); }

    // Each test's own configuration folder.
    std::optional<QTemporaryDir> home_;
};

// QtTest runs this before each test function and each data row, and skips the function if a check
// in here fails.
void ViewerSessionTest::init() {
    home_.emplace();
    QVERIFY(home_->isValid());
    qputenv("XDG_CONFIG_HOME", home_->path().toLocal8Bit());
}

// Deletes the folder with the settings file in it, so the next data row starts without one. The
// sessions are locals of the tests and are gone by now.
void ViewerSessionTest::cleanup() { home_.reset(); }

void ViewerSessionTest::writeSettingsWithPlacement(const std::array<int, 4>& placement) {
    Settings block = kDefaultSettings;
    // The four numbers are x, y, width and height, in that order.
    std::copy(placement.begin(), placement.end(), block.savedViewState.windowPlacement);
    writeSettings(settingsFile(), block);
}

void ViewerSessionTest::settingsAndPlacementSurviveARun() {
    prismet::testing::WorkingScratchDir dir;
    {
        ViewerSession first({});
        QVERIFY(first.start());
        QCOMPARE(QString::fromStdString(first.settingsPath()), settingsFile());
        // Starting alone must not create the file; it appears with the shutdown below.
        QVERIFY(!QFile::exists(settingsFile()));
        first.frame()->commandAction(317)->trigger();  // Izo
        first.frame()->commandAction(337)->trigger();  // light lower right
        first.frame()->move(150, 120);
        first.frame()->resize(700, 500);
        first.shutdown();
    }
    // A complete settings file has 880 bytes; the test of an unusable file writes one byte less.
    QCOMPARE(QFileInfo(settingsFile()).size(), qint64{880});
    QVERIFY(!QFile::exists(kWorkingFolderFile));  // never written where the viewer was started

    ViewerSession second({});
    QVERIFY(second.start());
    QCOMPARE(second.frame()->pos(), QPoint(150, 120));
    QCOMPARE(second.frame()->size(), QSize(700, 500));
    // These three angles come from the Izo command of the first run. The scroll bars below must
    // follow the first two of them, 240 and 120.
    QCOMPARE(int{second.viewer().scene.angles.turnAngle}, 240);
    QCOMPARE(int{second.viewer().scene.angles.tiltAngle}, 120);
    QCOMPARE(int{second.viewer().scene.angles.rollAngle}, 30);
    QCOMPARE(second.frame()->view()->horizontalBar()->value(), 240);
    QCOMPARE(second.frame()->view()->verticalBar()->value(), 120);
    QCOMPARE(second.viewer().settings.lightPosition, 0x20);       // kept, but
    QCOMPARE(second.viewer().scene.light, lightVectorFor(0x00));  // the light starts upper right
    QCOMPARE(second.viewer().settings.boxFlag, 0);
    second.shutdown();
}

// The limits 0 and 2000 are themselves refused, while the x of 150 in the round trip above is
// accepted.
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
    // An ignored placement still stands in the records, which tells a refused value from a file
    // that was not read.
    QCOMPARE(viewer.scene().view.windowPlacement[0], x);  // the file was read
    QVERIFY(viewer.frame().size() != QSize(300, 200));
    QCOMPARE(viewer.frame().size(), QSize(800, 600));
}

void ViewerSessionTest::savedSizeIsBoundedByTheScreen() {
    prismet::testing::WorkingScratchDir dir;
    // The corner is an ordinary one, so the huge width and height are what the screen has to
    // limit.
    writeSettingsWithPlacement({10, 10, 16000000, 16000000});
    test::RunningViewer viewer({}, false);
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QVERIFY(viewer.frame().width() <= screen.width());
    QVERIFY(viewer.frame().height() <= screen.height());
}

void ViewerSessionTest::startsWithoutHelp() {
    ViewerOptions options;
    options.help = false;
    // This viewer has its own directory, so the fixture names that as the settings folder and the
    // one from init() is not used.
    test::RunningViewer viewer(options);
    QVERIFY(viewer.started());
    QVERIFY(viewer.frame().isVisible());
    QTRY_COMPARE(viewer.field(0), QStringLiteral("180 180 0"));
}

void ViewerSessionTest::unusableSettingsFileIsNamedAndReplaced() {
    prismet::testing::WorkingScratchDir dir;
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).absolutePath()));
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One byte short of the full 880, so the length gives the file away.
    file.write(QByteArray(879, 'x'));
    file.close();
    test::MessageBoxLog log;
    // The timer must run before the viewer starts, because the message box blocks in its own event
    // loop. The log is declared first, since the timer writes to it by reference.
    auto answer = test::answerEveryMessageBox(log);
    {
        test::RunningViewer viewer({}, false);
        QTRY_COMPARE(log.texts.size(), 1);
        QVERIFY2(log.texts[0].contains("prismet.CFG") && log.texts[0].contains("wrong length"),
                 qPrintable(log.texts[0]));
        QCOMPARE(log.icons[0], QMessageBox::Information);
    }
    // Destroying the viewer has replaced the bad file with one of full size.
    QCOMPARE(QFileInfo(settingsFile()).size(), qint64{880});
}

void ViewerSessionTest::shutdownTwiceSavesOnce() {
    prismet::testing::WorkingScratchDir dir;
    ViewerSession session({});
    QVERIFY(session.start());
    session.shutdown();
    // A successful removal proves that the first shutdown saved; a second save would bring the
    // file back.
    QVERIFY(QFile::remove(settingsFile()));
    session.shutdown();
    QVERIFY(!QFile::exists(settingsFile()));
}

void ViewerSessionTest::settingsLeftInTheWorkingFolderMoveOnce_data() {
    QTest::addColumn<int>("workingFolderLamp");  // 0: no file there
    QTest::addColumn<int>("configFolderLamp");   // 0: no file there
    QTest::addColumn<int>("expectedLamp");
    QTest::addColumn<bool>("workingFolderFileStays");
    // Moved means that the value arrives and the old file is gone. In the last row "stays" is
    // false simply because there was no such file.
    QTest::newRow("only in the working folder: moved") << 100 << 0 << 100 << false;
    QTest::newRow("in both: the configuration folder's wins") << 100 << 50 << 50 << true;
    QTest::newRow("only in the configuration folder") << 0 << 50 << 50 << false;
}

void ViewerSessionTest::settingsLeftInTheWorkingFolderMoveOnce() {
    QFETCH(int, workingFolderLamp);
    QFETCH(int, configFolderLamp);
    QFETCH(int, expectedLamp);
    QFETCH(bool, workingFolderFileStays);
    prismet::testing::WorkingScratchDir dir;
    if (workingFolderLamp != 0) writeSettings(kWorkingFolderFile, withLamp(workingFolderLamp));
    if (configFolderLamp != 0) writeSettings(settingsFile(), withLamp(configFolderLamp));
    // Taken before the viewer starts, to compare with the file after the run.
    const QByteArray leftBehind = bytesOf(kWorkingFolderFile);
    {
        test::RunningViewer viewer({}, false);
        QCOMPARE(viewer.records().settings.lampBrightness, expectedLamp);
        QCOMPARE(QFile::exists(kWorkingFolderFile), workingFolderFileStays);
        QVERIFY(QFile::exists(settingsFile()));
        // Changed in memory only; the end of this scope saves it.
        viewer.records().settings.lampBrightness = 77;
    }
    // The next saves go to the configuration folder only; a file left in
    // the working folder is not touched.
    Settings saved{};
    // The default version bytes are handed over for the read, and 0 is the result for success.
    QCOMPARE(readWriteConfig(settingsFile().toStdString(), std::as_writable_bytes(std::span(&saved, 1)),
                             std::as_bytes(std::span(kDefaultSettings.version))),
             0);
    QCOMPARE(saved.lampBrightness, 77);
    if (workingFolderFileStays) {
        QCOMPARE(bytesOf(kWorkingFolderFile), leftBehind);
    } else {
        QVERIFY(!QFile::exists(kWorkingFolderFile));
    }
}

QTEST_MAIN(ViewerSessionTest)
#include "viewer_session_test.moc"

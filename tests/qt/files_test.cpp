// Files in the desktop viewer: drag and drop, File › Recent, reload on
// change and on F5, Save and Copy Picture, and the title with its tooltip.
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "app/menu_table.h"
#include "app/qt/model_reload.h"
#include "app/qt/picture_commands.h"
#include "app/qt/recent_menu.h"
#include "tests/qt/viewer_fixture.h"

using namespace prismet;

// Runs a real viewer against model files and checks what ends up in the scene, the title, the note
// field and File › Recent. A test usually opens its viewer with openViewer() or WatchedPart, then
// drops files, runs menu commands, sends keys or rewrites the file on disk. It waits for the
// viewer to be idle before it reads the outcome, because loading goes on after the call that
// starts it. The tests share the application settings, which are moved to a temporary folder once
// and emptied before each test. Modal boxes and dialogs would stop a test, so timers started
// beforehand answer them.
class FilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test picks these slots by name: initTestCase() runs once before the first test, init()
    // before each test and each data row. A slot ending in _data fills the table for the slot of
    // the same name without the ending.
    void initTestCase();
    void init();
    void dropOpensModelsAndSupports_data();
    void dropOpensModelsAndSupports();
    void refusedDropsOpenNothingAndSayWhy_data();
    void refusedDropsOpenNothingAndSayWhy();
    void recentListSurvivesARunAndDropsAMissingEntry();
    void reloadAfterARewriteInTwoPiecesKeepsTheView_data();
    void reloadAfterARewriteInTwoPiecesKeepsTheView();
    void fileThatStaysUnreadableGetsOneMessage_data();
    void fileThatStaysUnreadableGetsOneMessage();
    void deletedFileKeepsThePictureAndSaysSo();
    void f5ReadsTheFileAgainAndKeepsTheView();
    void browsingAndBrokenFilesLeaveRecentAlone();
    void savePictureEqualsPrismetRender_data();
    void savePictureEqualsPrismetRender();
    void copyPicturePutsTheViewOnTheClipboard();

private:
    // Removed from disk when the test object is destroyed, so the settings file in it lasts for
    // the whole run.
    QTemporaryDir settingsDir_;
};

namespace {

const QString kCube = QStringLiteral(PRISMET_SOURCE_DIR "/examples/cube.stl");
// The facet counts tell which file is in the scene: 9216 means the torus model, 12 the cube.
constexpr int kTorusFacets = 9216;
constexpr int kCubeFacets = 12;

// Keeps the order of the paths, which matters: in a drop of two the model is listed before its
// support.
QList<QUrl> urlsOf(const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    return urls;
}

// Drags `data` over the frame window and drops it, as a file manager would.
void drop(FrameWindow& frame, const QMimeData& data, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The enter event comes first, as in a real drag. QVERIFY returns from the function it stands
    // in, so a refused enter means that the drop is not sent. Both events point to the caller's
    // data, which has to live until sendEvent() returns.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(&frame, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent event(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(&frame, &event);
}

// Stream buffer iterators skip no white space and binary mode translates no line ends, so the
// bytes come back exactly as stored. A file that can't be opened gives an empty string.
std::string readAll(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes have left the
// program when this returns. Pass std::ios::app to add to a file; the default replaces its
// contents.
void writeAll(const QString& path, const std::string& bytes, std::ios::openmode mode = std::ios::trunc) {
    std::ofstream(path.toStdString(), std::ios::binary | mode) << bytes;
}

// A viewer with `files` open and idle.
std::unique_ptr<test::RunningViewer> openViewer(const QStringList& files) {
    // Returns null when the viewer does not become idle in time, so callers check the pointer
    // before they use it.
    ViewerOptions options;
    options.help = false;
    options.files = files;
    auto viewer = std::make_unique<test::RunningViewer>(options);
    if (!test::waitUntilIdle(*viewer)) return nullptr;
    return viewer;
}

// Gives -1 for a slot that holds no solid instead of reading past the end. That lets the QTRY
// checks poll it at a moment when the scene may be empty. Slot 0 is the model, slot 1 the support.
int facetsOf(test::RunningViewer& viewer, int slot) {
    return viewer.scene().solidCount() > slot ? viewer.scene().solidAt(slot)->facetCount : -1;
}

// The sample cube copied to a file of its own and open in a viewer that
// answers and keeps every message box from the start of the test on.
struct WatchedPart {
    // The order of the members matters. The path is made from dir, and destruction runs backwards:
    // first the timer that was given the log, then the log, then the viewer, and the folder with
    // the open file last.
    testing::ScratchDir dir;
    QString path = QString::fromStdString(dir.path("part.stl"));
    std::unique_ptr<test::RunningViewer> viewer;
    test::MessageBoxLog boxes;
    std::unique_ptr<QTimer> answering;

    // Call this once, before using viewer. The log starts after the first load, so the texts in it
    // come from what the test does later. QFile::copy() does not overwrite, so a file already at
    // path makes this fail.
    bool open() {
        if (!QFile::copy(kCube, path)) return false;
        viewer = openViewer({path});
        answering = test::answerEveryMessageBox(boxes);
        return viewer != nullptr;
    }
};

// File › Recent opened over the window, for the README, when
// PRISMET_SCREENSHOT_DIR names a folder (run under Xvfb).
void saveRecentMenuScreenshot(FrameWindow& frame) {
    // Without the variable, or with an empty one, nothing is shown or saved, and the calling test
    // carries on with its checks.
    const QString folder = qEnvironmentVariable("PRISMET_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QTest::qWait(300);
    QMenu* file = frame.commandAction(kCmdFileMenu)->menu();
    QAction* recentAction = frame.commandAction(kCmdRecentMenu);
    file->popup(
        frame.menuBar()->mapToGlobal(frame.menuBar()->actionGeometry(file->menuAction()).bottomLeft()));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    file->setActiveAction(recentAction);
    recentAction->menu()->popup(file->mapToGlobal(file->actionGeometry(recentAction).topRight()));
    QVERIFY(QTest::qWaitForWindowExposed(recentAction->menu()));
    QTest::qWait(300);
    const QRect area = frame.frameGeometry();
    // Popup menus are windows of their own and would be missing from a picture of the frame
    // widget. Window 0 stands for the whole screen, which is then cut to the frame's rectangle.
    QVERIFY(frame.screen()
                ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                .save(QDir(folder).filePath(QStringLiteral("recent_menu.png"))));
    // The submenu closes before its parent, so no open popup is left to catch the input of the
    // steps that follow.
    recentAction->menu()->close();
    file->close();
}

}  // namespace

void FilesTest::initTestCase() {
    // The recent list and the framing go to a settings file of this run only.
    QVERIFY(settingsDir_.isValid());
    // A QSettings object made earlier would keep its old path, so this has to run before a test
    // creates one.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
}

// Without this a recent entry or framing choice stored by one test would show up in the next. It
// relies on initTestCase() having moved the settings, or it would empty the user's own.
void FilesTest::init() { QSettings().clear(); }

// The values of a row follow the order of the columns. "solids" is the number in the scene after
// the drop, not the number dropped.
void FilesTest::dropOpensModelsAndSupports_data() {
    QTest::addColumn<QStringList>("openFirst");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("solids");
    QTest::addColumn<QString>("title");
    QTest::newRow("one model") << QStringList{} << QStringList{test::kModel} << false << 1
                               << "Prismet - torus.stl";
    QTest::newRow("model and support")
        << QStringList{} << QStringList{test::kModel, test::kSupport} << false << 2 << "Prismet - torus.stl";
    // Two solids are open and one cube is dropped, and one solid is expected: the old support has
    // to go along with the old model.
    QTest::newRow("one replaces the open model") << QStringList{test::kModel, test::kSupport}
                                                 << QStringList{kCube} << false << 1 << "Prismet - cube.stl";
    // With Ctrl the dropped file joins the open model, 1 + 1 = 2 solids, and the title still names
    // the model.
    QTest::newRow("ctrl adds a support")
        << QStringList{test::kModel} << QStringList{test::kSupport} << true << 2 << "Prismet - torus.stl";
}

void FilesTest::dropOpensModelsAndSupports() {
    QFETCH(QStringList, openFirst);
    QFETCH(QStringList, dropped);
    QFETCH(bool, ctrl);
    QFETCH(int, solids);
    QFETCH(QString, title);
    auto viewer = openViewer(openFirst);
    QVERIFY(viewer);
    QMimeData data;
    data.setUrls(urlsOf(dropped));
    drop(viewer->frame(), data, ctrl ? Qt::ControlModifier : Qt::NoModifier);
    QVERIFY(test::waitUntilIdle(*viewer));
    QCOMPARE(viewer->scene().solidCount(), solids);
    QCOMPARE(viewer->frame().windowTitle(), title);
    // With Ctrl the dropped file is the support, so the model is still the one opened first.
    // Otherwise it is the first file dropped.
    const QString model = QFileInfo(ctrl ? openFirst.constFirst() : dropped.constFirst()).absoluteFilePath();
    QCOMPARE(viewer->view().toolTip(), model);
    // The watched files use the same slots as the scene, so the support is expected at index 1.
    if (solids == 2)
        QCOMPARE(viewer->frame().modelReload()->watched().value(1),
                 QFileInfo(test::kSupport).absoluteFilePath());
}

// A row gives either files or text, and the other stays empty. "said" need only be part of the
// note, so the wording around it may change.
void FilesTest::refusedDropsOpenNothingAndSayWhy_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QString>("said");
    const QString examples = QStringLiteral(PRISMET_SOURCE_DIR "/examples");
    QTest::newRow("folder") << QStringList{examples} << QString() << false << "examples is a folder";
    QTest::newRow("text") << QStringList{} << "solid a" << false << "A text was dropped";
    // Neither file can be opened, and the text looked for names the first one dropped.
    QTest::newRow("unsupported files")
        << QStringList{examples + "/make_examples.cpp", QStringLiteral(PRISMET_SOURCE_DIR "/README.md")}
        << QString() << false << "make_examples.cpp is not an STL, OBJ or 3MF file";
    QTest::newRow("three models") << QStringList{test::kModel, test::kSupport, kCube} << QString() << false
                                  << "Drop one model, or a model and its support";
    // Ctrl is what makes the file a support here. Dropped without it, a single file is taken as a
    // model.
    QTest::newRow("support without a model")
        << QStringList{test::kSupport} << QString() << true << "Open a model before adding torus_support.stl";
}

void FilesTest::refusedDropsOpenNothingAndSayWhy() {
    QFETCH(QStringList, files);
    QFETCH(QString, text);
    QFETCH(bool, ctrl);
    QFETCH(QString, said);
    auto viewer = openViewer({});
    QVERIFY(viewer);
    QMimeData data;
    if (!files.isEmpty()) data.setUrls(urlsOf(files));
    if (!text.isEmpty()) data.setText(text);
    // drop() also checks that the drag is accepted. Even these drags must be, since otherwise the
    // drop would not arrive and the window could not say why it refuses.
    drop(viewer->frame(), data, ctrl ? Qt::ControlModifier : Qt::NoModifier);
    // There is no wait before these checks: the refusal has to be settled inside the drop event,
    // with no load started or queued.
    QVERIFY(!viewer->frame().loadPending());
    QVERIFY(!viewer->session().loader().busy());
    QCOMPARE(viewer->scene().solidCount(), 0);
    QCOMPARE(viewer->frame().windowTitle(), QStringLiteral("Prismet"));
    QVERIFY2(viewer->frame().fileNoteField()->text().contains(said),
             qPrintable(viewer->frame().fileNoteField()->text()));
}

void FilesTest::recentListSurvivesARunAndDropsAMissingEntry() {
    const testing::ScratchDir dir;
    const QString model = QString::fromStdString(dir.path("a.stl"));
    const QString other = QString::fromStdString(dir.path("b.stl"));
    QVERIFY(QFile::copy(test::kModel, model));
    QVERIFY(QFile::copy(kCube, other));
    {
        // The first viewer lives in this block only, so the second one can know the list just from
        // the settings.
        auto viewer = openViewer({model, test::kSupport});
        QVERIFY(viewer);
        // Opened after the model, so this file must come first in the list: the newest entry
        // leads.
        viewer->frame().openFiles({other});
        QVERIFY(test::waitUntilIdle(*viewer));
        viewer->shutdown();
    }
    auto viewer = openViewer({});
    QVERIFY(viewer);
    RecentMenu* recent = viewer->frame().recentMenu();
    const QString support = QFileInfo(test::kSupport).absoluteFilePath();
    // An entry pairs a model with its support, both as absolute paths, and has an empty string
    // where there was no support.
    QCOMPARE(recent->entries(),
             (RecentModels{{other.toStdString(), ""}, {model.toStdString(), support.toStdString()}}));
    const QList<QAction*> actions = recent->entryActions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QStringLiteral("&1 b.stl"));
    QCOMPARE(actions[1]->text(), QStringLiteral("&2 a.stl with torus_support.stl"));
    QVERIFY(viewer->frame().commandAction(kCmdClearRecent)->isEnabled());
    saveRecentMenuScreenshot(viewer->frame());

    // The entry is still in the menu when its file goes. Choosing it has to leave the scene empty,
    // say so in the note and take just that entry off the list.
    QVERIFY(QFile::remove(other));
    actions[0]->trigger();
    QCOMPARE(viewer->scene().solidCount(), 0);
    QVERIFY(viewer->frame().fileNoteField()->text().contains("is no longer there"));
    QCOMPARE(recent->entries(), (RecentModels{{model.toStdString(), support.toStdString()}}));

    // The actions are fetched again because the list has changed: the entry that was second is now
    // first.
    recent->entryActions().constFirst()->trigger();
    QVERIFY(test::waitUntilIdle(*viewer));
    QCOMPARE(viewer->scene().solidCount(), 2);
    QCOMPARE(facetsOf(*viewer, 0), kTorusFacets);

    viewer->frame().runMenuCommand(kCmdClearRecent);
    QVERIFY(recent->entries().empty());
    QVERIFY(recent->entryActions().isEmpty());
    QVERIFY(!viewer->frame().commandAction(kCmdClearRecent)->isEnabled());
    // Looks at the stored value as well, since a list cleared only in the menu would come back in
    // the next run.
    QVERIFY(QSettings().value(kRecentModelsKey).toStringList().isEmpty());
}

void FilesTest::reloadAfterARewriteInTwoPiecesKeepsTheView_data() {
    QTest::addColumn<int>("pause");
    // Within the settle time, and long enough for a read of the first half.
    QTest::newRow("short pause") << 200;
    QTest::newRow("pause past the settle time") << kReloadSettleMilliseconds + 300;
}

// Opens the cube, overwrites it with the torus in two writes, and expects the new facets with the
// old view and no message box.
void FilesTest::reloadAfterARewriteInTwoPiecesKeepsTheView() {
    QFETCH(int, pause);
    WatchedPart part;
    QVERIFY(part.open());
    const QString& path = part.path;
    auto& viewer = part.viewer;
    FrameWindow& frame = viewer->frame();
    // These move the zoom and both angles off their starting values. If they stayed there, a
    // reload that reset the view would go unnoticed.
    frame.runMenuCommand(kCmdZoomIn);
    frame.runMenuCommand(kCmdTurnRight);
    frame.runMenuCommand(kCmdTiltDown);
    QVERIFY(test::waitUntilIdle(*viewer));
    // The values are copied, not referenced, because the scene they come from changes with the
    // reload.
    const float zoom = viewer->scene().view.zoomFactor;
    const Vec3f pan = viewer->scene().view.sceneBounds.panOffset;
    const ViewAngles angles = viewer->scene().angles;
    const CentreFit fit = viewer->scene().framing.fit;

    const std::string torus = readAll(test::kModel);
    // The first half on its own is a torus cut off at about half its facets. Even if it is read
    // during the pause, no message may appear, because the rest follows. A file that stays cut
    // does bring one, as fileThatStaysUnreadableGetsOneMessage() checks.
    writeAll(path, torus.substr(0, torus.size() / 2));
    QTest::qWait(pause);
    writeAll(path, torus.substr(torus.size() / 2), std::ios::app);
    // Polls with the event loop running, so that the change can be noticed. Waiting for idle alone
    // could end before the reload has begun.
    QTRY_COMPARE_WITH_TIMEOUT(facetsOf(*viewer, 0), kTorusFacets, 5000);
    QVERIFY(test::waitUntilIdle(*viewer));
    QCOMPARE(part.boxes.texts, QStringList{});
    QCOMPARE(viewer->scene().view.zoomFactor, zoom);
    QVERIFY(viewer->scene().view.sceneBounds.panOffset == pan);
    QCOMPARE(viewer->scene().angles.turnAngle, angles.turnAngle);
    QCOMPARE(viewer->scene().angles.tiltAngle, angles.tiltAngle);
    QCOMPARE(viewer->scene().framing.fit.measured, fit.measured);
    QVERIFY(frame.fileNoteField()->text().contains("part.stl changed on disk"));
    QCOMPARE(frame.windowTitle(), QStringLiteral("Prismet - part.stl"));

    // A replacement by rename is seen as well.
    const QString fresh = QString::fromStdString(part.dir.path("part.tmp"));
    QVERIFY(QFile::copy(kCube, fresh));
    // std::rename() replaces an existing file on POSIX systems, which QFile::rename() refuses to
    // do. The path then leads to a different file from the one opened before.
    QVERIFY(std::rename(fresh.toLocal8Bit().constData(), path.toLocal8Bit().constData()) == 0);
    QTRY_COMPARE_WITH_TIMEOUT(facetsOf(*viewer, 0), kCubeFacets, 5000);
    QVERIFY(test::waitUntilIdle(*viewer));
    QCOMPARE(part.boxes.texts, QStringList{});
}

// A binary STL has 84 bytes before its facets and 50 for each one, so 84 + 50 * 3070 = 153584
// bytes end exactly after facet 3070. With 40 bytes not even the header is whole, and the 12
// facets of the cube have to remain.
void FilesTest::fileThatStaysUnreadableGetsOneMessage_data() {
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("facets");
    // Cut among the facets, the file reads as a partial model: loaded, with
    // the load's one note. Cut in the header, it is refused: the picture stays.
    QTest::newRow("cut among the facets") << 84 + 50 * 3070 << 3070;
    QTest::newRow("cut in the header") << 40 << kCubeFacets;
}

void FilesTest::fileThatStaysUnreadableGetsOneMessage() {
    QFETCH(int, kept);
    QFETCH(int, facets);
    WatchedPart part;
    QVERIFY(part.open());
    writeAll(part.path, readAll(test::kModel).substr(0, static_cast<std::size_t>(kept)));
    QTRY_COMPARE_WITH_TIMEOUT(part.boxes.texts.size(), 1, 5000);
    // The first message has arrived by now. Four more settle times give a second one the chance to
    // appear before the count is checked again.
    QTest::qWait(4 * kReloadSettleMilliseconds);
    QVERIFY(test::waitUntilIdle(*part.viewer));
    QCOMPARE(part.boxes.texts.size(), 1);
    QCOMPARE(facetsOf(*part.viewer, 0), facets);
}

// The loss is told in the note field and not in a message box, and the solid already loaded stays
// in the scene.
void FilesTest::deletedFileKeepsThePictureAndSaysSo() {
    WatchedPart part;
    QVERIFY(part.open());
    const QString& path = part.path;
    auto& viewer = part.viewer;
    QVERIFY(QFile::remove(path));
    QTRY_VERIFY_WITH_TIMEOUT(viewer->frame().fileNoteField()->text().contains("part.stl was deleted"), 5000);
    QCOMPARE(facetsOf(*viewer, 0), kCubeFacets);
    QVERIFY(!viewer->frame().loadPending());
    QCOMPARE(part.boxes.texts, QStringList{});
    // Written again later, it is read again.
    QVERIFY(QFile::copy(test::kModel, path));
    // The path must still be watched after the deletion, since nothing here asks the viewer to
    // open it again.
    QTRY_COMPARE_WITH_TIMEOUT(facetsOf(*viewer, 0), kTorusFacets, 5000);
}

void FilesTest::f5ReadsTheFileAgainAndKeepsTheView() {
    WatchedPart part;
    QVERIFY(part.open());
    FrameWindow& frame = part.viewer->frame();
    frame.runMenuCommand(kCmdZoomIn);
    QVERIFY(test::waitUntilIdle(*part.viewer));
    const float zoom = part.viewer->scene().view.zoomFactor;
    QCOMPARE(part.viewer->scene().solidAt(0)->boundsMax[0], 10.0f);
    // A cube twice the size in a file of the same size and time: the watcher
    // sees nothing to reload, so only F5 reads it.
    const auto time = std::filesystem::last_write_time(part.path.toStdString());
    std::string bytes = readAll(part.path);
    // Changes each "10" to "20" in place, so the length stays the same. The search goes on from
    // the same position, which now reads "20" and no longer matches, so the loop moves forward and
    // ends.
    for (std::size_t at = bytes.find("10"); at != std::string::npos; at = bytes.find("10", at))
        bytes[at] = '2';
    writeAll(part.path, bytes);
    // Has to come after the write, which sets a new time of its own.
    std::filesystem::last_write_time(part.path.toStdString(), time);
    // The old bound of 10 after two settle times shows that no reload took place, so the 20
    // further down can only come from F5.
    QTest::qWait(2 * kReloadSettleMilliseconds);
    QCOMPARE(part.viewer->scene().solidAt(0)->boundsMax[0], 10.0f);

    frame.activateWindow();
    // Key shortcuts work only in the active window, so the key is sent once activation is
    // confirmed.
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, Qt::Key_F5);
    QVERIFY(test::waitUntilIdle(*part.viewer));
    QCOMPARE(part.viewer->scene().solidAt(0)->boundsMax[0], 20.0f);
    QCOMPARE(part.viewer->scene().view.zoomFactor, zoom);
    // The wording differs from the "changed on disk" note of an automatic reload, so it also tells
    // which of the two ran.
    QCOMPARE(frame.fileNoteField()->text(), QStringLiteral("part.stl was read again"));
    QCOMPARE(part.boxes.texts, QStringList{});
}

void FilesTest::browsingAndBrokenFilesLeaveRecentAlone() {
    const testing::ScratchDir dir;
    const QString a = QString::fromStdString(dir.path("a.stl"));
    QVERIFY(QFile::copy(kCube, a));
    QVERIFY(QFile::copy(kCube, QString::fromStdString(dir.path("b.stl"))));
    // The text stops inside its first facet, so there is no complete facet to load.
    const QString broken = QString::fromStdString(dir.write("c.stl", "solid c\nfacet normal"));
    auto viewer = openViewer({a});
    QVERIFY(viewer);
    test::MessageBoxLog boxes;
    // Has to run before c.stl is reached, since its error box would otherwise stay open with
    // nobody to close it.
    auto answering = test::answerEveryMessageBox(boxes);
    FrameWindow& frame = viewer->frame();
    const RecentModels opened{{a.toStdString(), ""}};
    QCOMPARE(frame.recentMenu()->entries(), opened);

    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    // Page Down goes to the next file of the folder, from a.stl to b.stl here and to c.stl further
    // down.
    QTest::keyClick(&frame, Qt::Key_PageDown);
    QVERIFY(test::waitUntilIdle(*viewer));
    QCOMPARE(frame.windowTitle(), QStringLiteral("Prismet - b.stl"));
    QTest::keyClick(&frame, Qt::Key_F5);  // a reload keeps a passed file off the list too
    QVERIFY(test::waitUntilIdle(*viewer));
    QCOMPARE(facetsOf(*viewer, 0), kCubeFacets);
    QCOMPARE(frame.recentMenu()->entries(), opened);

    QTest::keyClick(&frame, Qt::Key_PageDown);
    QVERIFY(test::waitUntilIdle(*viewer));
    // c.stl did not load, and the view shows no file: nor does the title.
    QCOMPARE(frame.windowTitle(), QStringLiteral("Prismet"));
    QCOMPARE(boxes.texts.size(), 1);
    frame.openFiles({broken});  // opened by the user, but broken
    QVERIFY(test::waitUntilIdle(*viewer));
    QCOMPARE(boxes.texts.size(), 2);
    QCOMPARE(frame.recentMenu()->entries(), opened);
}

// The "commands" run in order before the picture is saved. Command 315 is the standard Left view.
void FilesTest::savePictureEqualsPrismetRender_data() {
    QTest::addColumn<bool>("centre");
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QString>("size");
    QTest::newRow("origin framing, turned") << false << QList<int>{kCmdTurnRight, kCmdTiltUp} << "320x240";
    // Centre framing keeps the fit of the direction it was last asked for;
    // a standard view asks for one, as prismet-render fits its direction.
    QTest::newRow("centre framing, left view") << true << QList<int>{315} << "241x317";
}

void FilesTest::savePictureEqualsPrismetRender() {
    QFETCH(bool, centre);
    QFETCH(QList<int>, commands);
    QFETCH(QString, size);
    auto viewer = openViewer({test::kModel, test::kSupport});
    QVERIFY(viewer);
    FrameWindow& frame = viewer->frame();
    // The command is a toggle and the viewer starts in origin framing, so running it once gives
    // centre. It goes before the view commands so that the standard view is fitted in centre
    // framing.
    if (centre) frame.runMenuCommand(kCmdOriginFraming);
    for (const int command : commands) frame.runMenuCommand(command);
    QVERIFY(test::waitUntilIdle(*viewer));
    // Read after the commands have taken effect, since prismet-render is given these same angles.
    const ViewAngles angles = viewer->scene().angles;

    const testing::ScratchDir dir;
    const QString saved = QString::fromStdString(dir.path("view"));  // ".png" is added
    QString complaint;
    // A size that is no size is explained, then asked for again.
    QStringList answers{"320 by 240", size};
    const auto sizing = std::make_unique<QTimer>();
    // The save command does not return until its dialogs are closed. This timer keeps firing
    // inside their event loops and answers whichever dialog is on top: the size question, a
    // message box or the file dialog.
    connect(sizing.get(), &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Takes the answers one after the other. When both are used up, a further size question is
        // left unanswered.
        if (auto* input = qobject_cast<QInputDialog*>(modal); input != nullptr && !answers.isEmpty()) {
            input->setTextValue(answers.takeFirst());
            input->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            complaint += box->text();
            box->accept();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            // Typed as a user types it: selectFile() may still be on its way
            // through the dialog's folder model when accept() comes.
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // Nothing is accepted without the name field; the next tick, 10 ms later, tries again.
            if (name == nullptr) return;
            name->setText(saved);
            // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call
            // is virtual, so the file dialog's version still runs.
            static_cast<QDialog*>(files)->accept();  // QFileDialog's own accept checks the name
        }
    });
    sizing->start(10);
    frame.runMenuCommand(kCmdSavePicture);
    QVERIFY2(complaint.contains("'320 by 240' is not a size"), qPrintable(complaint));
    const QImage picture(saved + ".png");
    QVERIFY2(!picture.isNull(), qPrintable(complaint + " / " + frame.fileNoteField()->text()));

    const QStringList sides = size.split('x');
    const QString rendered = QString::fromStdString(dir.path("render.png"));
    QProcess render;
    // The pictures can match only if each option agrees with what the viewer uses for saving,
    // including the antialias value of 4.
    render.start(
        QStringLiteral(PRISMET_RENDER_EXE),
        {test::kModel, test::kSupport, "-o", rendered, "--size", size, "--antialias", "4", "--framing",
         centre ? "centre" : "origin", "--angles",
         QStringLiteral("%1,%2,%3").arg(angles.turnAngle).arg(angles.tiltAngle).arg(angles.rollAngle)});
    QVERIFY(render.waitForFinished(30000));
    QCOMPARE(render.exitCode(), 0);
    const QImage expected(rendered);
    QCOMPARE(picture.size(), QSize(sides[0].toInt(), sides[1].toInt()));
    // Both are brought to RGB888 so that only the colours count, not the pixel layout each file
    // was read into.
    QCOMPARE(picture.convertToFormat(QImage::Format_RGB888), expected.convertToFormat(QImage::Format_RGB888));
    QVERIFY(frame.fileNoteField()->text().contains("Picture saved as"));
}

// The image is read right after the command without a wait, so the command has to fill the
// clipboard before it returns.
void FilesTest::copyPicturePutsTheViewOnTheClipboard() {
    auto viewer = openViewer({test::kModel});
    QVERIFY(viewer);
    viewer->frame().runMenuCommand(kCmdCopyPicture);
    const QImage copied = QGuiApplication::clipboard()->image();
    const auto [width, height] = viewer->frame().viewSize();
    QCOMPARE(copied.size(), QSize(width, height));
    QString error;
    const QImage expected = renderPicture(viewer->scene(), QSize(width, height), &error);
    QCOMPARE(copied.size(), expected.size());
    QCOMPARE(copied.format(), expected.format());
    // Images of different formats never compare equal, so this also requires renderPicture() to
    // return RGB888.
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB888), expected);
}

// Supplies main() with a QApplication. The .moc file is included below because a class with
// Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(FilesTest)
#include "files_test.moc"

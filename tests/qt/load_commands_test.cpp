// The load commands through the real file dialog and load thread: Read
// Support's rules, the title, the status texts while a load waits for a pass,
// a failed file, quitting while a load's message box is open, and a quiet
// standard output.
#include <fcntl.h>
#include <unistd.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>
#include <cstdio>

#include "app/menu_table.h"
#include "session/load_thread.h"
#include "tests/qt/viewer_fixture.h"
#include "tests/qt/widget_screenshot.h"

using namespace prismet;

namespace {

// Picks `path` in the next file dialog; `seen` receives the dialog's title,
// filters and directory.
struct DialogSeen {
    bool shown = false;
    bool accepted = true;
    QString title;
    QStringList filters;
    QString directory;
};
std::unique_ptr<QTimer> chooseInFileDialog(const QString& path, DialogSeen& seen) {
    return test::whenModal<QFileDialog>([path, &seen](QFileDialog* dialog) {
        seen = {true, true, dialog->windowTitle(), dialog->nameFilters(), dialog->directory().absolutePath()};
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed as the user would: the dialog's file list fills in later.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name != nullptr) name->setText(path);
        static_cast<QDialog*>(dialog)->accept();
        if (dialog->isVisible()) {  // the choice was refused: do not hang
            seen.accepted = false;
            dialog->reject();
        }
    });
}

// Runs a load command through the file dialog and waits for its end.
void loadThroughDialog(test::RunningViewer& viewer, int command, const QString& path) {
    DialogSeen seen;
    auto picker = chooseInFileDialog(path, seen);
    QSignalSpy done(&viewer.frame(), &FrameWindow::loadDone);
    viewer.frame().commandAction(command)->trigger();
    QVERIFY(seen.shown);
    QVERIFY(seen.accepted);
    QVERIFY(done.wait(5000));
}

// Qt's messages as the viewer leaves them, on standard error: QtTest's own
// handler would log them to standard output.
void messageToStderr(QtMsgType, const QMessageLogContext&, const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// Sends whatever the process writes to standard output into `path` until
// restore() or the end of the scope.
class StdoutCapture {
public:
    explicit StdoutCapture(const QString& path) : previousHandler_(qInstallMessageHandler(messageToStderr)) {
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        const int file = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_TRUNC);
        if (file >= 0) {
            ::dup2(file, STDOUT_FILENO);
            ::close(file);
        }
    }
    ~StdoutCapture() { restore(); }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    void restore() {
        if (saved_ < 0) return;
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
        saved_ = -1;
        qInstallMessageHandler(previousHandler_);
    }

private:
    QtMessageHandler previousHandler_;
    int saved_ = -1;
};

}  // namespace

class LoadCommandsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fileDialogHasTitleAndFilters();
    void readSupportWithoutModelShowsNoDialog();
    void readStlSetsTitleAndLoads();
    void readSupportAddsThenReplaces();
    void otherLoadsAreIgnoredWhileALoadRuns();
    void commandLineOpensModelAndSupport();
    void failedFileShowsOneBoxNamingTheFile();
    void brokenSupportIsNamedOverTheModel();
    void quittingWhileALoadsBoxIsOpenDoesNotHang();
    void aRunWritesNothingToStandardOutput();
};

void LoadCommandsTest::fileDialogHasTitleAndFilters() {
    test::RunningViewer viewer;
    DialogSeen seen;
    auto picker = chooseInFileDialog({}, seen);
    viewer.frame().commandAction(kCmdReadStl)->trigger();
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QStringLiteral("Select Model File"));
    QCOMPARE(seen.filters,
             (QStringList{"Models (*.stl *.STL *.obj *.OBJ *.3mf *.3MF)", "STL files (*.stl *.STL)",
                          "OBJ files (*.obj *.OBJ)", "3MF packages (*.3mf *.3MF)", "All files (*)"}));
    QCOMPARE(viewer.scene().solidCount(), 0);  // cancelled: nothing changes
    QCOMPARE(viewer.frame().windowTitle(), QStringLiteral("Prismet"));
}

void LoadCommandsTest::readSupportWithoutModelShowsNoDialog() {
    test::RunningViewer viewer;
    DialogSeen seen;
    auto picker = chooseInFileDialog({}, seen);
    viewer.frame().commandAction(kCmdReadSupport)->trigger();
    QTest::qWait(50);
    QVERIFY(!seen.shown);
    QCOMPARE(viewer.scene().solidCount(), 0);
}

void LoadCommandsTest::readStlSetsTitleAndLoads() {
    test::RunningViewer viewer;
    loadThroughDialog(viewer, kCmdReadStl, test::kModel);
    QCOMPARE(viewer.frame().windowTitle(), QStringLiteral("Prismet - torus.stl"));
    QCOMPARE(viewer.view().toolTip(), test::kModel);  // the full path
    QCOMPARE(viewer.scene().solidCount(), 1);
    // The next dialog opens where the last file was.
    DialogSeen seen;
    auto picker = chooseInFileDialog({}, seen);
    viewer.frame().commandAction(kCmdReadStl)->trigger();
    QCOMPARE(seen.directory, QFileInfo(test::kModel).absolutePath());
    QCOMPARE(viewer.scene().solidCount(), 1);
}

void LoadCommandsTest::readSupportAddsThenReplaces() {
    test::RunningViewer viewer;
    loadThroughDialog(viewer, kCmdReadStl, test::kModel);
    loadThroughDialog(viewer, kCmdReadSupport, test::kSupport);
    QCOMPARE(viewer.scene().solidCount(), 2);
    QCOMPARE(viewer.scene().table.entries[1].renderVariant, 2);
    loadThroughDialog(viewer, kCmdReadSupport, test::kSupport);
    QCOMPARE(viewer.scene().solidCount(), 2);
    QCOMPARE(viewer.frame().windowTitle(), QStringLiteral("Prismet - torus.stl"));
    loadThroughDialog(viewer, kCmdReadStl, test::kModel);
    QCOMPARE(viewer.scene().solidCount(), 1);
}

void LoadCommandsTest::otherLoadsAreIgnoredWhileALoadRuns() {
    test::RunningViewer viewer;
    QVERIFY(test::waitUntilIdle(viewer));
    QSignalSpy done(&viewer.frame(), &FrameWindow::loadDone);
    DialogSeen seen;
    auto picker = chooseInFileDialog(test::kModel, seen);
    bool busyWhileOpen = false;
    // The failed load has handed its empty Solid over and waits for its box:
    // it is still busy, so neither load command opens the file dialog, and
    // frames go on meanwhile.
    auto answer = test::answerMessageBox(QMessageBox::Ok, [&](QMessageBox*) {
        busyWhileOpen = viewer.session().loader().busy();
        viewer.frame().commandAction(kCmdReadStl)->trigger();
        viewer.frame().commandAction(kCmdReadSupport)->trigger();
    });
    viewer.frame().openFiles({QStringLiteral("missing.stl")});
    QVERIFY(done.wait(5000));
    QVERIFY(busyWhileOpen);
    QVERIFY(!seen.shown);
    QCOMPARE(viewer.scene().solidCount(), 1);  // a failed load still takes its slot
    const QRegularExpression timing(QStringLiteral("^\\d+\\.\\d{3} \\d+\\.\\dK tps$"));
    QTRY_VERIFY(timing.match(viewer.field(1)).hasMatch());
    QTRY_COMPARE(viewer.field(0), QStringLiteral("180 180 0"));
}

void LoadCommandsTest::commandLineOpensModelAndSupport() {
    ViewerOptions options;
    options.files = {test::kModel, test::kSupport};
    test::RunningViewer viewer(options);
    QVERIFY(test::waitUntilIdle(viewer));
    QCOMPARE(viewer.scene().solidCount(), 2);
    QCOMPARE(viewer.scene().table.entries[1].renderVariant, 2);
    QCOMPARE(viewer.frame().windowTitle(), QStringLiteral("Prismet - torus.stl"));
}

// After a model, a file that does not exist: one box centred on the window
// names the file and the cause in words, the path and code in its detail;
// the title stops naming the discarded model and names no file.
void LoadCommandsTest::failedFileShowsOneBoxNamingTheFile() {
    test::RunningViewer viewer;
    QSignalSpy done(&viewer.frame(), &FrameWindow::loadDone);
    viewer.frame().openFiles({test::kModel});
    QVERIFY(done.wait(5000));
    QCOMPARE(viewer.frame().windowTitle(), QStringLiteral("Prismet - torus.stl"));

    test::MessageBoxLog log;
    auto answer = test::answerEveryMessageBox(log);
    const QString missing = QDir::current().absoluteFilePath(QStringLiteral("missing.stl"));
    viewer.frame().openFiles({missing});
    QVERIFY(done.wait(5000));
    QCOMPARE(log.texts, QStringList{QStringLiteral("Cannot read missing.stl: the file does not exist")});
    QCOMPARE(log.details, QStringList{QStringLiteral("Error #32769  ") + missing +
                                      QStringLiteral(": the file does not exist")});
    QCOMPARE(log.icons.back(), QMessageBox::Critical);
    QCOMPARE(log.captions.last(), QStringLiteral("Prismet"));
    QCOMPARE(log.parents.back(), &viewer.frame());
    const QPoint offCentre = log.frames.back().center() - viewer.frame().frameGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
    QVERIFY(!viewer.session().loader().busy());
    QCOMPARE(viewer.scene().solidAt(0)->facetCount, 0);  // the view shows nothing
    QCOMPARE(viewer.frame().windowTitle(), QStringLiteral("Prismet"));
    QCOMPARE(viewer.view().toolTip(), QString());
}

// A support that cannot be read leaves the model and its title; the box,
// over the window, says which file and which line.
void LoadCommandsTest::brokenSupportIsNamedOverTheModel() {
    test::RunningViewer viewer;
    QSignalSpy done(&viewer.frame(), &FrameWindow::loadDone);
    viewer.frame().openFiles({test::kModel});
    QVERIFY(done.wait(5000));
    QTemporaryDir folder;
    const QString support = folder.filePath(QStringLiteral("torus_support.stl"));
    QFile file(support);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("solid support\nfacet normal 0 0 1\nouter loop\nvertex 1 2\nendloop\nendfacet\nendsolid\n");
    file.close();
    QString text;
    QString detail;
    QWidget* parent = nullptr;
    auto answer = test::answerMessageBox(QMessageBox::Ok, [&](QMessageBox* box) {
        text = box->text();
        detail = box->detailedText();
        parent = box->parentWidget();
        test::saveScreenshotWithBox(viewer.frame(), *box, QStringLiteral("message_box.png"));
    });
    QVERIFY(openModelFile(viewer.records(), kCmdReadSupport, support.toStdString(), viewer.frame()));
    QVERIFY(done.wait(5000));
    QCOMPARE(text, QStringLiteral("Cannot read torus_support.stl: line 4: a vertex needs three numbers"));
    QVERIFY2(detail.startsWith(QStringLiteral("Error #32768  Error in file ") + support), qPrintable(detail));
    QCOMPARE(parent, &viewer.frame());
    QCOMPARE(viewer.frame().windowTitle(), QStringLiteral("Prismet - torus.stl"));
    QVERIFY(viewer.scene().solidAt(0)->facetCount > 0);
}

void LoadCommandsTest::quittingWhileALoadsBoxIsOpenDoesNotHang() {
    test::RunningViewer viewer;
    bool shutDown = false;
    auto quit = test::answerMessageBox(QMessageBox::Ok, [&](QMessageBox*) {
        // The load thread waits for this box; shutdown must not wait for it.
        viewer.shutdown();
        shutDown = true;
    });
    viewer.frame().openFiles({QStringLiteral("missing.stl")});
    QTRY_VERIFY_WITH_TIMEOUT(shutDown, 10000);
    QVERIFY(QFile::exists(QStringLiteral("prismet.CFG")));
}

void LoadCommandsTest::aRunWritesNothingToStandardOutput() {
    QTemporaryFile out;
    QVERIFY(out.open());
    bool idle = false;
    int solids = 0;
    {
        StdoutCapture capture(out.fileName());
        ViewerOptions options;
        options.files = {test::kModel, test::kSupport};
        test::RunningViewer viewer(options);  // the start builds the normal table
        idle = test::waitUntilIdle(viewer);
        solids = viewer.scene().solidCount();
        viewer.shutdown();
    }
    QVERIFY(idle);
    QCOMPARE(solids, 2);
    QCOMPARE(out.readAll(), QByteArray());
}

QTEST_MAIN(LoadCommandsTest)
#include "load_commands_test.moc"

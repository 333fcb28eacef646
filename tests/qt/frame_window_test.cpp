// The frame window: its menu, what each menu command does to the shared state
// and the scroll bars, the title, the quit question and Ctrl+Q.
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QtTest>

#include "app/menu_table.h"
#include "scene/framing.h"
#include "scene/light.h"
#include "scene/standard_views.h"
#include "tests/qt/viewer_fixture.h"

using namespace prismet;

// Triggers menu actions and keys on a live frame window and compares the shared scene, the
// settings record, the scroll bars and the title with the tables the menu is built from. Each test
// body makes its own RunningViewer, so scene changes do not carry over. Commands that open a modal
// dialog return only once it is closed. The answering helper is therefore set up before the
// command and held in a variable until the test has finished with it.
class FrameWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuBarHasItsMenusWithMnemonics();
    void everyCommandHasAnActionWithItsText();
    void quitCarriesCtrlQAndF1IsNoShortcut();
    void originFramingIsCheckedAndRemembered();
    void standardViewsMoveAnglesAndThumbs_data();
    void standardViewsMoveAnglesAndThumbs();
    void turnOverTwiceReturns();
    void lightPositionsSetCodeAndDirection();
    void titleIsPrismetAtStart();
    void dialogCommandsOpenTheirDialogs_data();
    void dialogCommandsOpenTheirDialogs();
    void helpCommandsShowTheirPages_data();
    void helpCommandsShowTheirPages();
    void helpCommandsDoNothingWithoutHelp();
    void quitQuestionNoKeepsTheWindow();
    void quitQuestionYesCloses();
    void ctrlQQuitsWithoutAQuestionWhenIdle();
    void ctrlQDuringALoadAsksTheQuestion();
};

void FrameWindowTest::menuBarHasItsMenusWithMnemonics() {
    test::RunningViewer viewer;
    QStringList titles;
    // The actions come in the order of the bar, so the comparison covers the order and the
    // mnemonic letters as well as the words.
    for (QAction* a : viewer.frame().menuBar()->actions()) titles << a->text();
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Tools", "&Help"}));
}

// Walks the whole menu table, so an entry added there without an action in the window fails here
// by its id.
void FrameWindowTest::everyCommandHasAnActionWithItsText() {
    test::RunningViewer viewer;
    for (const MenuEntry& entry : mainMenu()) {
        if (entry.id == kSeparator) continue;
        QAction* action = viewer.frame().commandAction(entry.id);
        QVERIFY2(action != nullptr, qPrintable(QString::number(entry.id)));
        QCOMPARE(action->text(), QString::fromStdString(qtMnemonicText(entry.text)));
    }
    // The loop gets its expected text from qtMnemonicText() itself. These literals check the
    // conversion on its own.
    QCOMPARE(viewer.frame().commandAction(kCmdZoomPan)->text(), QStringLiteral("&Zoom and Pan"));
    QCOMPARE(viewer.frame().commandAction(kCmdReadStl)->text(), QStringLiteral("&Open Model..."));
    QCOMPARE(viewer.frame().commandAction(kCmdReadSupport)->text(), QStringLiteral("Open &Support..."));
    QCOMPARE(viewer.frame().commandAction(317)->text(), QStringLiteral("&Iso"));
    QCOMPARE(viewer.frame().commandAction(331)->text(), QStringLiteral("U&pper right"));
    // runMenuCommand() still accepts kCmdExit; there is just no menu action for it.
    QVERIFY2(viewer.frame().commandAction(kCmdExit) == nullptr, "Exit is reached by F3 and closing");
    QVERIFY(viewer.frame().commandAction(kCmdStandardMenu)->menu() != nullptr);
}

void FrameWindowTest::quitCarriesCtrlQAndF1IsNoShortcut() {
    test::RunningViewer viewer;
    QList<QKeySequence> shortcuts;
    // A std::function, because the lambda has to call itself for submenus. A submenu's shortcuts
    // land where it stands in its parent, which gives the menu order expected below.
    std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (!a->shortcut().isEmpty()) shortcuts << a->shortcut();
            if (a->menu() != nullptr) collect(a->menu()->actions());
        }
    };
    collect(viewer.frame().menuBar()->actions());
    // In menu order: File, Edit, the standard views, View, Tools.
    QList<QKeySequence> expected{QKeySequence(Qt::CTRL | Qt::Key_O), QKeySequence(Qt::Key_PageDown),
                                 QKeySequence(Qt::Key_PageUp),       QKeySequence(Qt::Key_F5),
                                 QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_Q),
                                 QKeySequence(Qt::CTRL | Qt::Key_C)};
    // Ten standard views take the digits, with 0 after 9 for the tenth.
    for (const Qt::Key digit : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6, Qt::Key_7,
                                Qt::Key_8, Qt::Key_9, Qt::Key_0}) {
        expected << QKeySequence(digit);
    }
    for (const Qt::Key key :
         {Qt::Key_Home, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        expected << QKeySequence(key);
    }
    expected << QKeySequence(Qt::Key_M) << QKeySequence(Qt::Key_S);  // Tools
    // Compares the full lists, 7 + 10 + 7 + 2 = 26 shortcuts, so one that is added, lost or moved
    // fails the test. Ctrl+S and plain S are separate entries.
    QCOMPARE(shortcuts, expected);
    QVERIFY(!shortcuts.contains(QKeySequence(Qt::Key_F1)));
    QAction* quit = viewer.frame().commandAction(kCmdQuit);
    QCOMPARE(quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QCOMPARE(quit->text(), QStringLiteral("&Quit"));
}

void FrameWindowTest::originFramingIsCheckedAndRemembered() {
    QStandardPaths::setTestModeEnabled(true);
    {
        test::RunningViewer viewer;  // starts in origin framing, as the core does
        QAction* origin = viewer.frame().commandAction(kCmdOriginFraming);
        QVERIFY(origin->isCheckable());
        QVERIFY(origin->isChecked());
        // Triggered twice, to centre and back to origin, with the scene and the check mark
        // compared each time. The second choice is the one that has to be remembered.
        origin->trigger();
        QCOMPARE(viewer.scene().framing.mode, Framing::centre);
        QVERIFY(!origin->isChecked());
        origin->trigger();
        QCOMPARE(viewer.scene().framing.mode, Framing::origin);
        QVERIFY(origin->isChecked());
    }
    Scene next;
    // Set to the opposite of the stored choice, so the origin expected below can only come from
    // the settings.
    next.framing.mode = Framing::centre;
    restoreFramingPreference(next);  // the next run takes the last choice
    QCOMPARE(next.framing.mode, Framing::origin);
    // The scene holds origin at this point, so the centre expected next shows that a missing
    // setting resets the mode and does not just leave it alone.
    QSettings().remove("view/framing");
    restoreFramingPreference(next);  // and centre when there is none
    QCOMPARE(next.framing.mode, Framing::centre);
}

// One row for each standard view. newRow() reads the name as a C string, so it has to end in a
// null character.
void FrameWindowTest::standardViewsMoveAnglesAndThumbs_data() {
    QTest::addColumn<int>("command");
    for (const StandardView& v : kStandardViews) QTest::newRow(v.name.data()) << v.command;
}

void FrameWindowTest::standardViewsMoveAnglesAndThumbs() {
    QFETCH(int, command);
    test::RunningViewer viewer;
    const StandardView& expected = *standardViewByCommand(command);
    // Moves the bar as a user would, so that the thumb is off its start and redraws may already be
    // pending when the command comes.
    viewer.view().horizontalBar()->setSliderPosition(5);  // a scroll step first
    const int counted = viewer.scene().pendingRedraws;
    viewer.frame().commandAction(command)->trigger();
    // QCOMPARE needs the same type on both sides. The braces widen the angles to int and would not
    // compile if a value could be lost.
    QCOMPARE(int{viewer.scene().angles.turnAngle}, int{expected.turnAngle});
    QCOMPARE(int{viewer.scene().angles.tiltAngle}, int{expected.tiltAngle});
    QCOMPARE(int{viewer.scene().angles.rollAngle}, int{expected.rollAngle});
    QCOMPARE(viewer.view().horizontalBar()->value(), int{expected.turnAngle});
    QCOMPARE(viewer.view().verticalBar()->value(), int{expected.tiltAngle});
    // The command moves both thumbs too, and that must not be taken for scrolling. The count may
    // fall in the meantime but not rise.
    QVERIFY(viewer.scene().pendingRedraws <= counted);  // the command itself counts no scroll step
    const QString text =
        QStringLiteral("%1 %2 %3").arg(expected.turnAngle).arg(expected.tiltAngle).arg(expected.rollAngle);
    // Polled, because the status field may get its text a little after the command returns.
    QTRY_COMPARE(viewer.field(0), text);
}

void FrameWindowTest::turnOverTwiceReturns() {
    test::RunningViewer viewer;
    viewer.frame().commandAction(315)->trigger();  // Left: turn 270
    viewer.frame().commandAction(kTurnOverCommand)->trigger();
    // Half a turn from 270 is 90, and half a turn from there is 270 again. The scroll bar has to
    // follow the scene.
    QCOMPARE(int{viewer.scene().angles.turnAngle}, 90);
    QCOMPARE(viewer.view().horizontalBar()->value(), 90);
    viewer.frame().commandAction(kTurnOverCommand)->trigger();
    QCOMPARE(int{viewer.scene().angles.turnAngle}, 270);
    QCOMPARE(int{viewer.scene().angles.tiltAngle}, 90);
}

// A light command changes two places that must agree: the code in the settings record and the
// direction in the scene.
void FrameWindowTest::lightPositionsSetCodeAndDirection() {
    test::RunningViewer viewer;
    for (const LightPosition& p : kLightPositions) {
        viewer.frame().commandAction(p.command)->trigger();
        QCOMPARE(viewer.records().settings.lightPosition, p.code);
        QCOMPARE(viewer.scene().light, lightVectorFor(p.code));
    }
    // The loop takes its expected values from the same table and function as the program. This one
    // position is checked against fixed values: code 0x11 shines along (0, 0, 1).
    viewer.frame().commandAction(335)->trigger();
    QCOMPARE(viewer.records().settings.lightPosition, 0x11);
    QCOMPARE(viewer.scene().light, (Vec3f{0, 0, 1}));
}

void FrameWindowTest::titleIsPrismetAtStart() {
    test::RunningViewer viewer;
    QCOMPARE(viewer.frame().windowTitle(), QStringLiteral("Prismet"));
}

// The names are compared with the meta-object's class name, which includes the namespace.
void FrameWindowTest::dialogCommandsOpenTheirDialogs_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Lighting") << kCmdLighting << "prismet::LightingDialog";
    QTest::newRow("Zoom and Pan") << kCmdZoomPan << "prismet::ZoomPanDialog";
    QTest::newRow("Options") << kCmdOptions << "prismet::OptionsDialog";
    QTest::newRow("Product Information") << kCmdProductInformation << "prismet::ProductInfoDialog";
}

void FrameWindowTest::dialogCommandsOpenTheirDialogs() {
    QFETCH(int, command);
    QFETCH(QString, dialog);
    test::RunningViewer viewer;
    QVERIFY(test::waitUntilIdle(viewer));
    // A running draw thread could take the posted redraw before the last check sees it. It is
    // stopped only when idle, so no earlier work is cut off.
    viewer.session().drawThread().stop();  // the request stays visible
    QString shown;
    // Notes the class of the dialog and then cancels it. A redraw has to be requested even after a
    // cancel.
    auto close = test::whenModal<QDialog>([&](QDialog* d) {
        shown = QString::fromLatin1(d->metaObject()->className());
        d->reject();
    });
    viewer.frame().commandAction(command)->trigger();
    QCOMPARE(shown, dialog);
    QVERIFY(viewer.session().redrawEvent().isPosted());
}

void FrameWindowTest::helpCommandsShowTheirPages_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("page");
    QTest::newRow("index") << kCmdHelpIndex << "index.html";
    QTest::newRow("general") << kCmdGeneralHelp << "general.html";
    QTest::newRow("using") << kCmdUsingHelp << "using.html";
    QTest::newRow("keys") << kCmdKeysHelp << "keys.html";
}

void FrameWindowTest::helpCommandsShowTheirPages() {
    QFETCH(int, command);
    QFETCH(QString, page);
    test::RunningViewer viewer;
    HelpWindow* help = viewer.session().help();
    QVERIFY(help != nullptr);
    // The help window exists from the start but is hidden, so its being visible later is due to
    // the command.
    QVERIFY(!help->isVisible());
    viewer.frame().commandAction(command)->trigger();
    QVERIFY(help->isVisible());
    // Only the end is compared, since the source may carry a folder or scheme in front of the page
    // name.
    QVERIFY2(help->browser()->source().toString().endsWith(page),
             qPrintable(help->browser()->source().toString()));
}

// With help switched off the session has no help window, and the command has to cope with the null
// pointer.
void FrameWindowTest::helpCommandsDoNothingWithoutHelp() {
    ViewerOptions options;
    options.help = false;
    test::RunningViewer viewer(options);
    QVERIFY(viewer.session().help() == nullptr);
    viewer.frame().commandAction(kCmdHelpIndex)->trigger();
    // Menus and other hidden windows count as top-level widgets too, so the check is for visible
    // ones.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != &viewer.frame()) QVERIFY2(!w->isVisible(), qPrintable(w->windowTitle()));
    }
}

void FrameWindowTest::quitQuestionNoKeepsTheWindow() {
    test::RunningViewer viewer;
    QString question;
    QString caption;
    // The checks on the box run while it is open, because it may be gone once the command returns.
    auto answer = test::answerMessageBox(QMessageBox::No, [&](QMessageBox* box) {
        question = box->text();
        caption = box->windowTitle();
        QCOMPARE(box->icon(), QMessageBox::Question);
        QCOMPARE(box->parentWidget(), &viewer.frame());  // so it opens on the window
    });
    viewer.frame().runMenuCommand(kCmdExit);
    // The string stays empty if no box appears, so this also proves that the question was asked.
    QCOMPARE(question, QStringLiteral("Are you sure you want to quit?"));
    QCOMPARE(caption, QStringLiteral("Prismet"));
    QVERIFY(viewer.frame().isVisible());
}

void FrameWindowTest::quitQuestionYesCloses() {
    test::RunningViewer viewer;
    viewer.frame().activateWindow();
    // F3 is sent as a key press and not through an action, so the window has to be active first.
    QVERIFY(QTest::qWaitForWindowActive(&viewer.frame()));
    auto answer = test::answerMessageBox(QMessageBox::Yes);
    QTest::keyClick(&viewer.frame(), Qt::Key_F3);
    QVERIFY(!viewer.frame().isVisible());
}

void FrameWindowTest::ctrlQQuitsWithoutAQuestionWhenIdle() {
    test::RunningViewer viewer;
    // A load still running would bring up the question, as the next test shows.
    QVERIFY(test::waitUntilIdle(viewer));
    viewer.frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&viewer.frame()));
    bool asked = false;
    // If a question did appear, it would be answered with No. The test then fails on both checks
    // below instead of hanging.
    auto answer = test::answerMessageBox(QMessageBox::No, [&](QMessageBox*) { asked = true; });
    QTest::keyClick(&viewer.frame(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!asked);
    QVERIFY(!viewer.frame().isVisible());
    // The settings file is looked for after the shutdown, by a relative name and so in the current
    // folder.
    viewer.shutdown();
    QVERIFY(QFile::exists(QStringLiteral("prismet.CFG")));  // the settings were saved
}

void FrameWindowTest::ctrlQDuringALoadAsksTheQuestion() {
    test::RunningViewer viewer;
    QString question;
    bool shownAfterNo = false;
    std::unique_ptr<QTimer> answerQuestion;
    // The load of a missing file waits for its error box: the load still runs.
    auto errorBox = test::answerMessageBox(QMessageBox::Ok, [&](QMessageBox*) {
        // Runs while the error box is open, so a second helper is needed for the quit question. It
        // is kept in a variable outside the lambda, because a local one would be gone as soon as
        // the lambda ends.
        answerQuestion =
            test::answerMessageBox(QMessageBox::No, [&](QMessageBox* box) { question = box->text(); });
        // Returns once the question has been answered with No. Only then is the error box closed
        // with Ok, which lets the load finish.
        viewer.frame().runMenuCommand(kCmdQuit);
        shownAfterNo = viewer.frame().isVisible();
    });
    // Set up before the load starts, so the signal can't be missed. Its arrival shows that the
    // load ended normally after the refused quit.
    QSignalSpy done(&viewer.frame(), &FrameWindow::loadDone);
    viewer.frame().openFiles({QStringLiteral("missing.stl")});
    QVERIFY(done.wait(5000));
    QCOMPARE(question, QStringLiteral("Are you sure you want to quit?"));
    QVERIFY(shownAfterNo);
    QVERIFY(viewer.frame().isVisible());
}

QTEST_MAIN(FrameWindowTest)
#include "frame_window_test.moc"

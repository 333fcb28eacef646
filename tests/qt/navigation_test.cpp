// Navigation with the real input events: the wheel, the middle-button turn,
// and the keys of the menus, PageDown and PageUp among them.
#include <QWheelEvent>
#include <QtTest>
#include <filesystem>

#include "app/menu_table.h"
#include "tests/qt/viewer_fixture.h"

using namespace prismet;

// Sends synthetic wheel, mouse and key events to a running viewer and checks the zoom, the angles,
// the scroll bars and the window title they lead to. Each test builds its own viewer and waits
// until it is idle, so that startup work cannot mix with the effects being measured. The wheel and
// drag tests then stop the draw thread to count redraw requests, while the key tests first make
// the window active so that shortcuts are delivered.
class NavigationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wheelZoomsByTheStepPerNotch();
    void middleDragTurnsWhileMovingAndTheThumbsFollow();
    void keysRunTheirCommands();
    void pageDownOpensTheNextModelOfTheFolder();
};

namespace {

// sendEvent delivers the event before it returns, so the caller can check the result on the next
// line. The delta is in eighths of a degree: 120 is one notch of a common wheel, and a positive
// value turns away from the user.
void wheel(QWidget* widget, QPoint at, int delta) {
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

bool activate(test::RunningViewer& viewer) {
    viewer.frame().activateWindow();
    return QTest::qWaitForWindowActive(&viewer.frame());
}

}  // namespace

void NavigationTest::wheelZoomsByTheStepPerNotch() {
    test::RunningViewer viewer;
    QVERIFY(test::waitUntilIdle(viewer));
    // Stopped only after the viewer is idle: a running draw thread would take the posted event,
    // and an earlier request would spoil the count of 1.
    viewer.session().drawThread().stop();  // requests stay visible
    QWidget* canvas = viewer.view().canvas();
    wheel(canvas, QPoint(30, 40), 120);
    QCOMPARE(viewer.scene().view.zoomFactor, 1.2f);
    QVERIFY(viewer.session().redrawEvent().isPosted());
    QCOMPARE(viewer.scene().pendingRedraws.load(), 1);
    wheel(canvas, QPoint(30, 40), -240);
    // Two notches back divide by 1.2 twice: 1.2 / 1.44 is about 0.833, below the starting zoom of
    // 1.
    QCOMPARE(viewer.scene().view.zoomFactor, static_cast<float>(1.2 / 1.44));
}

void NavigationTest::middleDragTurnsWhileMovingAndTheThumbsFollow() {
    test::RunningViewer viewer;
    QVERIFY(test::waitUntilIdle(viewer));
    viewer.session().drawThread().stop();
    QWidget* canvas = viewer.view().canvas();
    QTest::mousePress(canvas, Qt::MiddleButton, {}, QPoint(100, 100));
    // 21 pixels to the right give 10 whole degrees, so the turn goes from 180 to 190 and the odd
    // pixel adds nothing.
    QTest::mouseMove(canvas, QPoint(121, 100));
    QCOMPARE(int{viewer.scene().angles.turnAngle}, 190);  // during the drag, one degree per two pixels
    QCOMPARE(viewer.view().horizontalBar()->value(), 190);
    // Only y changes, 20 pixels up, so the tilt falls by 10 from 180 to 170.
    QTest::mouseMove(canvas, QPoint(121, 80));
    QCOMPARE(int{viewer.scene().angles.tiltAngle}, 170);
    QCOMPARE(viewer.view().verticalBar()->value(), 170);
    // One request for each of the two moves.
    QCOMPARE(viewer.scene().pendingRedraws.load(), 2);
    QCOMPARE(int{viewer.scene().angles.scrolledFlag}, 1);
    QTest::mouseRelease(canvas, Qt::MiddleButton, {}, QPoint(121, 80));
    // With the turn still active, this long move would change the angle checked next.
    QTest::mouseMove(canvas, QPoint(200, 200));
    QCOMPARE(int{viewer.scene().angles.turnAngle}, 190);  // the release ends the turn
    QCOMPARE(viewer.scene().view.zoomFactor, 1.0f);       // and it was neither zoom nor pan
}

void NavigationTest::keysRunTheirCommands() {
    test::RunningViewer viewer;
    QVERIFY(test::waitUntilIdle(viewer));
    QVERIFY(activate(viewer));
    FrameWindow& frame = viewer.frame();
    QCOMPARE(frame.commandAction(kCmdNextModel)->shortcut(), QKeySequence(Qt::Key_PageDown));
    QCOMPARE(frame.commandAction(kCmdReadStl)->shortcut(), QKeySequence(QKeySequence::Open));
    QTest::keyClick(&frame, Qt::Key_Right);
    QTest::keyClick(&frame, Qt::Key_Right);
    // Each arrow key is one degree: two to the right take the turn from 180 to 182, one up takes
    // the tilt from 180 to 179.
    QTest::keyClick(&frame, Qt::Key_Up);
    QCOMPARE(int{viewer.scene().angles.turnAngle}, 182);
    QCOMPARE(int{viewer.scene().angles.tiltAngle}, 179);
    QCOMPARE(viewer.view().horizontalBar()->value(), 182);
    QCOMPARE(viewer.view().verticalBar()->value(), 179);
    QTest::keyClick(&frame, Qt::Key_Plus);
    QCOMPARE(viewer.scene().view.zoomFactor, 1.2f);
    QTest::keyClick(&frame, Qt::Key_Minus);
    QCOMPARE(viewer.scene().view.zoomFactor, 1.0f);
    QTest::keyClick(&frame, Qt::Key_5);  // the fifth view: Left
    QCOMPARE(int{viewer.scene().angles.turnAngle}, 270);
    QCOMPARE(int{viewer.scene().angles.tiltAngle}, 90);
    // Half a turn from 270 is 90 once wrapped at 360; the scroll bar must follow the wrapped
    // value.
    QTest::keyClick(&frame, Qt::Key_0);  // Turn over
    QCOMPARE(int{viewer.scene().angles.turnAngle}, 90);
    QCOMPARE(viewer.view().horizontalBar()->value(), 90);
}

void NavigationTest::pageDownOpensTheNextModelOfTheFolder() {
    // Declared before the viewer and so destroyed after it. It holds just two models, so the
    // second PageDown has to wrap, and the upper-case extension of b.STL must count as a model
    // too.
    const testing::ScratchDir dir;
    for (const char* name : {"a.stl", "b.STL"}) {
        std::filesystem::copy_file(test::kModel.toStdString(), dir.path(name));
    }
    ViewerOptions options;
    options.help = false;
    options.files = {QString::fromStdString(dir.path("a.stl"))};
    test::RunningViewer viewer(options);
    QVERIFY(test::waitUntilIdle(viewer));
    QVERIFY(activate(viewer));
    const QString prefix = QStringLiteral("Prismet - ");
    QTest::keyClick(&viewer.frame(), Qt::Key_PageDown);
    QCOMPARE(viewer.frame().windowTitle(), prefix + "b.STL");
    // The title has already changed at the key press, but the load may still be running; it has to
    // end before the solids are counted and the next key is sent.
    QVERIFY(test::waitUntilIdle(viewer));
    QCOMPARE(viewer.scene().solidCount(), 1);
    QTest::keyClick(&viewer.frame(), Qt::Key_PageDown);  // wraps around
    QCOMPARE(viewer.frame().windowTitle(), prefix + "a.stl");
    QVERIFY(test::waitUntilIdle(viewer));
    QTest::keyClick(&viewer.frame(), Qt::Key_PageUp);
    QCOMPARE(viewer.frame().windowTitle(), prefix + "b.STL");
    QVERIFY(test::waitUntilIdle(viewer));
}

QTEST_MAIN(NavigationTest)
#include "navigation_test.moc"

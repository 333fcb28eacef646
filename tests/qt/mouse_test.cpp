// The viewer's own mouse with the real input events: a left drag turns the
// model as a turntable while it moves (the scroll bars and the picture
// follow), a right or Shift+left drag pans live, a double-click on the model
// centres the view there and one on the background does nothing, and
// Options > Classic mouse gives the view the classic drags.
#include <QCheckBox>
#include <QtTest>

#include "app/menu_table.h"
#include "app/qt/dialogs/options_dialog.h"
#include "display/frame_buffers.h"
#include "tests/qt/viewer_fixture.h"
#include "tests/support/point_under.h"

using namespace prismet;

class MouseTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void leftDragTurnsTheModelWhileItMoves();
    void panDragsFollowThePointer_data();
    void panDragsFollowThePointer();
    void doubleClickCentresOnTheModelOnly();
    void classicMouseComesFromTheOptions();
};

namespace {

// The model open in origin framing, seen from the front, and drawn.
std::unique_ptr<test::RunningViewer> frontView() {
    ViewerOptions options;
    options.help = false;
    options.files = {test::kModel};
    auto viewer = std::make_unique<test::RunningViewer>(options);
    if (!test::waitUntilIdle(*viewer)) return nullptr;
    viewer->frame().runMenuCommand(313);  // Front
    if (!test::waitUntilIdle(*viewer)) return nullptr;
    return viewer;
}

// The window point of a canvas position as the frame counts it: y upward.
ZoomCentre framePoint(const QWidget* canvas, QPointF p) {
    return {p.x(), canvas->height() - 1 - p.y(), static_cast<double>(canvas->width()),
            static_cast<double>(canvas->height())};
}

QImage shown(test::RunningViewer& viewer) {
    return viewer.view().shownImage().convertToFormat(QImage::Format_RGB888);
}

}  // namespace

void MouseTest::leftDragTurnsTheModelWhileItMoves() {
    auto viewer = frontView();
    QVERIFY(viewer);
    QTRY_VERIFY(test::showsCurrentScene(*viewer));
    const QImage before = shown(*viewer);
    QWidget* canvas = viewer->view().canvas();
    const int requests = viewer->scene().pendingRedraws;
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(canvas, QPoint(120, 100));
    // From the front the turntable's spin is the turn: a degree per two pixels.
    QCOMPARE(int{viewer->scene().angles.turnAngle}, 190);
    QCOMPARE(int{viewer->scene().angles.tiltAngle}, 90);
    QCOMPARE(viewer->view().horizontalBar()->value(), 190);
    QTest::mouseMove(canvas, QPoint(160, 100));
    QCOMPARE(int{viewer->scene().angles.turnAngle}, 210);
    QTest::mouseMove(canvas, QPoint(160, 60));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(160, 60));
    const ViewAngles turned = viewer->scene().angles;
    QVERIFY(turned.tiltAngle != 90);  // the upward part tilted it
    QCOMPARE(viewer->view().verticalBar()->value(), int{turned.tiltAngle});
    QCOMPARE(viewer->scene().view.zoomFactor, 1.0f);  // neither zoom
    QVERIFY(viewer->scene().pendingRedraws >= requests);

    // The view comes to show the turned model exactly as a frame drawn
    // directly at those angles shows it.
    QTRY_VERIFY(test::showsCurrentScene(*viewer));
    QVERIFY(shown(*viewer) != before);
}

void MouseTest::panDragsFollowThePointer_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("right button") << int{Qt::RightButton} << int{Qt::NoModifier};
    QTest::newRow("Shift and left button") << int{Qt::LeftButton} << int{Qt::ShiftModifier};
}

// Every move carries the model point under the pointer along; the turn stays.
void MouseTest::panDragsFollowThePointer() {
    QFETCH(int, button);
    QFETCH(int, modifiers);
    auto viewer = frontView();
    QVERIFY(viewer);
    viewer->session().drawThread().stop();  // the requests stay visible
    QWidget* canvas = viewer->view().canvas();
    const auto mouse = static_cast<Qt::MouseButton>(button);
    const auto keys = static_cast<Qt::KeyboardModifiers>(modifiers);
    const Vec3f step = viewer->scene().view.sceneBounds.panStep;
    const QPoint start(200, 150);
    const testing::ModelPoint grabbed = testing::pointUnder(viewer->scene(), framePoint(canvas, start));
    QTest::mousePress(canvas, mouse, keys, start);
    for (const QPoint at : {QPoint(230, 130), QPoint(150, 220)}) {
        QTest::mouseMove(canvas, at);
        const testing::ModelPoint under = testing::pointUnder(viewer->scene(), framePoint(canvas, at));
        QVERIFY2(qAbs(under.x - grabbed.x) < 1e-3 && qAbs(under.y - grabbed.y) < 1e-3,
                 qPrintable(QStringLiteral("at %1, %2").arg(at.x()).arg(at.y())));
        QVERIFY(viewer->session().redrawEvent().isPosted());
    }
    QTest::mouseRelease(canvas, mouse, keys, QPoint(150, 220));
    QCOMPARE(viewer->scene().view.sceneBounds.panStep, step);
    QCOMPARE(int{viewer->scene().angles.turnAngle}, 180);
    QCOMPARE(int{viewer->scene().angles.tiltAngle}, 90);
}

// The torus from the top has a hole in its middle: a double-click there is
// on the background; one on the ring brings the ring's point to the middle.
void MouseTest::doubleClickCentresOnTheModelOnly() {
    ViewerOptions options;
    options.help = false;
    options.files = {test::kModel};
    test::RunningViewer viewer(options);
    QVERIFY(test::waitUntilIdle(viewer));
    QTRY_VERIFY(test::showsCurrentScene(viewer));  // so the buffers hold that frame
    viewer.session().drawThread().stop();
    QWidget* canvas = viewer.view().canvas();
    const FrameBuffers& buffers = viewer.session().renderer().buffers();
    const auto covered = [&](QPoint p) {
        const ZoomCentre at = framePoint(canvas, p);
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(at.y);
        return buffers.cells()[buffers.rowStart()[y] + x].depth != kClearedDepth;
    };
    const QPoint middle(canvas->width() / 2, canvas->height() / 2);
    QVERIFY(!covered(middle));
    const Vec3f pan = viewer.scene().view.sceneBounds.panOffset;
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, middle);
    QCOMPARE(viewer.scene().view.sceneBounds.panOffset, pan);

    QPoint ring = middle;
    while (ring.x() < canvas->width() && !covered(ring)) ring.rx() += 1;
    QVERIFY(ring.x() < canvas->width());
    ring.rx() += 3;  // inside the ring, not on its edge
    QVERIFY(covered(ring));
    const ZoomCentre at = framePoint(canvas, ring);
    const testing::ModelPoint picked =
        testing::pointUnder(viewer.scene(), {at.x + 0.5, at.y + 0.5, at.width, at.height});
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, ring);
    const testing::ModelPoint centred =
        testing::pointUnder(viewer.scene(), {at.width * 0.5, at.height * 0.5, at.width, at.height});
    QVERIFY(qAbs(centred.x - picked.x) < 1e-3 && qAbs(centred.y - picked.y) < 1e-3);
    QCOMPARE(int{viewer.scene().angles.turnAngle}, 180);  // the clicks turned nothing
    QCOMPARE(int{viewer.scene().angles.tiltAngle}, 180);
}

void MouseTest::classicMouseComesFromTheOptions() {
    test::RunningViewer viewer;
    QVERIFY(!viewer.view().classicMouse());
    auto answer = test::whenModal<OptionsDialog>([](OptionsDialog* dialog) {
        dialog->findChild<QCheckBox*>(QStringLiteral("classicMouse"))->setChecked(true);
        dialog->accept();
    });
    viewer.frame().runMenuCommand(kCmdOptions);
    QVERIFY(viewer.records().preferences.classicMouse);
    QVERIFY(viewer.view().classicMouse());
    // The classic left drag zooms on release again.
    QWidget* canvas = viewer.view().canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 300));
    QTest::mouseMove(canvas, QPoint(100, 200));
    QCOMPARE(viewer.scene().view.zoomFactor, 1.0f);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(viewer.scene().view.zoomFactor, 2.0f);
    QCOMPARE(int{viewer.scene().angles.turnAngle}, 180);
}

QTEST_MAIN(MouseTest)
#include "mouse_test.moc"

// A screen with a device pixel ratio of 2: the frame is drawn at device
// pixels and shown pixel for pixel, and the pointer's navigation counts
// device pixels.
#include <QWheelEvent>
#include <QtTest>

#include "tests/qt/viewer_fixture.h"
#include "tests/support/point_under.h"

using namespace prismet;

class HiDpiTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void frameIsDrawnAtDevicePixelsAndShownUnscaled();
    void wheelZoomKeepsThePointUnderThePointer();
    void dragsCountDevicePixels();
};

namespace {

constexpr qreal kRatio = 2;

// The frame point under the logical widget point `p`: device pixels, y upward.
ZoomCentre framePoint(const QWidget* canvas, QPoint p) {
    const QSize device = canvas->size() * kRatio;
    return {p.x() * kRatio, device.height() - 1 - p.y() * kRatio, static_cast<double>(device.width()),
            static_cast<double>(device.height())};
}

// The first image reaches the window by a queued call, which may come after
// the viewer looks idle.
bool startIdle(test::RunningViewer& viewer) {
    return viewer.started() && test::waitUntilIdle(viewer) &&
           QTest::qWaitFor([&] { return viewer.view().imageCount() > 0; }, 5000);
}

}  // namespace

void HiDpiTest::frameIsDrawnAtDevicePixelsAndShownUnscaled() {
    test::RunningViewer viewer({.files = {test::kModel}});
    QVERIFY(startIdle(viewer));
    auto* canvas = viewer.view().canvas();
    QCOMPARE(canvas->devicePixelRatioF(), kRatio);
    const QSize device = canvas->size() * kRatio;
    const QRect rect(0, 0, device.width(), device.height());
    const ClientRect client = viewer.view().clientRect();
    QCOMPARE(QRect(client.xLeft, client.yBottom, client.xRight, client.yTop), rect);

    // The frame buffers are a little larger than the window and drawn from
    // its lower-left corner; the last image arrives by a queued call.
    auto covers = [&] {
        const QSize s = viewer.view().shownImage().size();
        return s.width() >= device.width() && s.height() >= device.height();
    };
    QTRY_VERIFY(covers());
    const QImage frame = viewer.view().shownImage();
    QCOMPARE(frame.devicePixelRatio(), kRatio);
    // What the screen gets is the frame itself, not a picture of half its
    // size scaled up: every pixel matches.
    const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), device);
    const QImage lowerLeft = frame.copy(0, frame.height() - device.height(), device.width(), device.height());
    QVERIFY(shown == lowerLeft.convertToFormat(QImage::Format_RGB32));
}

void HiDpiTest::wheelZoomKeepsThePointUnderThePointer() {
    test::RunningViewer viewer({.files = {test::kModel}});
    QVERIFY(startIdle(viewer));
    viewer.session().drawThread().stop();
    QWidget* canvas = viewer.view().canvas();
    const QPoint points[] = {{30, 40}, {canvas->width() - 5, canvas->height() / 3}};
    for (const QPoint p : points) {
        const ZoomCentre at = framePoint(canvas, p);
        const testing::ModelPoint before = testing::pointUnder(viewer.scene(), at);
        QWheelEvent event(p, canvas->mapToGlobal(p), QPoint(), QPoint(0, kWheelNotch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &event);
        const testing::ModelPoint after = testing::pointUnder(viewer.scene(), at);
        QVERIFY2(qAbs(after.x - before.x) < 1e-3 && qAbs(after.y - before.y) < 1e-3,
                 qPrintable(QStringLiteral("(%1, %2) moved from (%3, %4) to (%5, %6)")
                                .arg(p.x())
                                .arg(p.y())
                                .arg(before.x)
                                .arg(before.y)
                                .arg(after.x)
                                .arg(after.y)));
    }
}

// One degree per two device pixels, and a pan that follows the pointer in
// device pixels.
void HiDpiTest::dragsCountDevicePixels() {
    test::RunningViewer viewer({.files = {test::kModel}});
    QVERIFY(startIdle(viewer));
    viewer.session().drawThread().stop();
    QWidget* canvas = viewer.view().canvas();
    const int turn = viewer.scene().angles.turnAngle;
    QTest::mousePress(canvas, Qt::MiddleButton, {}, QPoint(100, 100));
    QTest::mouseMove(canvas, QPoint(110, 100));
    QTest::mouseRelease(canvas, Qt::MiddleButton, {}, QPoint(110, 100));
    QCOMPARE(int{viewer.scene().angles.turnAngle}, turn + 10);

    const float pixelScale = viewer.scene().view.pixelScale;
    Vec3f pan = viewer.scene().view.sceneBounds.panOffset;
    // The live pan and the classic one alike.
    QTest::mousePress(canvas, Qt::RightButton, {}, QPoint(100, 100));
    QTest::mouseMove(canvas, QPoint(130, 100));
    QCOMPARE(viewer.scene().view.sceneBounds.panOffset[0], pan[0] + 60.0f / pixelScale);
    QTest::mouseRelease(canvas, Qt::RightButton, {}, QPoint(130, 100));
    QCOMPARE(viewer.scene().view.sceneBounds.panOffset[0], pan[0] + 60.0f / pixelScale);

    viewer.view().setClassicMouse(true);
    pan = viewer.scene().view.sceneBounds.panOffset;
    QTest::mousePress(canvas, Qt::RightButton, {}, QPoint(100, 100));
    QTest::mouseMove(canvas, QPoint(130, 100));
    QTest::mouseRelease(canvas, Qt::RightButton, {}, QPoint(130, 100));
    QCOMPARE(viewer.scene().view.sceneBounds.panStep[0], 60.0f / pixelScale);
    QCOMPARE(viewer.scene().view.sceneBounds.panOffset[0], pan[0] + 60.0f / pixelScale);
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "hidpi_test.moc"

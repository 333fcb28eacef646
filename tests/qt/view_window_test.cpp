// The view window: scroll-bar steps and tracking with their redraw requests,
// zoom and pan drags with the real mouse events, and the hand-over of images.
#include <QtTest>

#include "app/view_input.h"
#include "display/frame_buffers.h"
#include "tests/qt/viewer_fixture.h"

using namespace prismet;

// Drives a whole running viewer through its scroll bars, mouse and window size, then reads the
// outcome from the scene, the redraw counter and the image shown. Each test builds its own viewer,
// so no state passes from one to the next. A draw thread works beside the test: tests that count
// redraw requests or read the renderer's buffers first wait until it is idle and then stop it, in
// that order, so that nothing consumes a request or draws over a buffer. Several tests hold the
// scene's mutex while they write to it. Images reach the window through the event loop, hence the
// polling checks.
class ViewWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void thumbsStartAtTheAngles();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row, so the two names must change together.
    void lineStepsAtTheLimitsStillCount_data();
    void lineStepsAtTheLimitsStillCount();
    void sliderTrackingSetsTheAngleWhileMoving();
    void pageStepsChangeNothing();
    void leftDragOf200PixelsUpDoublesTheZoom();
    void rightDragPansByTheDragOverThePixelScale();
    void clickWithoutMovingIsNoDrag();
    void emptyViewShowsTheBackgroundGrey();
    void repaintAsksForNoFrameButResizeDoes();
    void transferredImageSitsAtTheLowerLeftCorner();
    void drawnFrameIsShownPixelForPixel();
    void canvasBeyondTheLargestWindowDrawsTheLargest_data();
    void canvasBeyondTheLargestWindowDrawsTheLargest();
};

// Both bars cover 0 to 360 and start in the middle, at 180. The status field is polled because its
// text may arrive after the window is built.
void ViewWindowTest::thumbsStartAtTheAngles() {
    test::RunningViewer viewer;
    QCOMPARE(viewer.view().horizontalBar()->minimum(), 0);
    QCOMPARE(viewer.view().horizontalBar()->maximum(), 360);
    QCOMPARE(viewer.view().verticalBar()->maximum(), 360);
    QCOMPARE(viewer.view().horizontalBar()->value(), 180);
    QCOMPARE(viewer.view().verticalBar()->value(), 180);
    QTRY_COMPARE(viewer.field(0), QStringLiteral("180 180 0"));
}

// At 0 and 360 a step has nowhere to go and the value stays. The row from 359 shows that 360 is
// reached as such and does not wrap to 0, and the last row is an ordinary step, 100 to 101.
void ViewWindowTest::lineStepsAtTheLimitsStillCount_data() {
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("expected");
    QTest::newRow("left at 0") << true << 0 << int{QAbstractSlider::SliderSingleStepSub} << 0;
    QTest::newRow("right at 360") << true << 360 << int{QAbstractSlider::SliderSingleStepAdd} << 360;
    QTest::newRow("right at 359") << true << 359 << int{QAbstractSlider::SliderSingleStepAdd} << 360;
    QTest::newRow("up at 0") << false << 0 << int{QAbstractSlider::SliderSingleStepSub} << 0;
    QTest::newRow("down at 100") << false << 100 << int{QAbstractSlider::SliderSingleStepAdd} << 101;
}

// A step at a limit leaves the bar's value as it was, so Qt emits no valueChanged for it. The
// angle must still be marked as scrolled and one redraw requested, which means the view has to
// react to the step itself and not just to a new value.
void ViewWindowTest::lineStepsAtTheLimitsStillCount() {
    QFETCH(bool, horizontal);
    QFETCH(int, start);
    QFETCH(int, action);
    QFETCH(int, expected);
    test::RunningViewer viewer;
    QVERIFY(test::waitUntilIdle(viewer));
    {
        const std::lock_guard lock(viewer.scene().mutex);
        (horizontal ? viewer.scene().angles.turnAngle : viewer.scene().angles.tiltAngle) =
            static_cast<std::uint16_t>(start);
        // Cleared here so that the 1 expected at the end can come only from the step.
        viewer.scene().angles.scrolledFlag = 0;
    }
    QScrollBar* bar = horizontal ? viewer.view().horizontalBar() : viewer.view().verticalBar();
    bar->setValue(start);
    // Cleared after the bar is placed, so that a request made by the setup is not counted as the
    // step's.
    viewer.scene().pendingRedraws = 0;
    viewer.session().drawThread().stop();  // keep the count where the step left it
    bar->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
    QCOMPARE(int{horizontal ? viewer.scene().angles.turnAngle : viewer.scene().angles.tiltAngle}, expected);
    QCOMPARE(bar->value(), expected);
    QCOMPARE(viewer.scene().pendingRedraws.load(), 1);
    QCOMPARE(int{viewer.scene().angles.scrolledFlag}, 1);
}

// With the thumb held, each new position must reach the angle at once and ask for one redraw: 90
// gives a count of 1, 120 gives 2. Letting go without a further move leaves it at 2.
void ViewWindowTest::sliderTrackingSetsTheAngleWhileMoving() {
    test::RunningViewer viewer;
    QVERIFY(test::waitUntilIdle(viewer));
    viewer.session().drawThread().stop();
    QScrollBar* bar = viewer.view().verticalBar();
    bar->setSliderDown(true);  // the user holds the thumb
    bar->setSliderPosition(90);
    QCOMPARE(int{viewer.scene().angles.tiltAngle}, 90);
    QCOMPARE(viewer.scene().pendingRedraws.load(), 1);
    bar->setSliderPosition(120);
    QCOMPARE(int{viewer.scene().angles.tiltAngle}, 120);
    QCOMPARE(viewer.scene().pendingRedraws.load(), 2);
    bar->setSliderDown(false);  // release at the same place counts nothing more
    QCOMPARE(viewer.scene().pendingRedraws.load(), 2);
}

// Neither a page step nor a jump to the minimum may move the bar. Left to Qt's defaults the second
// would put it at 0, yet angle and value stay at 180 and no redraw is requested.
void ViewWindowTest::pageStepsChangeNothing() {
    test::RunningViewer viewer;
    QVERIFY(test::waitUntilIdle(viewer));
    viewer.session().drawThread().stop();
    QScrollBar* bar = viewer.view().horizontalBar();
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(int{viewer.scene().angles.turnAngle}, 180);
    QCOMPARE(bar->value(), 180);
    QCOMPARE(viewer.scene().pendingRedraws.load(), 0);
}

// The drag runs from y 300 to y 100, so it is 200 pixels up and takes the zoom from 1 to 2. The
// shown box shrinks to half the home box. Only the release applies it: halfway, at y 200, the
// factor is still 1.
void ViewWindowTest::leftDragOf200PixelsUpDoublesTheZoom() {
    test::RunningViewer viewer;
    viewer.view().setClassicMouse(true);
    viewer.frame().activateWindow();
    // The canvas can hold the keyboard focus, checked at the end, only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&viewer.frame()));
    QWidget* canvas = viewer.view().canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 300));
    QTest::mouseMove(canvas, QPoint(100, 200));
    QCOMPARE(viewer.scene().view.zoomFactor, 1.0f);  // nothing moves during the drag
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(viewer.scene().view.zoomFactor, 2.0f);
    QCOMPARE(viewer.scene().view.sceneBounds.viewHi[0], viewer.scene().view.sceneBounds.homeHi[0] / 2.0f);
    QVERIFY(canvas->hasFocus());
}

// The drag goes from x 10 to x 110. Its 100 pixels over a scale of 2 pixels per unit give a pan of
// 50, and the unchanged y gives 0. The offset starts at zero, so offset and step come out equal.
void ViewWindowTest::rightDragPansByTheDragOverThePixelScale() {
    test::RunningViewer viewer;
    QVERIFY(test::waitUntilIdle(viewer));
    {
        const std::lock_guard lock(viewer.scene().mutex);
        viewer.scene().view.pixelScale = 2.0f;  // no model: no frame rewrites it
        viewer.scene().view.sceneBounds.panOffset = {0, 0, 0};
    }
    viewer.view().setClassicMouse(true);
    QWidget* canvas = viewer.view().canvas();
    QTest::mousePress(canvas, Qt::RightButton, {}, QPoint(10, 10));
    QTest::mouseMove(canvas, QPoint(60, 10));
    QTest::mouseRelease(canvas, Qt::RightButton, {}, QPoint(110, 10));
    QCOMPARE(viewer.scene().view.sceneBounds.panOffset[0], 50.0f);
    QCOMPARE(viewer.scene().view.sceneBounds.panStep[0], 50.0f);
    QCOMPARE(viewer.scene().view.sceneBounds.panStep[1], 0.0f);
}

void ViewWindowTest::clickWithoutMovingIsNoDrag() {
    test::RunningViewer viewer;
    // If press and release at one point were taken as a drag, the box would be computed anew and
    // the 7 lost.
    viewer.scene().view.sceneBounds.viewHi = {7, 7, 7};  // a shown box no zoom formula gives
    viewer.view().setClassicMouse(true);
    QTest::mouseClick(viewer.view().canvas(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(viewer.scene().view.sceneBounds.viewHi[0], 7.0f);
}

void ViewWindowTest::emptyViewShowsTheBackgroundGrey() {
    test::RunningViewer viewer;
    QTRY_VERIFY(viewer.view().imageCount() > 0);
    const QImage image = viewer.view().shownImage();
    QCOMPARE(image.size(), viewer.view().canvas()->size());
    QCOMPARE(image.pixel(0, 0), qRgb(128, 128, 128));
    // The window keeps its last fill: another grey, and then another size,
    // must each be filled anew.
    {
        const std::lock_guard lock(viewer.scene().mutex);
        viewer.scene().options.backgroundBrightness = 40;
    }
    // The brightness was written straight into the options, so the redraw has to be requested by
    // hand.
    viewer.session().redrawEvent().post();
    QTRY_COMPARE(viewer.view().shownImage().pixel(0, 0), qRgb(40, 40, 40));
    viewer.frame().resize(viewer.frame().size() + QSize(48, 32));
    QTRY_COMPARE(viewer.view().shownImage().size(), viewer.view().canvas()->size());
    QCOMPARE(viewer.view().shownImage().pixel(0, 0), qRgb(40, 40, 40));
}

void ViewWindowTest::repaintAsksForNoFrameButResizeDoes() {
    test::RunningViewer viewer;
    QVERIFY(test::waitUntilIdle(viewer));
    // With the thread still running, a posted request could be consumed before the check sees it.
    viewer.session().drawThread().stop();  // requests stay visible
    // Qt's repaint paints before it returns, so a request made by painting would already be posted
    // at the next line.
    viewer.view().canvas()->repaint();
    QVERIFY(!viewer.session().redrawEvent().isPosted());
    viewer.frame().resize(640, 480);
    QTRY_VERIFY(viewer.session().redrawEvent().isPosted());
    const ClientRect rect = viewer.view().clientRect();
    QCOMPARE(QSize(rect.xRight - rect.xLeft, rect.yTop - rect.yBottom), viewer.view().canvas()->size());
}

void ViewWindowTest::transferredImageSitsAtTheLowerLeftCorner() {
    test::RunningViewer viewer;
    QVERIFY(test::waitUntilIdle(viewer));
    viewer.session().drawThread().stop();
    // Delivers images still queued from the start, so that the count rises by exactly one for the
    // image sent below.
    QCoreApplication::processEvents();
    // Two rows, bottom-up: a red bottom row and a blue top row.
    const std::uint8_t bits[] = {0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 0};
    // Each pixel is stored as blue, green, red, and a row of two takes 6 bytes without padding, so
    // the blue row starts at index 6.
    viewer.view().transferImage(FrameImage{bits, 2, 2});
    // Read after the transfer and still the old count, because the image is taken over only when
    // events are processed.
    const int before = viewer.view().imageCount();
    QTRY_COMPARE(viewer.view().imageCount(), before + 1);
    const QImage image = viewer.view().shownImage();
    // QImage counts rows from the top, so the bottom row of this two-row image is y 1.
    QCOMPARE(image.pixel(0, 1), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 255));
    QWidget* canvas = viewer.view().canvas();
    const QImage window = canvas->grab().toImage();
    QCOMPARE(window.pixel(0, canvas->height() - 1), qRgb(255, 0, 0));
    QCOMPARE(window.pixel(1, canvas->height() - 2), qRgb(0, 0, 255));
}

// A frame goes straight into the image the window shows: every pixel of the
// window's part of the frame, the right way up, and nothing beyond it.
void ViewWindowTest::drawnFrameIsShownPixelForPixel() {
    ViewerOptions options;
    options.help = false;
    options.files = {test::kModel};
    test::RunningViewer viewer(options);
    QVERIFY(test::waitUntilIdle(viewer));
    viewer.frame().resize(333, 251);  // a width that is no multiple of the buffers' 32
    const ClientRect rect = viewer.view().clientRect();
    QTRY_VERIFY(viewer.view().shownImage().size() == QSize(rect.xRight, rect.yTop));
    // The new size alone does not mean that drawing is over. The buffers may be compared with the
    // image only once the last frame is finished and delivered.
    QVERIFY(test::waitUntilIdle(viewer));
    viewer.session().drawThread().stop();
    QCoreApplication::processEvents();
    const QImage image = viewer.view().shownImage();
    const FrameBuffers& buffers = viewer.session().renderer().buffers();
    QCOMPARE(image.size(), QSize(rect.xRight, rect.yTop));
    int modelPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The upper byte of a cell's colour is masked off, as the image's pixels carry full
            // opacity there instead.
            const std::uint32_t colour = buffers.cells()[buffers.rowStart()[y] + x].colour & 0xFFFFFFu;
            // Buffer rows count from the bottom and image rows from the top: in an image 200 high,
            // buffer row 0 is image row 199.
            const QRgb pixel = image.pixel(x, image.height() - 1 - y);
            if (pixel != (0xFF000000u | colour))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            if (buffers.cells()[buffers.rowStart()[y] + x].depth != kClearedDepth) ++modelPixels;
        }
    }
    // Without this an empty frame would pass, background matching background everywhere.
    QVERIFY(modelPixels > 100);
}

// Each row goes 600 beyond the limit in one direction only, so width and height are tested apart.
void ViewWindowTest::canvasBeyondTheLargestWindowDrawsTheLargest_data() {
    QTest::addColumn<QSize>("frameSize");
    QTest::newRow("wide") << QSize(kMaxWindowWidth + 600, 200);
    QTest::newRow("tall") << QSize(300, kMaxWindowHeight + 600);
}

// The renderer is asked for at most the largest window and draws the model
// there; the canvas beyond it keeps its background.
void ViewWindowTest::canvasBeyondTheLargestWindowDrawsTheLargest() {
    QFETCH(QSize, frameSize);
    ViewerOptions options;
    options.help = false;
    options.files = {test::kModel};
    test::RunningViewer viewer(options);
    QVERIFY(test::waitUntilIdle(viewer));
    viewer.frame().resize(frameSize);
    QWidget* canvas = viewer.view().canvas();
    // The resize may take effect later, so the test waits until the canvas really exceeds a limit.
    QTRY_VERIFY(canvas->width() > kMaxWindowWidth || canvas->height() > kMaxWindowHeight);
    const int before = viewer.view().imageCount();
    QTRY_VERIFY(viewer.view().imageCount() > before);
    QVERIFY(test::waitUntilIdle(viewer));
    const ClientRect rect = viewer.view().clientRect();
    // The side that exceeds its limit is cut to it, while the other keeps the canvas's own size.
    QCOMPARE(rect.xRight - rect.xLeft, std::min(canvas->width(), kMaxWindowWidth));
    QCOMPARE(rect.yTop - rect.yBottom, std::min(canvas->height(), kMaxWindowHeight));
    // The image shown is the frame's part within that window. An image of the
    // old size may still be on its way to the window.
    QTRY_COMPARE(viewer.view().shownImage().width(),
                 static_cast<int>(std::min<std::int64_t>(bufferWidthFor(rect.xLeft, rect.xRight),
                                                         rect.xRight - rect.xLeft)));
    QTRY_COMPARE(viewer.view().shownImage().height(),
                 std::min(bufferHeightFor(rect.yBottom, rect.yTop), rect.yTop - rect.yBottom));
}

QTEST_MAIN(ViewWindowTest)
#include "view_window_test.moc"

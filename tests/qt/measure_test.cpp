// Tools > Measure in the running viewer with real input events: clicks by
// the cube's corners take the corners, their figures go to the facts panel
// and copy as text, markers follow the view over a picture that stays as the
// renderer drew it, a drag still turns, and Esc leaves.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <cmath>

#include "app/measure_tool.h"
#include "app/menu_table.h"
#include "app/qt/facts_dock.h"
#include "app/qt/measure_mode.h"
#include "app/qt/picture_commands.h"
#include "scene/pixel_ray.h"
#include "tests/qt/viewer_fixture.h"

using namespace prismet;

class MeasureTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clicksByCornersMeasureTheCubeAndMarkIt();
    void dragsTurnAndMissesKeepThePoints();
    void escapeAndMLeaveAndTheTreesWaitForALoad();
    void copiedPicturesCarryTheMarksOnlyWhenAsked();
};

namespace {

const QString kCube = QStringLiteral(PRISMET_SOURCE_DIR "/tests/data/models/trimesh__unit_cube.STL");

// The cube (-0.5 to 0.5) open, seen in the Iso view, drawn, and Measure on
// with its trees built.
std::unique_ptr<test::RunningViewer> measuringCube() {
    ViewerOptions options;
    options.help = false;
    options.files = {kCube};
    auto viewer = std::make_unique<test::RunningViewer>(options);
    if (!test::waitUntilIdle(*viewer)) return nullptr;
    // The whole cube in the window: centre framing, and the Iso view.
    if (viewer->scene().framing.mode == Framing::origin) viewer->frame().runMenuCommand(kCmdOriginFraming);
    viewer->frame().runMenuCommand(317);  // Iso
    viewer->frame().runMenuCommand(kCmdMeasure);
    if (!test::waitUntilIdle(*viewer)) return nullptr;
    const QString ready = QString::fromStdString(measurePromptText(MeasurePrompt::firstPoint));
    if (!QTest::qWaitFor([&] { return viewer->frame().fileNoteField()->text() == ready; }, 5000))
        return nullptr;
    return viewer;
}

// The canvas position (y downward) of picture pixel (x, y upward).
QPoint canvasPoint(test::RunningViewer& viewer, double x, double y) {
    const int height = viewer.view().canvas()->height();
    return {static_cast<int>(std::lround(x)), height - 1 - static_cast<int>(std::lround(y))};
}

// The corner the picture draws highest or lowest, and a canvas point a few
// pixels from it towards the cube's middle.
struct CornerClick {
    Vec3d corner;
    QPoint at;
};
CornerClick cornerClick(test::RunningViewer& viewer, bool highest) {
    const ShownView shown = viewer.session().renderer().shownView();
    CornerClick best{};
    double bestY = highest ? -HUGE_VAL : HUGE_VAL;
    PicturePoint bestAt{};
    for (int i = 0; i < 8; ++i) {
        const Vec3d c{(i & 1) - 0.5, ((i >> 1) & 1) - 0.5, (i >> 2) - 0.5};
        const PicturePoint at = pictureOfPoint(shown.screen, shown.sampleFactor, c);
        if (highest ? at.y > bestY : at.y < bestY) {
            bestY = at.y;
            best.corner = c;
            bestAt = at;
        }
    }
    const PicturePoint middle = pictureOfPoint(shown.screen, shown.sampleFactor, {0, 0, 0});
    const double dx = middle.x - bestAt.x;
    const double dy = middle.y - bestAt.y;
    const double length = std::hypot(dx, dy);
    best.at = canvasPoint(viewer, bestAt.x + 3 * dx / length, bestAt.y + 3 * dy / length);
    return best;
}

void click(test::RunningViewer& viewer, QPoint at) {
    QTest::mouseClick(viewer.view().canvas(), Qt::LeftButton, {}, at);
}

}  // namespace

void MeasureTest::clicksByCornersMeasureTheCubeAndMarkIt() {
    auto viewer = measuringCube();
    QVERIFY(viewer);
    MeasureMode& mode = *viewer->frame().measureMode();
    FactsDock& facts = *viewer->frame().factsDock();
    QVERIFY(mode.active());
    QVERIFY(viewer->frame().commandAction(kCmdMeasure)->isChecked());
    QVERIFY(facts.isVisible());
    QVERIFY(facts.measureShown());

    const CornerClick top = cornerClick(*viewer, true);
    const CornerClick bottom = cornerClick(*viewer, false);
    click(*viewer, top.at);
    QCOMPARE(mode.tool().points().size(), std::size_t{1});
    QCOMPARE(mode.tool().points()[0].point, top.corner);
    auto* table = facts.findChild<QTableWidget*>(QStringLiteral("measureTable"));
    QVERIFY(table != nullptr);
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Vertex"));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("0.5 units²"));  // a half of a unit face
    QCOMPARE(viewer->frame().fileNoteField()->text(),
             QString::fromStdString(measurePromptText(MeasurePrompt::secondPoint)));

    click(*viewer, bottom.at);
    QCOMPARE(mode.tool().points().size(), std::size_t{2});
    QCOMPARE(mode.tool().points()[1].point, bottom.corner);
    const Vec3d d = minus(bottom.corner, top.corner);
    QCOMPARE(mode.tool().distance(), std::sqrt(dot(d, d)));
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("Distance"));

    // Copy puts the figures on the clipboard as text.
    QApplication::clipboard()->clear();
    facts.findChild<QPushButton*>(QStringLiteral("measureCopy"))->click();
    QCOMPARE(QApplication::clipboard()->text(), facts.measureText());
    QVERIFY(facts.measureText().startsWith(QStringLiteral("Vertex 1\t")));
    QCOMPARE(facts.measureText().count('\n'), 4);

    // The markers sit on the points as the shown picture draws them, painted
    // over it: the picture itself is the renderer's, and the widget differs.
    std::vector<QPointF> markers = mode.markers();
    QCOMPARE(markers.size(), std::size_t{2});
    const QPoint marked = canvasPoint(*viewer, markers[0].x(), markers[0].y());
    QVERIFY((marked - top.at).manhattanLength() <= 6);
    QVERIFY(viewer->view().canvas()->rect().contains(marked));
    QTRY_VERIFY(test::showsCurrentScene(*viewer));
    const QImage painted = viewer->view().canvas()->grab().toImage().convertToFormat(QImage::Format_RGB888);
    const QImage picture = viewer->view().shownImage().convertToFormat(QImage::Format_RGB888);
    QVERIFY(painted.pixel(marked) != picture.pixel(marked));

    // Turned, the markers move with the corners.
    viewer->frame().runMenuCommand(313);  // Front
    QTRY_VERIFY(test::showsCurrentScene(*viewer));
    const ShownView shown = viewer->session().renderer().shownView();
    markers = mode.markers();
    const PicturePoint expected = pictureOfPoint(shown.screen, shown.sampleFactor, top.corner);
    QCOMPARE(markers.size(), std::size_t{2});
    QVERIFY(std::abs(markers[0].x() - expected.x) < 1e-9 && std::abs(markers[0].y() - expected.y) < 1e-9);

    // A third click starts again.
    click(*viewer, canvasPoint(*viewer, expected.x, expected.y - 10));
    QCOMPARE(mode.tool().points().size(), std::size_t{1});
}

void MeasureTest::dragsTurnAndMissesKeepThePoints() {
    auto viewer = measuringCube();
    QVERIFY(viewer);
    MeasureMode& mode = *viewer->frame().measureMode();
    click(*viewer, cornerClick(*viewer, true).at);
    QCOMPARE(mode.tool().points().size(), std::size_t{1});
    // Beside the cube: nothing picked, the point stays.
    click(*viewer, QPoint(2, 2));
    QCOMPARE(mode.tool().points().size(), std::size_t{1});
    QCOMPARE(viewer->frame().fileNoteField()->text(),
             QString::fromStdString(measurePromptText(MeasurePrompt::missed)));
    // A drag turns the model and measures nothing.
    const std::uint16_t turn = viewer->scene().angles.turnAngle;
    QWidget* canvas = viewer->view().canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(canvas, QPoint(140, 100));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(140, 100));
    QVERIFY(viewer->scene().angles.turnAngle != turn);
    QCOMPARE(mode.tool().points().size(), std::size_t{1});
}

void MeasureTest::escapeAndMLeaveAndTheTreesWaitForALoad() {
    auto viewer = measuringCube();
    QVERIFY(viewer);
    MeasureMode& mode = *viewer->frame().measureMode();
    click(*viewer, cornerClick(*viewer, true).at);
    QCOMPARE(mode.markers().size(), std::size_t{1});
    viewer->frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&viewer->frame()));
    QTest::keyClick(&viewer->frame(), Qt::Key_Escape);
    QVERIFY(!mode.active());
    QVERIFY(mode.markers().empty());
    QVERIFY(!viewer->frame().factsDock()->measureShown());
    QVERIFY(!viewer->frame().commandAction(kCmdMeasure)->isChecked());
    QVERIFY(viewer->frame().fileNoteField()->text().isEmpty());
    // Off, a click picks nothing; M turns it on again without points.
    click(*viewer, cornerClick(*viewer, true).at);
    QVERIFY(mode.tool().points().empty());
    QTest::keyClick(&viewer->frame(), Qt::Key_M);
    QVERIFY(mode.active());
    QVERIFY(mode.tool().points().empty());
    QTest::keyClick(&viewer->frame(), Qt::Key_M);
    QVERIFY(!mode.active());
}

// Copy Picture leaves the marks out unless Tools > Marks in Saved Pictures
// asks for them; then they sit where the view shows them.
void MeasureTest::copiedPicturesCarryTheMarksOnlyWhenAsked() {
    auto viewer = measuringCube();
    QVERIFY(viewer);
    FrameWindow& frame = viewer->frame();
    const CornerClick top = cornerClick(*viewer, true);
    click(*viewer, top.at);
    click(*viewer, cornerClick(*viewer, false).at);
    QCOMPARE(frame.measureMode()->tool().points().size(), std::size_t{2});
    QTRY_VERIFY(test::showsCurrentScene(*viewer));
    const QSize size = viewer->view().canvas()->size() * viewer->view().canvas()->devicePixelRatio();
    const QImage plain = renderPicture(viewer->scene(), size, nullptr).convertToFormat(QImage::Format_RGB888);

    frame.runMenuCommand(kCmdCopyPicture);
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB888), plain);

    frame.runMenuCommand(kCmdMarksInPictures);
    QVERIFY(frame.commandAction(kCmdMarksInPictures)->isChecked());
    frame.runMenuCommand(kCmdCopyPicture);
    const QImage marked = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB888);
    QCOMPARE(marked.size(), plain.size());
    QVERIFY(marked != plain);
    // The first marker's middle is the marks' light yellow.
    const std::vector<QPointF> markers = frame.measureMode()->markers();
    const QPoint at(static_cast<int>(std::lround(markers[0].x())),
                    plain.height() - 1 - static_cast<int>(std::lround(markers[0].y())));
    QCOMPARE(QColor(marked.pixel(at)), QColor(255, 220, 0));

    // Off again, or with Measure off, the pictures are plain.
    frame.runMenuCommand(kCmdMeasure);
    frame.runMenuCommand(kCmdCopyPicture);
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB888), plain);
}

QTEST_MAIN(MeasureTest)
#include "measure_test.moc"

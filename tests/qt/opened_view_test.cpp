// The view a model is shown in once it is opened, read again or turned over:
// centre framing opens it in the Izo view unless the last view is kept, a
// reload keeps the view but fits a scene that outgrew the window anew, and
// Turn over keeps the model whole.
#include <QtTest>
#include <fstream>

#include "app/kept_view.h"
#include "app/menu_table.h"
#include "display/frame_buffers.h"
#include "scene/framing.h"
#include "tests/qt/viewer_fixture.h"

using namespace prismet;

class OpenedViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openedModelShowsItsFirstView_data();
    void openedModelShowsItsFirstView();
    void reloadFitsAModelThatOutgrewTheWindow_data();
    void reloadFitsAModelThatOutgrewTheWindow();
    void turnOverKeepsTheModelWholeAndCentred();
};

namespace {

constexpr int kFront = 313;
constexpr int kIzo = 317;
constexpr int kTurnOver = 320;

void setFraming(test::RunningViewer& viewer, Framing mode) {
    const std::lock_guard lock(viewer.scene().mutex);
    viewer.scene().framing.mode = mode;
}

// An ASCII STL box from lo to hi, its twelve facets.
void writeBox(const std::string& path, float lo, float hi) {
    std::ofstream out(path, std::ios::trunc);
    out << "solid box\n";
    const auto corner = [&](int i) {
        return std::array<float, 3>{(i & 1) ? hi : lo, (i & 2) ? hi : lo, (i & 4) ? hi : lo};
    };
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        for (const auto& tri : {std::array{f[0], f[1], f[2]}, std::array{f[0], f[2], f[3]}}) {
            out << " facet normal 0 0 0\n  outer loop\n";
            for (const int v : tri) {
                const auto p = corner(v);
                out << "   vertex " << p[0] << ' ' << p[1] << ' ' << p[2] << '\n';
            }
            out << "  endloop\n endfacet\n";
        }
    }
    out << "endsolid box\n";
}

int coveredPixels(test::RunningViewer& viewer) {
    const FrameBuffers& buffers = viewer.session().renderer().buffers();
    const auto [width, height] = viewer.frame().viewSize();
    int covered = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            covered += buffers.cells()[buffers.rowStart()[y] + x].depth != kClearedDepth;
    }
    return covered;
}

ScenePlace placeNow(test::RunningViewer& viewer) {
    const auto [width, height] = viewer.frame().viewSize();
    return placeOfScene(viewer.scene(), width, height);
}

}  // namespace

void OpenedViewTest::openedModelShowsItsFirstView_data() {
    QTest::addColumn<bool>("centre");
    QTest::addColumn<bool>("openInLastView");
    QTest::addColumn<int>("turn");
    QTest::addColumn<int>("tilt");
    QTest::addColumn<int>("roll");
    QTest::newRow("centre framing: Izo") << true << false << 240 << 120 << 30;
    QTest::newRow("centre framing, last view kept") << true << true << 180 << 90 << 0;
    QTest::newRow("origin framing keeps the angles") << false << false << 180 << 90 << 0;
}

void OpenedViewTest::openedModelShowsItsFirstView() {
    QFETCH(bool, centre);
    QFETCH(bool, openInLastView);
    QFETCH(int, turn);
    QFETCH(int, tilt);
    QFETCH(int, roll);
    test::RunningViewer viewer;
    setFraming(viewer, centre ? Framing::centre : Framing::origin);
    viewer.records().preferences.openInLastView = openInLastView;
    viewer.frame().runMenuCommand(kFront);  // the last view, before any model
    viewer.frame().openFiles({test::kModel});
    QVERIFY(test::waitUntilIdle(viewer));
    QCOMPARE(viewer.scene().solidCount(), 1);
    QCOMPARE(int{viewer.scene().angles.turnAngle}, turn);
    QCOMPARE(int{viewer.scene().angles.tiltAngle}, tilt);
    QCOMPARE(int{viewer.scene().angles.rollAngle}, roll);
    QCOMPARE(viewer.view().horizontalBar()->value(), turn);
    QCOMPARE(viewer.view().verticalBar()->value(), tilt);
    QTRY_COMPARE(placeNow(viewer), ScenePlace::whole);  // once a frame measured the fit

    // A reload keeps whatever view the user turned to since.
    viewer.frame().runMenuCommand(kCmdTurnRight);
    viewer.frame().runMenuCommand(kCmdReload);
    QVERIFY(test::waitUntilIdle(viewer));
    QCOMPARE(int{viewer.scene().angles.turnAngle}, turn + 1);
    QCOMPARE(int{viewer.scene().angles.tiltAngle}, tilt);
}

void OpenedViewTest::reloadFitsAModelThatOutgrewTheWindow_data() {
    QTest::addColumn<bool>("centre");
    QTest::addColumn<float>("zoom");     // set before the reload
    QTest::addColumn<float>("newHalf");  // half the size of the box written over the 20-unit one
    QTest::addColumn<bool>("refit");
    QTest::newRow("centre, 100 times larger") << true << 1.0f << 1000.0f << true;
    QTest::newRow("origin, 100 times larger") << false << 1.0f << 1000.0f << true;
    QTest::newRow("centre, a fifth larger") << true << 1.0f << 12.0f << true;
    QTest::newRow("centre, zoomed into, a fifth larger") << true << 4.0f << 12.0f << false;
    QTest::newRow("centre, a little smaller") << true << 1.0f << 9.0f << false;
}

void OpenedViewTest::reloadFitsAModelThatOutgrewTheWindow() {
    QFETCH(bool, centre);
    QFETCH(float, zoom);
    QFETCH(float, newHalf);
    QFETCH(bool, refit);
    const testing::ScratchDir dir;
    const std::string path = dir.path("part.stl");
    writeBox(path, -10, 10);
    test::RunningViewer viewer;
    setFraming(viewer, centre ? Framing::centre : Framing::origin);
    viewer.frame().openFiles({QString::fromStdString(path)});
    QVERIFY(test::waitUntilIdle(viewer));
    {
        const std::lock_guard lock(viewer.scene().mutex);
        viewer.scene().view.zoomFactor = zoom;
    }
    viewer.session().redrawEvent().post();
    QTRY_VERIFY(test::showsCurrentScene(viewer));
    QCOMPARE(placeNow(viewer), zoom == 1.0f ? ScenePlace::whole : ScenePlace::partly);

    writeBox(path, -newHalf, newHalf);
    viewer.frame().runMenuCommand(kCmdReload);
    QVERIFY(test::waitUntilIdle(viewer));
    QCOMPARE(viewer.scene().view.sceneBounds.max[0], newHalf);  // the new box is in
    if (refit) {
        QTRY_VERIFY(test::showsCurrentScene(viewer));
        QCOMPARE(placeNow(viewer), ScenePlace::whole);
        QCOMPARE(viewer.scene().view.zoomFactor, 1.0f);
        QVERIFY(coveredPixels(viewer) > 1000);  // a picture, not an empty grey view
    } else {
        QCOMPARE(viewer.scene().view.zoomFactor, zoom);
    }
}

// The sample's support is off to one side of its centre, so its far side
// seen from Izo lies elsewhere: after Turn over the scene is measured again
// and drawn as a fresh fit from that side draws it.
void OpenedViewTest::turnOverKeepsTheModelWholeAndCentred() {
    ViewerOptions options;
    options.help = false;
    options.files = {test::kModel, test::kSupport};
    test::RunningViewer viewer(options);
    QVERIFY(test::waitUntilIdle(viewer));
    setFraming(viewer, Framing::centre);
    viewer.frame().runMenuCommand(kIzo);
    QTRY_VERIFY(test::showsCurrentScene(viewer));
    viewer.frame().runMenuCommand(kTurnOver);
    QCOMPARE(int{viewer.scene().angles.turnAngle}, 60);
    QTRY_VERIFY(test::showsCurrentScene(viewer));
    const QImage turned = viewer.view().shownImage();
    QCOMPARE(placeNow(viewer), ScenePlace::whole);
    {
        // A fit asked for from this side, as a standard view asks for it.
        const std::lock_guard lock(viewer.scene().mutex);
        requestCentreFit(viewer.scene().framing, viewer.scene().view);
    }
    viewer.session().redrawEvent().post();
    QTRY_VERIFY(test::showsCurrentScene(viewer));
    QCOMPARE(viewer.view().shownImage(), turned);

    // Origin framing turns over as it always has, without a new fit.
    setFraming(viewer, Framing::origin);
    const FramingState before = viewer.scene().framing;
    viewer.frame().runMenuCommand(kTurnOver);
    QCOMPARE(viewer.scene().framing.fitRequests, before.fitRequests);
    QCOMPARE(int{viewer.scene().angles.turnAngle}, 240);
}

QTEST_MAIN(OpenedViewTest)
#include "opened_view_test.moc"

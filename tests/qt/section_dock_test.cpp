// The Section panel on a real model: Tools > Section cuts the scene across z
// through its middle and shows the cut's figures; the keys and Shift with the
// wheel move the plane; a plane facing the viewer; the menu again, or the
// panel's close button, draws the whole model again.
#include "app/qt/section_dock.h"

#include <QAction>
#include <QComboBox>
#include <QLocale>
#include <QSlider>
#include <QtTest>
#include <optional>

#include "app/menu_table.h"
#include "tests/qt/viewer_fixture.h"

using namespace prismet;

namespace {

QString realModel(const char* file) {
    return QStringLiteral(PRISMET_SOURCE_DIR "/tests/data/models/") + QString::fromUtf8(file);
}

SectionView sectionOf(Scene& scene) {
    const std::lock_guard lock(scene.mutex);
    return scene.options.section;
}

void sendWheel(QWidget* target, int notches, Qt::KeyboardModifiers modifiers) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent wheel(at, target->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

}  // namespace

class SectionDockTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cutsMeasuresMovesAndEnds();
};

void SectionDockTest::cutsMeasuresMovesAndEnds() {
    ViewerOptions options;
    options.help = false;
    options.files = {realModel("numpystl__binary_Cube.stl")};  // a cube of side 2
    test::RunningViewer viewer(options);
    QVERIFY(viewer.started());
    QVERIFY(test::waitUntilIdle(viewer));
    FrameWindow& frame = viewer.frame();
    SectionDock* dock = frame.sectionDock();
    QVERIFY(dock->isHidden());
    QCOMPARE(sectionOf(viewer.scene()).mode, SectionMode::off);

    frame.runMenuCommand(kCmdSection);
    QVERIFY(frame.commandAction(kCmdSection)->isChecked());
    QVERIFY(dock->isVisible());
    const SectionView first = sectionOf(viewer.scene());
    QCOMPARE(first.mode, SectionMode::z);
    const SceneBounds bounds = viewer.scene().view.sceneBounds;
    QCOMPARE(first.at, (double{bounds.min[2]} + bounds.max[2]) / 2);
    QVERIFY(QTest::qWaitFor([&] { return dock->figuresText().contains("Area: 4 units²"); }, 5000));
    QVERIFY2(dock->figuresText().contains("Perimeter: 8 units"), qPrintable(dock->figuresText()));

    // A hundredth of the cube's height forward with ], back with Shift and the wheel.
    const double step = (double{bounds.max[2]} - bounds.min[2]) * kSectionStepShare;
    QTest::keyClick(&frame, Qt::Key_BracketRight);
    QCOMPARE(sectionOf(viewer.scene()).at, first.at + step);
    sendWheel(frame.view()->canvas(), -3, Qt::ShiftModifier);
    QVERIFY(std::abs(sectionOf(viewer.scene()).at - (first.at - 2 * step)) < 1e-9);
    // A plane facing the viewer passes through the centre at first.
    dock->findChild<QComboBox*>()->setCurrentIndex(3);
    QCOMPARE(sectionOf(viewer.scene()).mode, SectionMode::facing);
    QCOMPARE(sectionOf(viewer.scene()).at, 0.0);
    QVERIFY(QTest::qWaitFor([&] { return dock->figuresText().contains("Area: 4 units²"); }, 5000));

    frame.runMenuCommand(kCmdSection);
    QCOMPARE(sectionOf(viewer.scene()).mode, SectionMode::off);
    QVERIFY(dock->isHidden());
    QVERIFY(!frame.commandAction(kCmdSection)->isChecked());
    // The wheel zooms again without a section.
    sendWheel(frame.view()->canvas(), 1, Qt::ShiftModifier);
    QCOMPARE(sectionOf(viewer.scene()).mode, SectionMode::off);
}

QTEST_MAIN(SectionDockTest)
#include "section_dock_test.moc"

// The zoom-and-pan dialog's widgets: what it opens with, typing and the
// slider with its guard time, OK, Cancel, "Screen pixels" and show all.
#include "app/qt/dialogs/zoom_pan_dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "app/viewer.h"
#include "platform/clock.h"
#include "tests/qt/widget_screenshot.h"

namespace prismet {

// Works the zoom-and-pan dialog through its widgets, found by object name, and compares what the
// fields show with the view state of a shared scene. init() puts the clock, the settings and the
// view back to known values around each test, since the viewer lives as long as the test object.
// The installed manual clock lets a test step over the slider's guard time without waiting. Zoom
// changes reach the scene while the dialog is open, whereas the pan and the visible box are
// settled by OK or by show all.
class ZoomPanDialogTest : public QObject {
    Q_OBJECT

    ManualClock clock_;

    template <typename T>
    static T* control(QDialog& dialog, const char* name) {
        // findChild matches type and name together, so a control of another type also ends the run
        // here instead of passing on a null pointer.
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr) qFatal("no control %s", name);
        return widget;
    }
    static QString text(QDialog& dialog, const char* name) {
        return control<QLineEdit>(dialog, name)->text();
    }
    // Real key events make the dialog see the text as a user would produce it, through the empty
    // field and each partial value: "-0" arrives as "", "-" and "-0".
    static void retype(QDialog& dialog, const char* field, const QString& value) {
        auto* edit = control<QLineEdit>(dialog, field);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, value);
    }
    // On the indicator end: a radio button takes clicks on its indicator and text only.
    static void click(QDialog& dialog, const char* name) {
        auto* button = control<QAbstractButton>(dialog, name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    // For the tests that do not press "Show All".
    static std::function<void()> noShowAll() {
        return [] {};
    }

private slots:
    void initTestCase() { installClock(&clock_); }
    // Takes the clock out again before clock_ is destroyed with the test object.
    void cleanupTestCase() { installClock(nullptr); }
    void init() {
        clock_.now = 1000;
        viewer.settings = kDefaultSettings;
        scene.view = ViewState{};
    }
    void cleanup() { init(); }

    void opensWithZoomAndLastStep() {
        scene.view.zoomFactor = 1.234f;
        ZoomPanDialog dialog(scene, noShowAll());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Zoom and Pan"));
        QCOMPARE(text(dialog, "zoomFactor"), QStringLiteral("1.23"));
        QCOMPARE(text(dialog, "panX"), QStringLiteral("2.00"));
        QCOMPARE(text(dialog, "panY"), QStringLiteral("22.00"));
        // Position 5 stands for a zoom of 2, yet opening the dialog must not change the zoom to
        // that.
        QCOMPARE(control<QSlider>(dialog, "zoomSlider")->value(), 5);
        QCOMPARE(control<QSlider>(dialog, "zoomSlider")->maximum(), 9);
        QVERIFY(!control<QRadioButton>(dialog, "screenPixels")->isChecked());
        QCOMPARE(control<QPushButton>(dialog, "showAllButton")->text(), QStringLiteral("Show All"));
        QCOMPARE(control<QRadioButton>(dialog, "screenPixels")->text(), QStringLiteral("Screen pixels"));
        QCOMPARE(control<QGroupBox>(dialog, "zoomGroup")->title(), QStringLiteral("Zoom:"));
        QCOMPARE(control<QGroupBox>(dialog, "panGroup")->title(), QStringLiteral("Pan:"));
        QCOMPARE(control<QPushButton>(dialog, "cancelButton")->text(), QStringLiteral("Cancel"));
        test::saveScreenshot(dialog, QStringLiteral("dialog_zoompan.png"));
        dialog.reject();
        // The zoom was 1.234: the two decimals of the text field have reached the scene even
        // though the dialog was cancelled.
        QCOMPARE(scene.view.zoomFactor, 1.23f);
    }

    void zoomBeyondTheSliderLeavesTheArm() {
        // By the slider's rule of 2^(position - 4), the last position, 9, is a zoom of 32, so 40
        // lies beyond it.
        scene.view.zoomFactor = 40.0f;
        ZoomPanDialog dialog(scene, noShowAll());
        QCOMPARE(control<QSlider>(dialog, "zoomSlider")->value(), 0);
    }

    void sliderSetsPowersOfTwoOutsideTheGuard() {
        ZoomPanDialog dialog(scene, noShowAll());
        auto* slider = control<QSlider>(dialog, "zoomSlider");
        // The dialog opened at 1000 and it is now 1100: exactly 100 is still too early, and 1101
        // is the first moment that counts.
        clock_.now += 100;  // still inside the guard
        slider->setValue(6);
        QCOMPARE(scene.view.zoomFactor, 1.0f);
        QCOMPARE(text(dialog, "zoomFactor"), QStringLiteral("1.00"));
        clock_.now += 1;
        // Position 7 gives 2^(7 - 4) = 8.
        slider->setValue(7);
        slider->setValue(6);
        QCOMPARE(scene.view.zoomFactor, 8.0f);  // the second move came within the new guard time
        clock_.now += 101;
        // Position 2 gives 2^(2 - 4) = 0.25, now that 101 has passed since the last accepted move.
        slider->setValue(6 - 4);
        QCOMPARE(scene.view.zoomFactor, 0.25f);
        QCOMPARE(text(dialog, "zoomFactor"), QStringLiteral("0.25"));
    }

    void typedZoomStaysAfterCancel() {
        ZoomPanDialog dialog(scene, noShowAll());
        dialog.show();
        retype(dialog, "zoomFactor", "3");
        QCOMPARE(scene.view.zoomFactor, 3.0f);
        retype(dialog, "zoomFactor", "-0");  // not a usable zoom: 3 stays
        click(dialog, "cancelButton");
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(scene.view.zoomFactor, 3.0f);
        // Typing changes the zoom factor alone; the visible box is not computed without OK.
        QCOMPARE(scene.view.sceneBounds.viewHi, (ViewState{}.sceneBounds.viewHi));
    }

    void okZoomsAndMoves_data() {
        QTest::addColumn<bool>("screenPixels");
        QTest::addColumn<float>("step");
        QTest::newRow("model units") << false << 10.0f;
        // With a pixel scale of 4, ten screen pixels are 10 / 4 = 2.5 model units.
        QTest::newRow("screen pixels") << true << 2.5f;
    }
    void okZoomsAndMoves() {
        QFETCH(bool, screenPixels);
        QFETCH(float, step);
        scene.view.pixelScale = 4.0f;
        scene.view.sceneBounds.homeLo = {-10, -20, -30};
        scene.view.sceneBounds.homeHi = {10, 20, 30};
        scene.view.sceneBounds.panOffset = {0, 0, 0};
        ZoomPanDialog dialog(scene, noShowAll());
        dialog.show();
        retype(dialog, "zoomFactor", "2");
        retype(dialog, "panX", "10");
        retype(dialog, "panY", "0");
        if (screenPixels) {
            click(dialog, "screenPixels");
            click(dialog, "screenPixels");  // alone in its group: stays checked
            QVERIFY(control<QRadioButton>(dialog, "screenPixels")->isChecked());
        }
        click(dialog, "okButton");
        const SceneBounds& b = scene.view.sceneBounds;
        QCOMPARE(scene.view.zoomFactor, 2.0f);
        // A zoom of 2 halves the home box in x and y, from 10 to 5 and from 20 to 10. The
        // parentheses keep the macro from splitting at the commas in the braces.
        QCOMPARE(b.viewLo, (Vec3f{-5, -10, 0}));
        QCOMPARE(b.viewHi, (Vec3f{5, 10, 100}));
        QCOMPARE(b.panOffset, (Vec3f{step, 0, 0}));
        QCOMPARE(b.panStep[0], step);
    }

    void okWithHostileTexts() {
        ZoomPanDialog dialog(scene, noShowAll());
        dialog.show();
        retype(dialog, "zoomFactor", "nan");
        retype(dialog, "panX", "1e999");
        control<QLineEdit>(dialog, "panY")->setText(QString(100000, QLatin1Char('x')));
        QTest::keyClick(control<QLineEdit>(dialog, "panY"), Qt::Key_Return);  // Enter is OK
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(scene.view.zoomFactor, 1.0f);
        // None of the three texts is usable, so the zoom and the steps keep their values. OK still
        // adds the steps 2 and 22 to the offset, and z stays as it was.
        QCOMPARE(scene.view.sceneBounds.panStep, (Vec3f{2, 22, 33}));
        QCOMPARE(scene.view.sceneBounds.panOffset, (Vec3f{4, 44, 33}));
    }

    void showAllRunsTheMeasurementAndCloses() {
        int calls = 0;
        scene.view.zoomFactor = 2.0f;
        ZoomPanDialog dialog(scene, [this, &calls] {
            ++calls;
            measureSceneExtents(scene);
        });
        dialog.show();
        click(dialog, "showAllButton");
        QCOMPARE(calls, 1);
        QVERIFY(!dialog.isVisible());
        // The measurement undoes the zoom of 2 and the pan, which shows that the callback's result
        // outlives the closing dialog.
        QCOMPARE(scene.view.zoomFactor, 1.0f);
        QCOMPARE(scene.view.sceneBounds.panOffset, (Vec3f{0, 0, 0}));
        QCOMPARE(scene.view.sceneBounds.viewLo, (Vec3f{-50, -50, -50}));
    }

    void runIsModalAndCallsTheGivenShowAll() {
        int calls = 0;
        // Queued before run() blocks, so it fires inside the dialog's own event loop. Without a
        // click there, run() would not return; qFatal ends the test instead of letting it hang.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<ZoomPanDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) qFatal("no modal zoom-and-pan dialog");
            click(*dialog, "showAllButton");
        });
        ZoomPanDialog::run(nullptr, scene, [&calls] { ++calls; });
        QCOMPARE(calls, 1);
    }

private:
    prismet::Viewer viewer;
    // Bound to a part of viewer, which therefore has to be declared first.
    Scene& scene = viewer.scene;
};

}  // namespace prismet

QTEST_MAIN(prismet::ZoomPanDialogTest)
#include "zoom_pan_dialog_test.moc"

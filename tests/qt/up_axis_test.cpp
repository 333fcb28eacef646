// View > Up Axis in the window: the two entries checked as the choice is,
// the choice kept for the next run (anything stored but z or y counts as z),
// and the views and the turntable drag that follow it.
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include "app/menu_table.h"
#include "app/qt/viewer_preferences.h"
#include "scene/standard_views.h"
#include "tests/qt/viewer_fixture.h"

namespace prismet {

class UpAxisTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { QSettings().clear(); }

    void entriesAreCheckedAsChosenAndTheChoiceIsKept() {
        test::RunningViewer viewer;
        QAction* z = viewer.frame().commandAction(kCmdUpAxisZ);
        QAction* y = viewer.frame().commandAction(kCmdUpAxisY);
        QVERIFY(z != nullptr && y != nullptr);
        QCOMPARE(viewer.frame().commandAction(kCmdUpAxisMenu)->text(), QStringLiteral("Up A&xis"));
        QVERIFY(z->isCheckable() && y->isCheckable());
        QVERIFY(z->isChecked() && !y->isChecked());

        y->trigger();
        QVERIFY(!z->isChecked() && y->isChecked());
        QCOMPARE(viewer.view().upAxis(), UpAxis::y);
        QCOMPARE(QSettings().value("view/upAxis").toString(), QStringLiteral("y"));
        ViewerPreferences next;
        restoreViewerPreferences(next);
        QCOMPARE(next.upAxis, UpAxis::y);

        // The next standard view is that of y.
        viewer.frame().commandAction(standardViewByName("top")->command)->trigger();
        QCOMPARE(int{viewer.scene().angles.tiltAngle}, 270);
        QCOMPARE(viewer.view().verticalBar()->value(), 270);

        z->trigger();
        QVERIFY(z->isChecked() && !y->isChecked());
        QCOMPARE(viewer.view().upAxis(), UpAxis::z);
        restoreViewerPreferences(next);
        QCOMPARE(next.upAxis, UpAxis::z);
    }

    void storedChoiceIsRead_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("y") << QVariant("y") << int(UpAxis::y);
        QTest::newRow("z") << QVariant("z") << int(UpAxis::z);
        QTest::newRow("none") << QVariant() << int(UpAxis::z);
        QTest::newRow("unknown word") << QVariant("x") << int(UpAxis::z);
        QTest::newRow("upper case") << QVariant("Y") << int(UpAxis::z);
        QTest::newRow("number") << QVariant(1) << int(UpAxis::z);
        QTest::newRow("list") << QVariant(QStringList{"y", "z"}) << int(UpAxis::z);
    }

    void storedChoiceIsRead() {
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        if (stored.isValid()) QSettings().setValue("view/upAxis", stored);
        ViewerPreferences preferences;
        preferences.upAxis = UpAxis::y == UpAxis(expected) ? UpAxis::z : UpAxis::y;
        restoreViewerPreferences(preferences);
        QCOMPARE(int(preferences.upAxis), expected);
    }

    // With y up a drag across from the front spins the model about y, which
    // from this view moves the turn alone.
    void leftDragSpinsAboutTheChosenAxis() {
        ViewerOptions options;
        options.help = false;
        options.files = {test::kModel};
        test::RunningViewer viewer(options);
        QVERIFY(test::waitUntilIdle(viewer));
        viewer.frame().commandAction(kCmdUpAxisY)->trigger();
        viewer.frame().runMenuCommand(standardViewByName("front")->command);
        QVERIFY(test::waitUntilIdle(viewer));
        QCOMPARE(int{viewer.scene().angles.tiltAngle}, 180);
        QWidget* canvas = viewer.view().canvas();
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(canvas, QPoint(120, 100));
        QTest::mouseMove(canvas, QPoint(140, 100));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(140, 100));
        QCOMPARE(int{viewer.scene().angles.turnAngle}, 200);
        QCOMPARE(int{viewer.scene().angles.tiltAngle}, 180);
        QCOMPARE(int{viewer.scene().angles.rollAngle}, 0);
    }
};

}  // namespace prismet

QTEST_MAIN(prismet::UpAxisTest)
#include "up_axis_test.moc"

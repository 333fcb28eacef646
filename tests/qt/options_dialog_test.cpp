// The options dialog's widgets: texts and disabled controls, the state it
// opens with, and what OK and Cancel leave in the settings and the viewer's
// preferences.
#include "app/qt/dialogs/options_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <cstring>

#include "app/qt/viewer_preferences.h"
#include "app/viewer.h"
#include "tests/qt/widget_screenshot.h"

namespace prismet {

// Every test builds an OptionsDialog on the shared viewer, works it through the two helpers and
// then reads back the widgets or the viewer. Choices travel one way on opening, from the viewer
// into the buttons, and the other way on OK, so the tests set viewer fields before they construct
// a dialog. Painting modes are bit sets: bit 0 is the "Turn on" box and the higher bits pick the
// shading. Functions ending in _data supply the rows for the test of the same name.
class OptionsDialogTest : public QObject {
    Q_OBJECT

    template <typename T = QAbstractButton>
    static T* control(QDialog& dialog, const char* name) {
        // The search goes through all descendants, so a control is found inside its group box too.
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        // A missing name ends the whole run here, so callers use the result without a null check.
        // QVERIFY can't do this job: on failure it returns without a value, and this function has
        // to return a pointer.
        if (widget == nullptr) qFatal("no control %s", name);
        return widget;
    }
    // On the indicator end: check boxes and radio buttons take clicks on their
    // indicator and text only.
    static void click(QDialog& dialog, const char* name) {
        // The default type QAbstractButton covers check boxes, radio buttons and push buttons
        // alike.
        auto* button = control(dialog, name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

private slots:
    // Runs once before the first test, so standard paths already point to test locations when a
    // dialog is first accepted.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Qt Test calls this before each test function and again before each data row, so choices
    // accepted in one row don't leak into the next.
    void init() {
        viewer.settings = kDefaultSettings;
        viewer.preferences = {};
    }

    void controlsCarryTheirTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        const struct {
            const char* name;
            const char* text;
            bool enabled;
        } rows[] = {
            {"surfaceOn", "Turn on", true},
            {"surfaceLambert", "Lambert", true},
            {"surfaceEnhanced", "Lambert Enhanced", true},
            {"surfaceGouraud", "Gouraud", true},
            {"surfacePhong", "Phong", true},
            {"edgeOn", "Turn on", true},
            {"edgeConstant", "Constant", true},
            {"edgeLambert", "Lambert", true},
            {"edgeEnhanced", "Lambert Enhanced", false},
            {"systemPalette", "System palette ", true},
            {"shadows", "Shadows", false},
            {"classicMouse", "Classic mouse", true},
            {"openInLastView", "Open models in the last view", true},
            {"okButton", "OK", true},
            {"cancelButton", "Cancel", true},
        };
        // The object name doubles as the row's label, so a failure names the control.
        for (const auto& row : rows) QTest::newRow(row.name) << row.name << row.text << row.enabled;
    }
    void controlsCarryTheirTexts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        OptionsDialog dialog(viewer);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("View options:"));
        auto* button = control(dialog, name.toLatin1().constData());
        // The comparison is exact: the trailing space in "System palette " counts.
        QCOMPARE(button->text(), text);
        QCOMPARE(button->isEnabled(), enabled);
    }

    void groupTitlesAsSpelled() {
        OptionsDialog dialog(viewer);
        QStringList titles;
        for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) titles << group->title();
        // Sorted so that the order in which the dialog creates its groups doesn't matter.
        titles.sort();
        QCOMPARE(titles, (QStringList{"Edges painting", "Surface painting"}));
    }

    void opensWithTheSettings_data() {
        QTest::addColumn<int>("surface");
        QTest::addColumn<int>("edge");
        QTest::addColumn<int>("palette");
        QTest::addColumn<QStringList>("checked");
        // Surface 1 is bit 0 alone: on, with Lambert as the shading when no higher bit is set.
        // Edge 0 is off, with Constant chosen.
        QTest::newRow("defaults") << 1 << 0 << 0
                                  << QStringList{"surfaceOn", "surfaceLambert", "edgeConstant"};
        QTest::newRow("all on") << 3 << 3 << 1
                                << QStringList{"surfaceOn", "surfaceEnhanced", "edgeOn", "edgeLambert",
                                               "systemPalette"};
        // 0x10000 is not zero but its lowest bit is, and the system palette box has to stay clear.
        // Surface 2 has the Enhanced bit without bit 0, so the shading shows while "Turn on" is
        // unchecked.
        QTest::newRow("palette high bits")
            << 2 << 1 << 0x10000 << QStringList{"surfaceEnhanced", "edgeOn", "edgeConstant"};
        QTest::newRow("Gouraud") << 5 << 0 << 0 << QStringList{"surfaceOn", "surfaceGouraud", "edgeConstant"};
        // 8 is the Phong bit without bit 0; with surfaces on it would be 9.
        QTest::newRow("Phong, surfaces off") << 8 << 0 << 0 << QStringList{"surfacePhong", "edgeConstant"};
    }
    void opensWithTheSettings() {
        QFETCH(int, surface);
        QFETCH(int, edge);
        QFETCH(int, palette);
        QFETCH(QStringList, checked);
        viewer.settings.surfacePainting = surface;
        viewer.settings.edgePainting = edge;
        viewer.settings.systemPalette = palette;
        OptionsDialog dialog(viewer);
        QStringList actual;
        // Collects every checked button, so an extra one fails the row just as a missing one does.
        // Push buttons such as OK are not checkable and add nothing.
        for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
            if (b->isChecked()) actual << b->objectName();
        }
        actual.sort();
        checked.sort();
        QCOMPARE(actual, checked);
        // Only the "defaults" row has this pair of values, so one picture is saved per run.
        if (surface == 1 && edge == 0) test::saveScreenshot(dialog, QStringLiteral("dialog_options.png"));
    }

    void okWritesTheChoices() {
        viewer.settings.surfacePainting = 1 | 0x40;  // bits above 1 are kept
        OptionsDialog dialog(viewer);
        // Showing the dialog lays out its buttons, and click() needs their final height. exec()
        // would block here until the dialog closed.
        dialog.show();
        // surfaceOn is left out because it is already checked, and a click would turn it off.
        for (const char* name : {"surfaceEnhanced", "edgeOn", "edgeLambert", "systemPalette"}) {
            click(dialog, name);
        }
        click(dialog, "okButton");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Enhanced adds 2 to the 1 already set, and 0x40, which no control here stands for,
        // survives: 65 becomes 67.
        QCOMPARE(viewer.settings.surfacePainting, 3 | 0x40);
        QCOMPARE(viewer.settings.edgePainting, 3);
        QCOMPARE(viewer.settings.systemPalette, 1);
    }

    // The four surface radio buttons are one group: the last one clicked is
    // the one OK writes, and the dialog opens on the choice it wrote.
    void okWritesTheSmoothShadings_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Gouraud") << 1 << QStringList{"surfaceGouraud"} << 5 << "surfaceGouraud";
        QTest::newRow("Phong after Enhanced")
            << 1 << QStringList{"surfaceEnhanced", "surfacePhong"} << 9 << "surfacePhong";
        // 9 is on plus Phong (1 + 8). Choosing Enhanced must clear the 8 as well as set the 2,
        // giving 3 and not 11.
        QTest::newRow("Enhanced after Phong")
            << 9 << QStringList{"surfaceEnhanced"} << 3 << "surfaceEnhanced";
        // 5 is on plus Gouraud (1 + 4). Clicking surfaceOn takes away the 1 and Lambert the 4,
        // leaving 0.
        QTest::newRow("Lambert after Gouraud, surfaces off")
            << 5 << QStringList{"surfaceOn", "surfaceLambert"} << 0 << "surfaceLambert";
    }
    void okWritesTheSmoothShadings() {
        QFETCH(int, before);
        QFETCH(QStringList, clicks);
        QFETCH(int, after);
        QFETCH(QString, shown);
        viewer.settings.surfacePainting = before;
        {
            // This dialog is gone before the second one opens, so the reopened state can come only
            // from the viewer.
            OptionsDialog dialog(viewer);
            dialog.show();
            for (const QString& name : clicks) click(dialog, name.toLatin1().constData());
            click(dialog, "okButton");
        }
        QCOMPARE(viewer.settings.surfacePainting, after);
        // OK must also carry the new settings into the scene's render options, not just store
        // them.
        QVERIFY(viewer.scene.options == renderOptionsFrom(viewer.settings));
        OptionsDialog reopened(viewer);
        QVERIFY(control(reopened, shown.toLatin1().constData())->isChecked());
    }

    void cancelChangesNothing() {
        OptionsDialog dialog(viewer);
        dialog.show();
        for (const char* name :
             {"surfaceOn", "surfaceEnhanced", "edgeOn", "systemPalette", "classicMouse", "openInLastView"})
            click(dialog, name);
        click(dialog, "cancelButton");
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Comparing the whole block catches a change in any setting, not only in those clicked
        // above.
        QVERIFY(std::memcmp(&viewer.settings, &kDefaultSettings, sizeof viewer.settings) == 0);
        QVERIFY(!viewer.preferences.classicMouse && !viewer.preferences.openInLastView);
    }

    // The two preferences live beside the settings block, which they leave
    // alone, and the next run reads them back.
    void preferencesShowAndOkKeepsThem() {
        viewer.preferences.classicMouse = true;
        OptionsDialog dialog(viewer);
        dialog.show();
        QVERIFY(control(dialog, "classicMouse")->isChecked());
        QVERIFY(!control(dialog, "openInLastView")->isChecked());
        // Both clicks toggle: the first clears a set preference, the second sets a clear one, so
        // OK is tested in both directions.
        click(dialog, "classicMouse");
        click(dialog, "openInLastView");
        click(dialog, "okButton");
        QVERIFY(!viewer.preferences.classicMouse);
        QVERIFY(viewer.preferences.openInLastView);
        QVERIFY(std::memcmp(&viewer.settings, &kDefaultSettings, sizeof viewer.settings) == 0);
        // A separate object stands in for the next run, so its values must come from what OK
        // stored and not from the viewer.
        ViewerPreferences next{true, false};
        restoreViewerPreferences(next);
        QVERIFY(!next.classicMouse);
        QVERIFY(next.openInLastView);
        // Removes the stored entries so that they don't outlast the test.
        QSettings().clear();
    }

private:
    // Lives as long as the test object and is shared by all tests, which is why init() resets it.
    prismet::Viewer viewer;
};

}  // namespace prismet

QTEST_MAIN(prismet::OptionsDialogTest)
#include "options_dialog_test.moc"

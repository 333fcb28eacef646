// The lighting dialog's widgets: the fields it opens with, OK with typed
// text, and Cancel.
#include "app/qt/dialogs/lighting_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/lighting_dialog_logic.h"
#include "tests/qt/widget_screenshot.h"

namespace prismet {

// Drives a real LightingDialog over one shared Viewer and checks what reaches the viewer's
// settings. init restores the settings and the lighting memory before each test function and each
// data row, so no result depends on an earlier one. The tests find widgets by object name, type
// into them and leave through a button or Escape, then read the dialog's result and the stored
// brightness. Dialogs are opened with show, not exec, so the test keeps control between
// keystrokes.
class LightingDialogTest : public QObject {
    Q_OBJECT

    template <typename T>
    static T* control(QDialog& dialog, const char* name) {
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        // qFatal ends the run here because QVERIFY and QFAIL return without a value, which a
        // function returning a pointer cannot do.
        if (widget == nullptr) qFatal("no control %s", name);
        return widget;
    }
    static void retype(QDialog& dialog, const char* field, const QString& text) {
        auto* edit = control<QLineEdit>(dialog, field);
        // The old text is deleted by key because keyClicks types nothing for an empty text; the
        // deletion alone then leaves the field empty, as the "lamp emptied" row needs. Typed keys
        // also pass through any validator on the field, which setText would bypass.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

private slots:
    void init() {
        viewer.settings = kDefaultSettings;
        viewer.lighting = LightingMemory{};
    }
    void cleanup() { init(); }

    void opensWithTheBrightness() {
        LightingDialog dialog(viewer);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Lighting"));
        QCOMPARE(control<QLabel>(dialog, "lampLabel")->text(), QStringLiteral("Lamp brightness"));
        QCOMPARE(control<QLabel>(dialog, "backgroundLabel")->text(), QStringLiteral("Background brightness"));
        QCOMPARE(control<QPushButton>(dialog, "okButton")->text(), QStringLiteral("OK"));
        QCOMPARE(control<QPushButton>(dialog, "cancelButton")->text(), QStringLiteral("Cancel"));
        QCOMPARE(control<QLineEdit>(dialog, "lampBrightness")->text(), QStringLiteral("216"));
        QCOMPARE(control<QLineEdit>(dialog, "backgroundBrightness")->text(), QStringLiteral("128"));
        test::saveScreenshot(dialog, QStringLiteral("dialog_lighting.png"));
    }

    // Each row is the first use of the dialog in the run.
    void okStoresLimitedValues_data() {
        QTest::addColumn<QString>("lamp");
        QTest::addColumn<QString>("background");
        QTest::addColumn<int>("lampAfter");
        QTest::addColumn<int>("backgroundAfter");
        // Both ends of the range: lamp 0 rises to 1 and background 300 falls to 255.
        QTest::newRow("limits") << "0"
                                << "300" << 1 << 255;
        QTest::newRow("lamp emptied") << ""
                                      << "128" << 10 << 128;
        // Text without a number does not keep the defaults 216 and 128: the lamp becomes 10 and
        // the background 4.
        QTest::newRow("no numbers") << "bright"
                                    << "-" << 10 << 4;
        QTest::newRow("huge") << "1e999"
                              << "99999999999999" << 1 << 255;
    }
    void okStoresLimitedValues() {
        QFETCH(QString, lamp);
        QFETCH(QString, background);
        QFETCH(int, lampAfter);
        QFETCH(int, backgroundAfter);
        LightingDialog dialog(viewer);
        dialog.show();
        retype(dialog, "lampBrightness", lamp);
        retype(dialog, "backgroundBrightness", background);
        QTest::mouseClick(control<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(viewer.settings.lampBrightness, lampAfter);
        QCOMPARE(viewer.settings.backgroundBrightness, backgroundAfter);
    }

    void cancelOrEscapeKeepsValues() {
        for (const bool escape : {false, true}) {
            LightingDialog dialog(viewer);
            dialog.show();
            // 5 and 6 lie within the limits and differ from the defaults, so a stored value would
            // show in the comparisons below.
            retype(dialog, "lampBrightness", "5");
            retype(dialog, "backgroundBrightness", "6");
            if (escape) {
                // Escape goes to the dialog itself, where QDialog turns it into a reject.
                QTest::keyClick(&dialog, Qt::Key_Escape);
            } else {
                QTest::mouseClick(control<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
            }
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QCOMPARE(viewer.settings.lampBrightness, 216);
            QCOMPARE(viewer.settings.backgroundBrightness, 128);
        }
    }

private:
    prismet::Viewer viewer;
};

}  // namespace prismet

QTEST_MAIN(prismet::LightingDialogTest)
#include "lighting_dialog_test.moc"

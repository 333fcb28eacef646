// The product information dialog: its texts, the icon and the version from
// the settings in place of the template's 0.00.
#include "app/qt/dialogs/product_info_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/viewer.h"
#include "tests/qt/widget_screenshot.h"

namespace prismet {

class ProductInfoDialogTest : public QObject {
    Q_OBJECT

    static QString labelText(QDialog& dialog, const char* name) {
        const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
        return label != nullptr ? label->text() : QStringLiteral("<missing>");
    }

private slots:

    void showsNameKindVersionAndIcon() {
        ProductInfoDialog dialog(viewer.settings);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Prismet - Product Information"));
        QCOMPARE(labelText(dialog, "programName"), QStringLiteral("Prismet"));
        QCOMPARE(labelText(dialog, "programKind"), QStringLiteral("STL files Viewer "));
        QCOMPARE(labelText(dialog, "versionText"), QStringLiteral("0.53a"));
        const auto* icon = dialog.findChild<QLabel*>(QStringLiteral("programIcon"));
        QVERIFY(icon != nullptr && !icon->pixmap().isNull());
        test::saveScreenshot(dialog, QStringLiteral("dialog_product_info.png"));
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }

    // A version field without a zero byte is shown up to its eighth byte.
    void versionWithoutTerminatorStaysInItsField() {
        viewer.settings.version = {'1', '2', '3', '4', '5', '6', '7', '8'};
        ProductInfoDialog dialog(viewer.settings);
        QCOMPARE(labelText(dialog, "versionText"), QStringLiteral("12345678"));
    }

private:
    prismet::Viewer viewer;
};

}  // namespace prismet

QTEST_MAIN(prismet::ProductInfoDialogTest)
#include "product_info_dialog_test.moc"

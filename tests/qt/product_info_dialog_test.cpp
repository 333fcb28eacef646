// The product information dialog: its texts, the icon, and the program's one
// version, the one prismet-render --version prints, in place of the
// template's 0.00 and of the settings block's stored version field.
#include "app/qt/dialogs/product_info_dialog.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "tests/qt/widget_screenshot.h"

namespace prismet {

// Checks the product information dialog by its widgets' object names and compares its version line
// with what the separately run render program prints. One helper reads a label's text, another
// runs the program and cuts the version out of its output. The single test builds the dialog,
// compares title, texts and icon, saves a picture and closes it with its button.
class ProductInfoDialogTest : public QObject {
    Q_OBJECT

    static QString labelText(QDialog& dialog, const char* name) {
        // A label that is not found yields a marker text, so the comparison fails with a readable
        // message instead of dereferencing null.
        const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
        return label != nullptr ? label->text() : QStringLiteral("<missing>");
    }

    // "prismet-render 1.2.3" -> "1.2.3"
    static QString programVersion() {
        QProcess render;
        render.start(QStringLiteral(PRISMET_RENDER_EXE), {QStringLiteral("--version")});
        // A program that fails to start or does not finish in time gives an empty string, which
        // the test rejects before comparing.
        if (!render.waitForFinished()) return {};
        return QString::fromUtf8(render.readAllStandardOutput()).trimmed().section(QChar(' '), 1);
    }

private slots:

    void showsNameKindVersionAndIcon() {
        ProductInfoDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Prismet - Product Information"));
        QCOMPARE(labelText(dialog, "programName"), QStringLiteral("Prismet"));
        QCOMPARE(labelText(dialog, "programKind"), QStringLiteral("Viewer of solid models"));
        const QString version = programVersion();
        QVERIFY(!version.isEmpty() && version != QStringLiteral("0.53a"));
        QCOMPARE(labelText(dialog, "versionText"), QStringLiteral("Version ") + version);
        const auto* icon = dialog.findChild<QLabel*>(QStringLiteral("programIcon"));
        QVERIFY(icon != nullptr && !icon->pixmap().isNull());
        test::saveScreenshot(dialog, QStringLiteral("dialog_product_info.png"));
        dialog.show();
        // The dialog was shown just before, so being hidden afterwards is the button's doing.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }
};

}  // namespace prismet

QTEST_MAIN(prismet::ProductInfoDialogTest)
#include "product_info_dialog_test.moc"

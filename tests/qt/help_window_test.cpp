// The help window: each Help menu command's page from the built-in pages and
// from a folder, links that lead somewhere, and nothing shown without pages.
#include "app/qt/dialogs/help_window.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "app/help_pages.h"
#include "tests/qt/widget_screenshot.h"

namespace prismet {

// Help pages are opened from two places, the built-in resources and the source folder, and checked
// for file, title and working links. A command number goes through helpPageForCommand to a page,
// and showHelpPage then reports whether that page could be shown; when it could not, the window
// stays hidden. The default location follows an environment variable, which the last test sets and
// clears again for the whole process.
class HelpWindowTest : public QObject {
    Q_OBJECT

    static QString sourceHelpDir() { return QStringLiteral(PRISMET_SOURCE_DIR "/resources/help"); }

    // Every link target in the shown document, without its #fragment.
    static QStringList linkedFiles(const QTextDocument& document) {
        QStringList files;
        // Links are character formats on text fragments, so every fragment of every block is
        // visited. A link split over several fragments is listed more than once, which does no
        // harm to the existence check.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QString href = it.fragment().charFormat().anchorHref();
                // "keys.html#top" gives "keys.html", while a bare "#top" gives an empty name.
                if (!href.isEmpty()) files << href.section(QLatin1Char('#'), 0, 0);
            }
        }
        return files;
    }

private slots:
    void commandsOpenTheirPages_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        const struct {
            int command;
            const char* file;
            const char* title;
        } rows[] = {{kCommandHelpIndex, "index.html", "Prismet Help"},
                    {kCommandGeneralHelp, "general.html", "General help"},
                    {kCommandUsingHelp, "using.html", "Using help"},
                    {kCommandKeysHelp, "keys.html", "Keys help"}};
        // Two locations times four pages make eight rows, named for example "built-in index.html"
        // and "folder index.html".
        for (const QString& location : {QStringLiteral(":/help"), sourceHelpDir()}) {
            for (const auto& row : rows) {
                QTest::addRow("%s %s", location.startsWith(':') ? "built-in" : "folder", row.file)
                    << location << row.command << row.file << row.title;
            }
        }
    }
    void commandsOpenTheirPages() {
        QFETCH(QString, location);
        QFETCH(int, command);
        QFETCH(QString, file);
        QFETCH(QString, title);
        HelpWindow window(location);
        const auto page = helpPageForCommand(command);
        QVERIFY(page.has_value());
        QVERIFY(window.showHelpPage(*page));
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("Prismet Help File"));
        QVERIFY(window.browser()->source().toString().endsWith(file));
        QCOMPARE(window.browser()->documentTitle(), title);
        // Targets are resolved against the help location, so each must be a file there; a web
        // address would count as missing.
        for (const QString& linked : linkedFiles(*window.browser()->document())) {
            QVERIFY2(QFileInfo::exists(QDir(location).filePath(linked)), qPrintable(file + " -> " + linked));
        }
        // The index page is shown once per location, and only the built-in one is saved.
        if (command == kCommandHelpIndex && location.startsWith(':')) {
            test::saveScreenshot(window, QStringLiteral("help_window.png"));
        }
    }

    void otherCommandsHaveNoPage() {
        // Numbers without a page must give an empty result, not fall back to the index.
        for (const int command : {0, 262, 263, 10320, 10325})
            QVERIFY(!helpPageForCommand(command).has_value());
    }

    void missingPagesShowNothing() {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        // The first folder exists but holds no pages, the second does not exist at all.
        for (const QString& location : {empty.path(), empty.path() + QStringLiteral("/absent")}) {
            HelpWindow window(location);
            for (const HelpPage page :
                 {HelpPage::index, HelpPage::general, HelpPage::usingHelp, HelpPage::keys}) {
                QVERIFY(!window.showHelpPage(page));
            }
            // Checked after all four attempts on the same window, so none of them may have shown
            // it.
            QVERIFY(!window.isVisible());
        }
    }

    void environmentNamesTheHelpFolder() {
        // The folder does not exist, yet the variable's value is returned as it stands. A window
        // built without a location uses it too, and fails instead of turning to the built-in
        // pages.
        qputenv("PRISMET_HELP_DIR", "/nowhere/help");
        QCOMPARE(HelpWindow::defaultHelpLocation(), QStringLiteral("/nowhere/help"));
        HelpWindow window;
        QVERIFY(!window.showHelpPage(HelpPage::index));
        // With the variable gone, the default is the built-in location again.
        qunsetenv("PRISMET_HELP_DIR");
        QCOMPARE(HelpWindow::defaultHelpLocation(), QStringLiteral(":/help"));
    }
};

}  // namespace prismet

QTEST_MAIN(prismet::HelpWindowTest)
#include "help_window_test.moc"

// The help window: each Help menu command's page from the built-in pages and
// from a folder, links that lead somewhere, nothing shown without pages, and
// pages that name every menu command, key and file format there is.
#include "app/qt/dialogs/help_window.h"

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "app/help_pages.h"
#include "app/menu_table.h"
#include "tests/qt/widget_screenshot.h"

namespace prismet {

// Drives the window with real pages and compares what it shows with the application's own tables.
// Static helpers turn a page, a menu entry or a shown document into plain strings, and the slots
// compare those. The data function runs first and feeds its rows to the test of the same name,
// once per row. The menu and key tables serve as the list of what the pages must mention, so the
// tests hold no second copy of it. Each test that needs a window builds its own, so no window
// state passes between tests.
class HelpWindowTest : public QObject {
    Q_OBJECT

    static QString sourceHelpDir() { return QStringLiteral(PRISMET_SOURCE_DIR "/resources/help"); }

    // The text a reader sees on the built-in page `file`.
    static QString pageText(const char* file) {
        QFile page(QStringLiteral(":/help/") + QLatin1String(file));
        if (!page.open(QIODevice::ReadOnly)) return {};
        QTextDocument document;
        // Parsing the HTML first means tags and entities cannot hide a match. Collapsing
        // whitespace then lets a phrase that wraps over two source lines match its single-spaced
        // form.
        document.setHtml(QString::fromUtf8(page.readAll()));
        return document.toPlainText().simplified();
    }

    // A menu entry's text as the pages write it: no mnemonic, no key after a
    // tab, no dots that promise a dialog.
    static QString plainMenuText(std::string_view text) {
        QString plain = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        // The key goes first, because the dots end the text only once the tab part is cut:
        // "~Open...\tCtrl+O" becomes "Open..." here and "Open" after the chop.
        plain = plain.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('~'));
        if (plain.endsWith(QStringLiteral("..."))) plain.chop(3);
        return plain.trimmed();
    }

    // Every link target in the shown document, without its #fragment.
    static QStringList linkedFiles(const QTextDocument& document) {
        QStringList files;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QString href = it.fragment().charFormat().anchorHref();
                // A target such as "using.html#top" gives "using.html". Anchors without an address
                // are skipped, and a link split over several text fragments is listed more than
                // once, which does no harm to an existence check.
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
        // Two locations times four commands give eight rows, so the resource copy and the source
        // folder must meet the same expectations.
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
        // QVERIFY leaves the function on failure, so the optional is dereferenced below only when
        // it holds a page.
        QVERIFY(page.has_value());
        QVERIFY(window.showHelpPage(*page));
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("Prismet Help File"));
        QVERIFY(window.browser()->source().toString().endsWith(file));
        QCOMPARE(window.browser()->documentTitle(), title);
        for (const QString& linked : linkedFiles(*window.browser()->document())) {
            // QFileInfo also understands ":/" resource paths, so one check serves both locations.
            // Targets are resolved as relative file names.
            QVERIFY2(QFileInfo::exists(QDir(location).filePath(linked)), qPrintable(file + " -> " + linked));
        }
        if (command == kCommandHelpIndex && location.startsWith(':')) {
            test::saveScreenshot(window, QStringLiteral("help_window.png"));
        }
    }

    // A new command, key or format must reach the pages too.
    void pagesNameEveryCommandKeyAndFormat() {
        const QString all =
            pageText("index.html") + ' ' + pageText("general.html") + ' ' + pageText("using.html");
        const QString keys = pageText("keys.html");
        QVERIFY(!all.isEmpty() && !keys.isEmpty());
        for (const MenuEntry& entry : mainMenu()) {
            if (entry.id == kSeparator) continue;
            const QString text = plainMenuText(entry.text);
            // A menu text may stand on any of the four pages and in any letter case, while its
            // shortcut must be on the keys page exactly.
            QVERIFY2((all + ' ' + keys).contains(text, Qt::CaseInsensitive), qPrintable(text));
            if (!entry.shortcut.empty()) {
                // The round trip through QKeySequence gives Qt's portable spelling, so the page is
                // compared with that and not with the table's own way of writing the key.
                const QString key =
                    QKeySequence(QString::fromUtf8(entry.shortcut.data(),
                                                   static_cast<qsizetype>(entry.shortcut.size())))
                        .toString();
                QVERIFY2(keys.contains(key), qPrintable(key + " for " + text));
            }
        }
        // These shortcuts are looked up just as the table spells them, without that conversion.
        for (const KeyCommand& key : kKeyCommands) {
            QVERIFY(keys.contains(
                QString::fromUtf8(key.shortcut.data(), static_cast<qsizetype>(key.shortcut.size()))));
        }
        for (const char* format : {"binary", "ASCII STL", "Wavefront OBJ", "vertex/facet", "3MF"}) {
            QVERIFY2(pageText("index.html").contains(QLatin1String(format)), format);
            QVERIFY2(pageText("general.html").contains(QLatin1String(format)), format);
        }
    }

    void otherCommandsHaveNoPage() {
        for (const int command : {0, 262, 263, 10320, 10325})
            QVERIFY(!helpPageForCommand(command).has_value());
    }

    void missingPagesShowNothing() {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        // Two different failures: a folder that exists but holds no pages, and a path that does
        // not exist.
        for (const QString& location : {empty.path(), empty.path() + QStringLiteral("/absent")}) {
            HelpWindow window(location);
            for (const HelpPage page :
                 {HelpPage::index, HelpPage::general, HelpPage::usingHelp, HelpPage::keys}) {
                QVERIFY(!window.showHelpPage(page));
            }
            // Checked after all four attempts on the same window, so none of them may have made it
            // visible.
            QVERIFY(!window.isVisible());
        }
    }

    void environmentNamesTheHelpFolder() {
        qputenv("PRISMET_HELP_DIR", "/nowhere/help");
        QCOMPARE(HelpWindow::defaultHelpLocation(), QStringLiteral("/nowhere/help"));
        HelpWindow window;
        QVERIFY(!window.showHelpPage(HelpPage::index));
        qunsetenv("PRISMET_HELP_DIR");
        // Expecting the built-in location as soon as the variable is gone also requires that the
        // environment is read again on each call, not remembered from the first.
        QCOMPARE(HelpWindow::defaultHelpLocation(), QStringLiteral(":/help"));
    }
};

}  // namespace prismet

QTEST_MAIN(prismet::HelpWindowTest)
#include "help_window_test.moc"

// The Russian translation: chosen by the locale, showing the viewer's own
// Russian words where its English texts stand, and complete.
#include "platform/translation.h"

#include <QFile>
#include <QGroupBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QXmlStreamReader>
#include <QtTest>
#include <functional>
#include <vector>

#include "app/menu_table.h"
#include "app/qt/dialogs/options_dialog.h"
#include "app/qt/dialogs/zoom_pan_dialog.h"
#include "app/qt/main_menu.h"
#include "app/qt/translations.h"
#include "app/viewer.h"
#include "session/error_report.h"
#include "session/load_message.h"
#include "session/load_thread.h"
#include "tests/qt/widget_screenshot.h"

using namespace prismet;

namespace {

// Texts that the translation may still leave unfinished, by their English
// source. Each one named here is shown in English to Russian users.
const QStringList kKnownUnfinished = {};

// One text with its expected wording in both languages. The text is held as a function, not as a
// string, because it has to be composed again after each change of translation; a stored string
// would keep the language it was made in. The label only names the entry when the Russian
// comparison fails.
struct ShownText {
    const char* what;
    std::function<QString()> shown;
    QString english;
    QString russian;
};

// The std::string is read as UTF-8, which the Russian texts need.
QString core(const std::string& text) { return QString::fromStdString(text); }

// The words of a missing file's box, the cause translated where the reader
// finds it and the sentence where the box is written.
std::string loadFailure() {
    const LoadProblem problem =
        problemAbout(kErrOpen, "/m/a.stl", translate("LoadProblem", "the file does not exist"));
    return loadMessageWords(&problem, LoadStatus::cannotOpen, "/m/a.stl", FileNaming::byName);
}

// Each text as the viewer composes or shows it; the widgets are built anew,
// as a dialog is each time it opens.
std::vector<ShownText> shownTexts(Viewer& viewer) {
    auto zoomPanButton = [&viewer] {
        ZoomPanDialog dialog(viewer.scene, [] {});
        return dialog.findChild<QPushButton*>(QStringLiteral("showAllButton"))->text();
    };
    auto optionsText = [&viewer](const char* name) {
        return [&viewer, name]() -> QString {
            OptionsDialog dialog(viewer);
            if (auto* box = dialog.findChild<QGroupBox*>(QString::fromLatin1(name))) return box->title();
            return dialog.findChild<QRadioButton*>(QString::fromLatin1(name))->text();
        };
    };
    // Qt's own translation (qt6-translations-l10n) names the standard buttons.
    auto yesButton = [] {
        QMessageBox box;
        return box.addButton(QMessageBox::Yes)->text();
    };
    auto menuText = [](int command) {
        return [command] {
            QMenuBar bar;
            buildMainMenu(&bar, [](int) {});
            return findCommandAction(&bar, command)->text();
        };
    };
    return {
        {"reading status", [] { return core(translate("Status", kReadingText)); }, "Reading file...",
         "чтение файла..."},
        {"no file", [] { return core(composeErrorText(1, "")); }, "No file", "Нет файла"},
        {"read error", [] { return core(composeErrorText(2, "a.stl")); }, "Read error a.stl",
         "Ошибка чтения a.stl"},
        {"write error", [] { return core(composeErrorText(3, "")); }, "Write error", "Ошибка записи"},
        {"no memory", [] { return core(composeErrorText(40, "")); }, "Cannot allocate memory",
         "Не могу выделить память"},
        {"numbered error", [] { return core(composeErrorText(0x8001, "a.stl")); }, "Error #32769  a.stl",
         "Ошибка #32769  a.stl"},
        {"failed load", [] { return core(loadFailure()); }, "Cannot read a.stl: the file does not exist",
         "Не удаётся прочитать a.stl: файла нет"},
        {"open model command", menuText(kCmdReadStl), "&Open Model...", "&Открыть модель..."},
        {"quit command", menuText(kCmdQuit), "&Quit", "&Выход"},
        {"show all button", zoomPanButton, "Show All", "Показать Все"},
        {"standard views menu", menuText(kCmdStandardMenu), "Standard", "Стандартные виды"},
        {"show all command", menuText(kCmdShowAll), "Show &All\tHome", "Показать &все\tHome"},
        {"enhanced surfaces", optionsText("surfaceEnhanced"), "Lambert Enhanced", "Ламберт усиленный"},
        {"edge group", optionsText("edgeGroup"), "Edges painting", "Прорисовка рёбер"},
        {"quit question's button", yesButton, "&Yes", "&Да"},
    };
}

}  // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Installed translations act on the whole application. QtTest runs cleanup after each data row
    // and also after a failed check, so Russian cannot leak into the next test.
    void cleanup() { removeTranslations(); }
    void chosenFromTheLocale_data();
    void chosenFromTheLocale();
    void textsShowInTheChosenLanguage();
    void everyMessageIsTranslated();
};

void TranslationTest::chosenFromTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("russian");
    QTest::newRow("ru_RU") << "ru_RU" << true;
    // The language decides and not the country: Russian as used in Ukraine is expected to get the
    // translation too.
    QTest::newRow("ru_UA") << "ru_UA" << true;
    QTest::newRow("en_US") << "en_US" << false;
    QTest::newRow("de_DE") << "de_DE" << false;
    QTest::newRow("C") << "C" << false;
}

void TranslationTest::chosenFromTheLocale() {
    QFETCH(QString, locale);
    QFETCH(bool, russian);
    QCOMPARE(installTranslations(QLocale(locale)), russian);
    // Checks a composed text besides the return value, so reporting success without changing the
    // words would fail.
    QCOMPARE(core(composeErrorText(1, "")),
             russian ? QStringLiteral("Нет файла") : QStringLiteral("No file"));
}

// English without a translation, the viewer's Russian words with it, and
// English again once it is removed.
void TranslationTest::textsShowInTheChosenLanguage() {
    // Declared before the list, whose functions refer to it.
    Viewer viewer;
    const std::vector<ShownText> texts = shownTexts(viewer);
    for (const ShownText& t : texts) QCOMPARE(t.shown(), t.english);
    QVERIFY(installTranslations(QLocale(QLocale::Russian, QLocale::Russia)));
    for (const ShownText& t : texts) {
        // QVERIFY2 rather than QCOMPARE, so that a failure names the entry and prints the text
        // that was shown.
        QVERIFY2(t.shown() == t.russian, qPrintable(QStringLiteral("%1: %2").arg(t.what, t.shown())));
    }
    // Both dialogs are built while Russian is installed, since they take their texts when they are
    // constructed.
    ZoomPanDialog zoomPan(viewer.scene, [] {});
    test::saveScreenshot(zoomPan, QStringLiteral("dialog_zoompan_ru.png"));
    OptionsDialog options(viewer);
    test::saveScreenshot(options, QStringLiteral("dialog_options_ru.png"));
    removeTranslations();
    for (const ShownText& t : texts) QCOMPARE(t.shown(), t.english);
}

// The checked-in translation leaves nothing unfinished but the texts named
// above, so a text added without its Russian fails here by name.
void TranslationTest::everyMessageIsTranslated() {
    // Reads the translation's source from the source tree, where unfinished entries are still
    // marked.
    QFile file(QStringLiteral(PRISMET_SOURCE_DIR "/translations/prismet_ru.ts"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList unfinished;
    QString context;
    QString source;
    int messages = 0;
    // A message's source comes before its translation, and the context name before its messages,
    // so both variables belong to the current message when a translation element is reached.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            ++messages;
            // The attribute is read first because readElementText moves the reader on to the end
            // tag, where the attributes are gone.
            const bool open = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            if ((open || xml.readElementText().isEmpty()) && !kKnownUnfinished.contains(source)) {
                unfinished.append(context + QStringLiteral(": ") + source);
            }
        }
    }
    // atEnd is also true after a parse error, so without this check a damaged file would pass with
    // only its first part read.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Guards against a pass on a file in which no translation element was found.
    QVERIFY(messages > 0);
    QVERIFY2(unfinished.isEmpty(), qPrintable(unfinished.join(QStringLiteral("\n"))));
}

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"

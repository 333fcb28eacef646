// The model facts panel on real models: the figures after a load (worked out
// here from the shapes) with their units, a replaced model's facts leaving,
// late facts of an old load being dropped, the support's facts only with a
// support, every value whole at the default window size, View > Model
// Facts remembered between runs, and the counts of faults as links that turn
// the view to the first one with View > Mesh Problems on.
#include "app/qt/facts_dock.h"

#include <QAction>
#include <QHeaderView>
#include <QLocale>
#include <QSettings>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>
#include <optional>

#include "app/menu_table.h"
#include "tests/qt/viewer_fixture.h"

using namespace prismet;

namespace {

// The folder macro has to be a string literal, because it is joined to the rest of the path at
// compile time. Models are found from the source tree, so the test may be started from whatever
// directory.
QString realModel(const char* file) {
    return QStringLiteral(PRISMET_SOURCE_DIR "/tests/data/models/") + QString::fromUtf8(file);
}

// Waits until the loads of the command line and their facts are in.
bool waitForFacts(test::RunningViewer& viewer) {
    // Facts are waited for after the load itself, in that order, since && skips the second wait
    // when the first fails. The facts get at most 5 seconds. A timeout comes back as false, so
    // callers wrap the call in QVERIFY to stop there.
    return test::waitUntilIdle(viewer) &&
           QTest::qWaitFor([&] { return !viewer.frame().factsPending(); }, 5000);
}

using Expected = QList<std::pair<FactsDock::Row, QString>>;

}  // namespace

// Lets a QVariant hold the list, which addColumn and QFETCH need. The macro must stand at global
// scope, hence after the namespace is closed, and the alias keeps the comma of std::pair out of
// the macro's argument.
Q_DECLARE_METATYPE(Expected)

class FactsDockTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot by its name, once, before the first test. A slot ending in _data
    // likewise fills the table for the test that shares its name.
    void initTestCase();
    void figuresOfRealModels_data();
    void figuresOfRealModels();
    void newModelClearsTheSupportAndLateFactsAreDropped();
    void panelVisibilityIsRemembered();
    void unitsOfEachFormat_data();
    void unitsOfEachFormat();
    void everyValueIsWholeAtTheDefaultWindowSize();
    void faultCountsLinkToTheirFirstPlace();

private:
    // Optional because the folder is only made in initTestCase. As a member it then lasts as long
    // as the test object, so the viewers of all the tests share one settings folder.
    std::optional<testing::ScratchDir> config_;
};

void FactsDockTest::initTestCase() {
    // A scratch folder for QSettings, and figures written the same everywhere.
    config_.emplace();
    // Set before the first QSettings is made, so that on Unix the settings go to the scratch
    // folder and not to the user's own.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config_->path("config")));
    // The expected texts, such as 9,600 and 1,368, need the comma as thousands separator.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Each row names one or two files and the texts wanted in their columns; a fact that is not listed
// is not checked. For the notched cube with a = 40 the area is 6 × 1,600 = 9,600 and the volume
// 64,000 - 8,000 = 56,000. Its counts fit a closed surface too: 24 facets have 24 × 3 / 2 = 36
// edges, and 14 - 36 + 24 = 2.
void FactsDockTest::figuresOfRealModels_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("support");
    QTest::addColumn<Expected>("modelFacts");
    QTest::addColumn<Expected>("supportFacts");
    // A 40 mm cube without one corner octant: the notch keeps the area 6a²
    // and takes an eighth of the volume a³. The sphere's hole has 9 edges.
    QTest::newRow("notched cube, open sphere")
        << realModel("trimesh__7_8ths_cube.stl") << realModel("assimp__sphereWithHole.stl")
        << Expected{{FactsDock::fileRow, "trimesh__7_8ths_cube.stl"},
                    {FactsDock::folderRow, QStringLiteral(PRISMET_SOURCE_DIR "/tests/data/models")},
                    {FactsDock::formatRow, "Binary STL"},
                    {FactsDock::facetsRow, "24"},
                    {FactsDock::verticesRow, "14"},
                    {FactsDock::sizeRow, "40 × 40 × 40 units"},
                    {FactsDock::areaRow, "9,600 units²"},
                    {FactsDock::volumeRow, "56,000 units³"},
                    {FactsDock::closedRow, "yes"},
                    {FactsDock::openEdgesRow, "0"}}
        << Expected{{FactsDock::fileRow, "assimp__sphereWithHole.stl"},
                    {FactsDock::formatRow, "ASCII STL"},
                    {FactsDock::facetsRow, "285"},
                    {FactsDock::closedRow, "no"},
                    {FactsDock::openEdgesRow, "9"},
                    {FactsDock::nonmanifoldEdgesRow, "0"}};
    // A 10 x 20 x 30 mm box: area 2 (200 + 600 + 300), volume 6000.
    QTest::newRow("3MF box in millimetres") << realModel("assimp__box.3mf") << QString()
                                            << Expected{{FactsDock::formatRow, "3MF package"},
                                                        {FactsDock::sizeRow, "10 × 20 × 30 mm"},
                                                        {FactsDock::areaRow, "2,200 mm²"},
                                                        {FactsDock::volumeRow, "6,000 mm³"},
                                                        {FactsDock::closedRow, "yes"}}
                                            << Expected{{FactsDock::fileRow, ""}, {FactsDock::facetsRow, ""}};
    // Two unit cubes that touch along one edge; Spider's 56 zero-area facets.
    QTest::newRow("cubes sharing an edge, spider")
        << realModel("trimesh__shared.STL") << realModel("assimp__Spider_binary.stl")
        << Expected{{FactsDock::areaRow, "12 units²"},
                    {FactsDock::volumeRow, "2 units³"},
                    {FactsDock::closedRow, "no"},
                    {FactsDock::nonmanifoldEdgesRow, "1"},
                    {FactsDock::openEdgesRow, "0"}}
        << Expected{{FactsDock::facetsRow, "1,368"}, {FactsDock::zeroAreaFacetsRow, "56"}};
}

// Runs once per data row, with a new viewer each time. In the row of the touching cubes the shared
// edge belongs to four facets, so the model is not closed although it has no open edge; the two
// cubes give area 2 × 6 and volume 2 × 1.
void FactsDockTest::figuresOfRealModels() {
    QFETCH(QString, model);
    QFETCH(QString, support);
    QFETCH(Expected, modelFacts);
    QFETCH(Expected, supportFacts);
    ViewerOptions options;
    options.help = false;
    options.files = {model};
    // Without a support no second file is passed, and the box row then expects empty texts in the
    // support's column.
    if (!support.isEmpty()) options.files << support;
    test::RunningViewer viewer(options);
    QVERIFY(viewer.started());
    QVERIFY(waitForFacts(viewer));
    const FactsDock* dock = viewer.frame().factsDock();
    // The second argument of text() picks the column: 0 for the model, 1 for the support. QCOMPARE
    // leaves the test at the first mismatch.
    for (const auto& [row, text] : modelFacts) QCOMPARE(dock->text(row, 0), text);
    for (const auto& [row, text] : supportFacts) QCOMPARE(dock->text(row, 1), text);
}

void FactsDockTest::newModelClearsTheSupportAndLateFactsAreDropped() {
    ViewerOptions options;
    options.help = false;
    options.files = {realModel("numpystl__binary_Cube.stl"), realModel("assimp__sphereWithHole.stl")};
    test::RunningViewer viewer(options);
    QVERIFY(waitForFacts(viewer));
    FactsDock* dock = viewer.frame().factsDock();
    // Shows that the support's column was filled before, so that finding it empty after the next
    // load means something.
    QCOMPARE(dock->text(FactsDock::openEdgesRow, 1), QStringLiteral("9"));
    QVERIFY(dock->supportShown());
    // Facts of the first load, as if they arrived only now.
    LoadedFacts late;
    // Read before openFiles below, so this number is older than the last load made so far, and the
    // replacing load comes later still.
    late.serial = viewer.session().loader().lastSerial() - 1;
    SlotFacts stale;
    stale.loaded = true;
    stale.path = "/late.stl";
    // Differs from the 12 facets of the unit cube, so late facts that were let in would show in
    // the last check.
    stale.facets = 7;
    late.solids.push_back(stale);

    viewer.frame().openFiles({realModel("trimesh__unit_cube.STL")});
    QVERIFY(waitForFacts(viewer));
    QCOMPARE(dock->text(FactsDock::fileRow, 0), QStringLiteral("trimesh__unit_cube.STL"));
    QCOMPARE(dock->text(FactsDock::areaRow, 0), QStringLiteral("6 units²"));
    QVERIFY(!dock->supportShown());
    QCOMPARE(dock->text(FactsDock::fileRow, 1), QString());
    QCOMPARE(dock->text(FactsDock::openEdgesRow, 1), QString());
    // Handed straight to the panel, without the loader, once the new model's facts are in; the
    // panel itself has to turn them away by their serial.
    dock->showFacts(late);
    QCOMPARE(dock->text(FactsDock::facetsRow, 0), QStringLiteral("12"));
}

// Three viewers stand for three runs. Each of the first two is destroyed at the end of its block,
// so the next one can learn the panel's state only from the settings.
void FactsDockTest::panelVisibilityIsRemembered() {
    // The settings are shared with the other tests, so a value left there would spoil the first
    // run.
    QSettings().remove("view/modelFacts");
    {
        test::RunningViewer viewer;
        FactsDock* dock = viewer.frame().factsDock();
        QAction* toggle = viewer.frame().commandAction(kCmdModelFacts);
        // isHidden() asks for the dock's own state; isVisible() would also be false whenever a
        // parent window is not shown.
        QVERIFY(dock->isHidden());  // hidden on a first run
        QVERIFY(toggle->isCheckable() && !toggle->isChecked());
        toggle->trigger();
        QVERIFY(!dock->isHidden());
        QVERIFY(toggle->isChecked());
    }
    {
        test::RunningViewer viewer;
        FactsDock* dock = viewer.frame().factsDock();
        QVERIFY(!dock->isHidden());
        dock->close();  // the panel's own close button
        QVERIFY(!viewer.frame().commandAction(kCmdModelFacts)->isChecked());
    }
    // The third run proves that closing the panel by itself is stored as well, not only the menu
    // command.
    test::RunningViewer viewer;
    QVERIFY(viewer.frame().factsDock()->isHidden());
}

// The box measures 1 × 2 × 3, which gives area 2 × (2 + 3 + 6) = 22 and volume 6. The first column
// is the unit as the facts carry it, the others are the texts shown; an empty unit is written as
// the word units.
void FactsDockTest::unitsOfEachFormat_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("volume");
    QTest::newRow("no unit (STL, OBJ)") << ""
                                        << "1 × 2 × 3 units"
                                        << "22 units²"
                                        << "6 units³";
    // Unicode has two look-alike characters for µ, the micro sign and the Greek letter, and the
    // comparison tells them apart. Keep the one the panel writes.
    QTest::newRow("micron") << "micron"
                            << "1 × 2 × 3 µm"
                            << "22 µm²"
                            << "6 µm³";
    QTest::newRow("millimeter") << "millimeter"
                                << "1 × 2 × 3 mm"
                                << "22 mm²"
                                << "6 mm³";
    QTest::newRow("centimeter") << "centimeter"
                                << "1 × 2 × 3 cm"
                                << "22 cm²"
                                << "6 cm³";
    QTest::newRow("inch") << "inch"
                          << "1 × 2 × 3 in"
                          << "22 in²"
                          << "6 in³";
    QTest::newRow("foot") << "foot"
                          << "1 × 2 × 3 ft"
                          << "22 ft²"
                          << "6 ft³";
    QTest::newRow("meter") << "meter"
                           << "1 × 2 × 3 m"
                           << "22 m²"
                           << "6 m³";
}

// Uses a panel alone, without viewer or loader. The mesh figures are filled in by hand, so only
// their formatting is tested.
void FactsDockTest::unitsOfEachFormat() {
    QFETCH(QString, unit);
    FactsDock dock;
    dock.loadStarted(1, 0, QStringLiteral("/m/box.3mf"));
    LoadedFacts facts;
    // Repeats the serial given to loadStarted, so the facts belong to the load the panel was told
    // about.
    facts.serial = 1;
    SlotFacts box;
    box.loaded = true;
    box.path = "/m/box.3mf";
    box.unit = unit.toStdString();
    box.vertices = 8;
    box.mesh.size = {1, 2, 3};
    box.mesh.area = 22;
    box.mesh.volume = 6;
    facts.solids.push_back(box);
    dock.showFacts(facts);
    // QTEST compares with the data column of the given name, so the expected texts need no QFETCH.
    QTEST(dock.text(FactsDock::sizeRow, 0), "size");
    QTEST(dock.text(FactsDock::areaRow, 0), "area");
    QTEST(dock.text(FactsDock::volumeRow, 0), "volume");
    QCOMPARE(dock.text(FactsDock::folderRow, 0), QStringLiteral("/m"));
    QVERIFY(!dock.supportShown());
}

// Long names without spaces, a deep folder and the support at the window's
// first size: the panel keeps to a third of the window, and every row is as
// tall as its value needs, so no value is cut or elided.
void FactsDockTest::everyValueIsWholeAtTheDefaultWindowSize() {
    // Written before the viewer is built, because the panel takes its first state from the
    // settings.
    QSettings().setValue("view/modelFacts", true);
    const testing::ScratchDir dir;
    const std::string folder = "a_rather/deeply_nested/folder_of/printed_parts_for_testing";
    std::filesystem::create_directories(dir.path(folder));
    const QString model =
        QString::fromStdString(dir.path(folder + "/prusa_i3_mk3s_extruder_idler_cutout.stl"));
    const QString support =
        QString::fromStdString(dir.path(folder + "/SupportStructureForTheIdlerCutout.stl"));
    QVERIFY(QFile::copy(realModel("trimesh__7_8ths_cube.stl"), model));
    QVERIFY(QFile::copy(realModel("assimp__sphereWithHole.stl"), support));
    ViewerOptions options;
    options.help = false;
    options.files = {model, support};
    test::RunningViewer viewer(options);
    QVERIFY(waitForFacts(viewer));
    FrameWindow& frame = viewer.frame();
    QCOMPARE(frame.size(), QSize(800, 600));
    const FactsDock* dock = frame.factsDock();
    QVERIFY(dock->isVisible() && dock->supportShown());
    // A third of 800 is 266 in whole numbers, so with one pixel of slack the panel may be 267
    // wide.
    QVERIFY2(dock->width() <= frame.width() / 3 + 1, qPrintable(QString::number(dock->width())));
    auto* table = dock->findChild<QTableWidget*>(QStringLiteral("modelFactsTable"));
    QVERIFY(table != nullptr);
    int values = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* value = table->item(row, 1);
        // Hidden rows and rows without a value, such as headings, have nothing that could be cut.
        if (table->isRowHidden(row) || value == nullptr || value->text().isEmpty()) continue;
        ++values;
        const int room = table->columnWidth(1) - 6;  // the cell's text margins
        // Measures the text wrapped to the width of the cell. The height of 10000 is only an upper
        // bound that leaves room for many lines, and wrapping anywhere suits names that have no
        // spaces to break at.
        const QRect needed =
            table->fontMetrics().boundingRect(QRect(0, 0, room, 10000), Qt::TextWrapAnywhere, value->text());
        QVERIFY2(table->rowHeight(row) >= needed.height(), qPrintable(value->text()));
        // The column must also be wide enough to keep a typical figure with its unit on one line.
        QVERIFY2(room >= table->fontMetrics().horizontalAdvance(QStringLiteral("56,000 units³")),
                 qPrintable(QString::number(room)));
    }
    // Both files must show a value in every fact row. This also keeps the loop from passing
    // because it skipped rows.
    QCOMPARE(values, 2 * FactsDock::rowCount);
}

// Supplies main() with the QApplication that widgets need. The .moc file included next holds the
// meta-object code, which a Q_OBJECT class declared in a source file needs.
QTEST_MAIN(FactsDockTest)
#include "facts_dock_test.moc"

void FactsDockTest::faultCountsLinkToTheirFirstPlace() {
    ViewerOptions options;
    options.help = false;
    options.files = {realModel("trimesh__wallhole.obj"), realModel("assimp__Spider_binary.stl")};
    test::RunningViewer viewer(options);
    QVERIFY(waitForFacts(viewer));
    FactsDock* dock = viewer.frame().factsDock();
    // The state depends on the settings earlier tests left behind. The command is a toggle, so
    // triggering it without this check could hide the panel.
    if (dock->isHidden()) viewer.frame().commandAction(kCmdModelFacts)->trigger();
    // Only counts that are not zero are links.
    const QList<std::tuple<FactsDock::Row, int, bool>> links{
        {FactsDock::openEdgesRow, 0, true},         {FactsDock::zeroAreaFacetsRow, 0, true},
        {FactsDock::nonmanifoldEdgesRow, 0, false}, {FactsDock::misorientedEdgesRow, 0, false},
        {FactsDock::misorientedEdgesRow, 1, true},  {FactsDock::zeroAreaFacetsRow, 1, true},
        {FactsDock::facetsRow, 0, false},
    };
    // A facet count is no fault, so it is not a link even when it is above zero.
    for (const auto& [row, column, linked] : links) QCOMPARE(dock->linked(row, column), linked);

    QAction* marks = viewer.frame().commandAction(kCmdMeshProblems);
    // The marks must be off at first, or the click below would prove nothing.
    QVERIFY(marks->isCheckable() && !marks->isChecked());
    QVERIFY(!viewer.scene().options.markProblems);
    auto* table = dock->findChild<QTableWidget*>(QStringLiteral("modelFactsTable"));
    QVERIFY(table != nullptr);
    // The open edges' count of the model: its table row follows the heading.
    QTableWidgetItem* item = table->item(1 + FactsDock::openEdgesRow, 1);
    // Confirms that the row worked out above really is the open edges' row before it is clicked.
    QCOMPARE(item->text(), QStringLiteral("92"));
    // Must come before the click: a row scrolled out of sight has a rectangle outside the
    // viewport, and the click would miss it.
    table->scrollToItem(item);
    const ProblemPlace place = dock->problemPlace(FactsDock::openEdgesRow, 0);
    QVERIFY(place.found);
    // The event goes to the viewport, because that widget takes the table's mouse input and
    // visualItemRect() uses its coordinates.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(item).center());
    QVERIFY(viewer.records().markProblems);
    QVERIFY(marks->isChecked());
    {
        // The lock covers only this block, so it is released before the command is triggered
        // below.
        const std::lock_guard lock(viewer.scene().mutex);
        QVERIFY(viewer.scene().options.markProblems);
    }
    // Switched off from the menu, the check mark follows.
    marks->trigger();
    QVERIFY(!viewer.records().markProblems);
    QVERIFY(!marks->isChecked());
}

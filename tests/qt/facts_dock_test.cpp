// The model facts panel on real models: the figures after a load (worked out
// here from the shapes), a replaced model's facts leaving, late facts of an
// old load being dropped, and View > Model Facts remembered between runs.
#include "app/qt/facts_dock.h"

#include <QAction>
#include <QLocale>
#include <QSettings>
#include <QtTest>
#include <optional>

#include "app/menu_table.h"
#include "tests/qt/viewer_fixture.h"

using namespace prismet;

namespace {

QString realModel(const char* file) {
    return QStringLiteral(PRISMET_SOURCE_DIR "/tests/data/models/") + QString::fromUtf8(file);
}

// Waits until the loads of the command line and their facts are in.
bool waitForFacts(test::RunningViewer& viewer) {
    return test::waitUntilIdle(viewer) &&
           QTest::qWaitFor([&] { return !viewer.frame().factsPending(); }, 5000);
}

using Expected = QList<std::pair<FactsDock::Row, QString>>;

}  // namespace

Q_DECLARE_METATYPE(Expected)

class FactsDockTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void figuresOfRealModels_data();
    void figuresOfRealModels();
    void newModelClearsTheSupportAndLateFactsAreDropped();
    void panelVisibilityIsRemembered();

private:
    std::optional<testing::ScratchDir> config_;
};

void FactsDockTest::initTestCase() {
    // A scratch folder for QSettings, and figures written the same everywhere.
    config_.emplace();
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config_->path("config")));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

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
                    {FactsDock::pathRow, realModel("trimesh__7_8ths_cube.stl")},
                    {FactsDock::formatRow, "Binary STL"},
                    {FactsDock::facetsRow, "24"},
                    {FactsDock::verticesRow, "14"},
                    {FactsDock::sizeRow, "40 × 40 × 40"},
                    {FactsDock::areaRow, "9,600"},
                    {FactsDock::volumeRow, "56,000"},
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
        << Expected{{FactsDock::areaRow, "12"},
                    {FactsDock::volumeRow, "2"},
                    {FactsDock::closedRow, "no"},
                    {FactsDock::nonmanifoldEdgesRow, "1"},
                    {FactsDock::openEdgesRow, "0"}}
        << Expected{{FactsDock::facetsRow, "1,368"}, {FactsDock::zeroAreaFacetsRow, "56"}};
}

void FactsDockTest::figuresOfRealModels() {
    QFETCH(QString, model);
    QFETCH(QString, support);
    QFETCH(Expected, modelFacts);
    QFETCH(Expected, supportFacts);
    ViewerOptions options;
    options.help = false;
    options.files = {model};
    if (!support.isEmpty()) options.files << support;
    test::RunningViewer viewer(options);
    QVERIFY(viewer.started());
    QVERIFY(waitForFacts(viewer));
    const FactsDock* dock = viewer.frame().factsDock();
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
    QCOMPARE(dock->text(FactsDock::openEdgesRow, 1), QStringLiteral("9"));
    // Facts of the first load, as if they arrived only now.
    LoadedFacts late;
    late.serial = viewer.session().loader().lastSerial() - 1;
    SlotFacts stale;
    stale.loaded = true;
    stale.path = "/late.stl";
    stale.facets = 7;
    late.solids.push_back(stale);

    viewer.frame().openFiles({realModel("trimesh__unit_cube.STL")});
    QVERIFY(waitForFacts(viewer));
    QCOMPARE(dock->text(FactsDock::fileRow, 0), QStringLiteral("trimesh__unit_cube.STL"));
    QCOMPARE(dock->text(FactsDock::areaRow, 0), QStringLiteral("6"));
    QCOMPARE(dock->text(FactsDock::fileRow, 1), QString());
    QCOMPARE(dock->text(FactsDock::openEdgesRow, 1), QString());
    dock->showFacts(late);
    QCOMPARE(dock->text(FactsDock::facetsRow, 0), QStringLiteral("12"));
}

void FactsDockTest::panelVisibilityIsRemembered() {
    QSettings().remove("view/modelFacts");
    {
        test::RunningViewer viewer;
        FactsDock* dock = viewer.frame().factsDock();
        QAction* toggle = viewer.frame().commandAction(kCmdModelFacts);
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
    test::RunningViewer viewer;
    QVERIFY(viewer.frame().factsDock()->isHidden());
}

QTEST_MAIN(FactsDockTest)
#include "facts_dock_test.moc"

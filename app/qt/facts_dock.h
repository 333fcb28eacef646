// The model facts panel: a dock beside the view with the model's figures and,
// below them, the support's, filled by the facts the load thread measured.
#pragma once

#include <QDockWidget>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "app/measure_tool.h"
#include "session/loaded_facts.h"

class QGroupBox;
class QTableWidget;

namespace prismet {

class FactsDock final : public QDockWidget {
    Q_OBJECT

public:
    // The facts of one model, top to bottom; column 0 is the model, 1 the
    // support, whose rows follow the model's.
    enum Row {
        fileRow,
        folderRow,
        formatRow,
        facetsRow,
        verticesRow,
        sizeRow,
        areaRow,
        volumeRow,
        closedRow,
        openEdgesRow,
        nonmanifoldEdgesRow,
        misorientedEdgesRow,
        zeroAreaFacetsRow,
        rowCount
    };

    explicit FactsDock(QWidget* parent = nullptr);

    // A load numbered `serial` will fill the slots from `firstSlot` on:
    // their columns forget what they showed and wait for its facts.
    void loadStarted(std::uint64_t serial, int firstSlot, const QString& path);
    // Shows the facts of a load; facts of a load that a later one replaced
    // are dropped. GUI thread only.
    void showFacts(const LoadedFacts& facts);
    // True while a started load's facts have not arrived.
    bool pending() const;
    QString text(Row row, int column) const;
    // Whether the count of `row` in `column` is a link to the fault's first place.
    bool linked(Row row, int column) const;
    // The first place of the fault a row counts (openEdgesRow ..
    // zeroAreaFacetsRow) in a column's Solid; not found for other rows.
    ProblemPlace problemPlace(Row row, int column) const;
    // The support's facts show only while there is a support to show.
    bool supportShown() const;
    // The width that shows the names and most values on one line, within a
    // third of `windowWidth`.
    int preferredWidth(int windowWidth) const;

    // The Measure section below the facts: shown while measuring, with the
    // figures of the points clicked so far, which its Copy button and menu
    // copy as text.
    void showMeasure(bool shown);
    bool measureShown() const;
    void setMeasureFacts(const std::vector<MeasureFact>& facts);
    // The figures as Copy puts them on the clipboard: a line per figure,
    // name and value separated by a tab.
    QString measureText() const;
    // Numbers in the user's locale and units by their symbols, as the facts
    // above write them.
    static MeasureFormat measureFormat();

Q_SIGNALS:
    // Facts of a current load are in the table.
    void factsShown();
    // The panel's own close button hid it.
    void closedByUser();
    // A fault's count was clicked: the view turns to its first place.
    void problemChosen(const prismet::ProblemPlace& place);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setText(int row, int column, const QString& text);
    // Each column's heading, then the names of its facts beside empty values.
    void addRows();
    // The table's row of a fact: each column's heading, then its facts.
    static int tableRow(int row, int column);
    void clearColumn(int column);
    void fillColumn(const SlotFacts& facts);
    // Makes the counts of faults with a known place look like links.
    void linkProblemCounts(const SlotFacts& facts);
    void cellClicked(int tableRow, int tableColumn);
    // Shows the support's facts when they name a file.
    void updateSupportRows();
    // The names' column: as wide as its longest name, within its share.
    void fitNameColumn();
    // The width of the longest name on one line.
    int namesWidth() const;

    void buildMeasureSection();
    void copyMeasure() const;

    QTableWidget* table_;
    QGroupBox* measureBox_ = nullptr;
    QTableWidget* measureTable_ = nullptr;
    std::vector<MeasureFact> measureFacts_;
    std::array<std::uint64_t, 2> owner_{};  // the load each column shows or waits for
    std::array<bool, 2> waiting_{};
    std::array<ProblemPlaces, 2> places_{};  // per column, shown as links
};

}  // namespace prismet

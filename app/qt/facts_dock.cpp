// The model facts panel: figures of the model and the support, formatted
// for people in the user's locale.
#include "app/qt/facts_dock.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/qt/figure_text.h"
#include "app/qt/wrapping_delegate.h"

namespace prismet {

namespace {

// Shows the facts of a model and its support as two blocks of rows in one table, with a section
// for measured figures below. loadStarted claims blocks for a load's serial and blanks them;
// showFacts later fills those whose serial still matches, so facts of an overtaken load are
// dropped. A `column` in the methods usually means the block, 0 for the model and 1 for the
// support, and tableRow turns it into a row of the widget. Fault counts with a known place become
// links, which cellClicked reports through problemChosen.
constexpr int kColumns = 2;  // the model and the support
// The values are never narrower than this many average characters: with
// word wrap, "10 × 20 × 30 mm" and "2,200 mm²" still read whole.
constexpr int kMinColumnChars = 10;
// What the values ask for when there is room: "40.00001 × 40.00002 × 40 units".
constexpr int kColumnChars = 24;
// The panel takes at most this share of the window when it sizes itself.
constexpr int kWindowShareDivisor = 3;
// The names take at most this many percent of the panel's width, and wrap
// beyond it: long names in some languages must not squeeze the values.
constexpr int kNamesPercent = 50;

QString count(std::int64_t value) { return QLocale().toString(static_cast<qlonglong>(value)); }

// The kind of fault a row counts, for the rows openEdgesRow .. zeroAreaFacetsRow.
int kindOfRow(int row) { return row - FactsDock::openEdgesRow; }
// kindOfRow gets an index by subtraction, so the fault rows must run in step with ProblemKind;
// this catches a row or kind added on one side only.
static_assert(FactsDock::zeroAreaFacetsRow - FactsDock::openEdgesRow ==
              static_cast<int>(ProblemKind::zeroAreaFacet));

// `power` is UTF-8 and may be empty: "12", "mm" and "²" give "12 mm²".
QString withUnit(const QString& text, const QString& unit, const char* power) {
    return text + QChar(' ') + unit + QString::fromUtf8(power);
}

}  // namespace

// The order of the steps counts: the rows must exist before the name column is measured and before
// updateSupportRows reads the file cell.
FactsDock::FactsDock(QWidget* parent)
    : QDockWidget(tr("Model Facts"), parent), table_(new QTableWidget(this)) {
    // Qt finds a dock by this name when a main window saves or restores its layout, so it stays
    // untranslated and should not change.
    setObjectName(QStringLiteral("modelFacts"));
    // Without the floatable feature the panel moves between dock areas but cannot be torn off.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    table_->setObjectName(QStringLiteral("modelFactsTable"));
    // One column of names and one of values: the support's facts go below the
    // model's, so a narrow panel gives its whole width to one value.
    table_->setRowCount(kColumns * (rowCount + 1));
    table_->setColumnCount(2);
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->setShowGrid(false);
    table_->setWordWrap(true);
    table_->setTextElideMode(Qt::ElideNone);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setItemDelegate(new WrappingDelegate(table_));
    // Fixed leaves the width of the names to fitNameColumn alone; the values stretch over what
    // remains.
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Each row grows to its wrapped value, also when the panel is resized.
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, table_,
            [table = table_] { table->resizeRowsToContents(); });
    addRows();
    connect(table_, &QTableWidget::cellClicked, this, &FactsDock::cellClicked);
    // Names and values at their narrowest, wrapped; the panel may be widened
    // by hand, or sizes itself when shown.
    table_->setMinimumWidth(table_->fontMetrics().averageCharWidth() * kMinColumnChars * 2 +
                            2 * table_->frameWidth());
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_, 1);
    setWidget(panel);
    buildMeasureSection();
    layout->addWidget(measureBox_);
    table_->viewport()->installEventFilter(this);
    fitNameColumn();
    // No file name is set yet, so this hides the support block.
    updateSupportRows();
}

// Creates the items of both blocks once. setText, text and clearColumn use the value items without
// a null check, so each fact row needs one. `names` is paired with the rows by index and must keep
// their order.
void FactsDock::addRows() {
    const QStringList names{tr("File"),
                            tr("Folder"),
                            tr("Format"),
                            tr("Facets"),
                            tr("Vertices"),
                            tr("Size (x × y × z)"),
                            tr("Surface area"),
                            tr("Enclosed volume"),
                            tr("Closed"),
                            tr("Open edges"),
                            tr("Edges of 3+ facets"),
                            tr("Misoriented edges"),
                            tr("Zero-area facets")};
    // Rows not assigned below keep an empty string and so show no tip.
    std::array<QString, rowCount> tips{};
    tips[volumeRow] =
        tr("Signed: negative when the facets face inward. An open surface encloses nothing; its "
           "figure means little.");
    tips[closedRow] =
        tr("Every edge is shared by exactly two facets that run along it in opposite directions.");
    tips[nonmanifoldEdgesRow] = tr("Edges shared by more than two facets.");
    tips[misorientedEdgesRow] =
        tr("Edges whose two facets run along them in the same direction: one of the two "
           "faces the wrong way.");
    tips[zeroAreaFacetsRow] = tr("Facets whose corners lie on one line or name one vertex twice.");
    const QStringList headings{tr("Model"), tr("Support")};
    for (int column = 0; column < kColumns; ++column) {
        auto* heading = new QTableWidgetItem(headings[column]);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->setBackground(palette().button());
        // The heading sits just above its block's first fact: table row 0 for the model, rowCount
        // + 1 for the support.
        const int headingRow = tableRow(0, column) - 1;
        table_->setItem(headingRow, 0, heading);
        table_->setSpan(headingRow, 0, 1, 2);
        for (int row = 0; row < rowCount; ++row) {
            auto* name = new QTableWidgetItem(names[row]);
            name->setToolTip(tips[static_cast<std::size_t>(row)]);
            name->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            table_->setItem(tableRow(row, column), 0, name);
            auto* value = new QTableWidgetItem;
            value->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            table_->setItem(tableRow(row, column), 1, value);
        }
    }
}

// The cast changes only the access: the call is virtual and still runs the table's own measure.
int FactsDock::namesWidth() const {
    // QTableView hides the measure that every item view offers.
    return static_cast<const QAbstractItemView*>(table_)->sizeHintForColumn(0);
}

// Gives the names the width they ask for, up to their share of the viewport: in 300 pixels they
// get at most 150 and wrap beyond that. With a viewport too narrow to give them a pixel they get
// their full width.
void FactsDock::fitNameColumn() {
    const int names = namesWidth();
    const int room = table_->viewport()->width() * kNamesPercent / 100;
    table_->setColumnWidth(0, room > 0 ? std::min(names, room) : names);
}

// Only listens: the event goes on to the base class, so the viewport still handles its own resize.
bool FactsDock::eventFilter(QObject* watched, QEvent* event) {
    // The table's own area has its new size only once it is resized itself.
    if (watched == table_->viewport() && event->type() == QEvent::Resize) fitNameColumn();
    return QDockWidget::eventFilter(watched, event);
}

// A block is one heading and rowCount facts. Row 0 of the support is therefore table row rowCount
// + 2, and row -1 names a block's heading.
int FactsDock::tableRow(int row, int column) { return column * (rowCount + 1) + 1 + row; }

// There is no separate flag: updateSupportRows hides or shows the whole block, so its file row
// speaks for all of it.
bool FactsDock::supportShown() const { return !table_->isRowHidden(tableRow(fileRow, 1)); }

// The wished width, cut to the window's share but never below the minimum. With 8-pixel characters
// and 200 fixed pixels the minimum is 280 and the wish 392: a 900-pixel window gives 300, a
// 600-pixel one gives 280.
int FactsDock::preferredWidth(int windowWidth) const {
    const int chars = table_->fontMetrics().averageCharWidth();
    const int fixed = namesWidth() + 2 * table_->frameWidth() +
                      table_->verticalScrollBar()->sizeHint().width() +
                      (width() - table_->width());  // the dock's own margins
    return std::max(fixed + chars * kMinColumnChars,
                    std::min(fixed + chars * kColumnChars, windowWidth / kWindowShareDivisor));
}

// The support block shows while its file cell holds text, so a caller changes that cell first and
// calls this afterwards.
void FactsDock::updateSupportRows() {
    const bool support = !text(fileRow, 1).isEmpty();
    for (int row = -1; row < rowCount; ++row) table_->setRowHidden(tableRow(row, 1), !support);
    // A hidden row's span still paints a sliver of its heading below the
    // rows above: the heading spans both columns only while shown.
    const int heading = tableRow(-1, 1);
    // The present span is checked first, so repeated calls change nothing once the heading is
    // right.
    if (support && table_->columnSpan(heading, 0) == 1) {
        table_->setSpan(heading, 0, 1, 2);
    } else if (!support && table_->columnSpan(heading, 0) > 1) {
        // clearSpans drops the spans of the whole table, so the model's heading needs its own set
        // again.
        table_->clearSpans();
        table_->setSpan(tableRow(-1, 0), 0, 1, 2);
    }
}

// The tip repeats the value. It also replaces a link's tip, so linkProblemCounts must run after
// the texts are set.
void FactsDock::setText(int row, int column, const QString& text) {
    QTableWidgetItem* item = table_->item(tableRow(row, column), 1);
    item->setText(text);
    item->setToolTip(text);
}

QString FactsDock::text(Row row, int column) const { return table_->item(tableRow(row, column), 1)->text(); }

// True from loadStarted until showFacts delivers matching facts for each waiting block.
bool FactsDock::pending() const { return waiting_[0] || waiting_[1]; }

// Besides the texts this forgets the fault places and takes off the link look. setText leaves font
// and colour alone, so a count of the next model would otherwise still look clickable.
void FactsDock::clearColumn(int column) {
    for (int row = 0; row < rowCount; ++row) setText(row, column, {});
    places_[static_cast<std::size_t>(column)] = {};
    for (int row = openEdgesRow; row <= zeroAreaFacetsRow; ++row) {
        QTableWidgetItem* item = table_->item(tableRow(row, column), 1);
        QFont font = item->font();
        font.setUnderline(false);
        item->setFont(font);
        item->setForeground(palette().text());
    }
}

// A count is a link exactly when a place was stored for it, so look and click behaviour rest on
// the same data.
bool FactsDock::linked(Row row, int column) const { return problemPlace(row, column).found; }

// The range test keeps both array indexes valid, so any row may be asked about; rows that count no
// fault give a default place.
ProblemPlace FactsDock::problemPlace(Row row, int column) const {
    if (row < openEdgesRow || row > zeroAreaFacetsRow || column < 0 || column >= kColumns) return {};
    const ProblemPlaces& places = places_[static_cast<std::size_t>(column)];
    return places[static_cast<std::size_t>(kindOfRow(row))];
}

// Makes links of the counts that have a place to go to. The block must have been cleared and its
// counts written before, since places are only added here and the tip quotes the cell's text.
void FactsDock::linkProblemCounts(const SlotFacts& f) {
    const MeshFacts& m = f.mesh;
    // Indexed by kind, so the order must be that of ProblemKind.
    const std::array<std::int64_t, kProblemKinds> counts{m.openEdges, m.nonmanifoldEdges, m.misorientedEdges,
                                                         m.zeroAreaFacets};
    ProblemPlaces& places = places_[static_cast<std::size_t>(f.slot)];
    for (int row = openEdgesRow; row <= zeroAreaFacetsRow; ++row) {
        const auto kind = static_cast<std::size_t>(kindOfRow(row));
        // The zero-area count does not depend on the edges having been counted; the other three
        // do.
        const bool counted = row == zeroAreaFacetsRow || m.edgesCounted;
        if (counts[kind] == 0 || !counted || !f.problemPlaces[kind].found) continue;
        places[kind] = f.problemPlaces[kind];
        QTableWidgetItem* item = table_->item(tableRow(row, f.slot), 1);
        QFont font = item->font();
        font.setUnderline(true);
        item->setFont(font);
        item->setForeground(palette().link());
        item->setToolTip(
            tr("%1: click to mark the mesh's problems and turn the view to the first one").arg(item->text()));
    }
}

// Finds the fact behind a table row by trying tableRow for the fault rows of both blocks. Clicks
// on names, other facts and counts without a place do nothing.
void FactsDock::cellClicked(int tableRowIndex, int tableColumn) {
    if (tableColumn != 1) return;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = openEdgesRow; row <= zeroAreaFacetsRow; ++row) {
            if (tableRow(row, column) != tableRowIndex) continue;
            // A copy, so a receiver of the signal may start a load that clears places_.
            const ProblemPlace place = problemPlace(static_cast<Row>(row), column);
            if (place.found) Q_EMIT problemChosen(place);
            return;
        }
    }
}

// Claims the given block and those after it: loading a model (0) also blanks the support, while
// loading a support (1) leaves the model's facts alone. A negative slot blanks both and waits for
// neither; a slot of 2 or more claims nothing.
void FactsDock::loadStarted(std::uint64_t serial, int firstSlot, const QString& path) {
    for (int column = std::max(firstSlot, 0); column < kColumns; ++column) {
        // From here on, facts that arrive with another serial no longer match this block.
        owner_[column] = serial;
        waiting_[column] = column == firstSlot;
        clearColumn(column);
    }
    if (firstSlot >= 0 && firstSlot < kColumns) {
        setText(fileRow, firstSlot, QFileInfo(path).fileName());
        setText(folderRow, firstSlot, QFileInfo(path).absolutePath());
        // A placeholder, which fillColumn clears when the facts arrive.
        setText(formatRow, firstSlot, tr("measuring…"));
    }
    updateSupportRows();
}

void FactsDock::showFacts(const LoadedFacts& facts) {
    bool shown = false;
    for (const SlotFacts& slot : facts.solids) {
        // The range is tested before owner_ is indexed. A load may match in one block and be
        // overtaken in the other, so each is judged by itself.
        if (slot.slot < 0 || slot.slot >= kColumns || owner_[slot.slot] != facts.serial) continue;
        waiting_[slot.slot] = false;
        fillColumn(slot);
        shown = true;
    }
    // When every entry was passed over the table is unchanged, and factsShown is not sent.
    if (!shown) return;
    updateSupportRows();
    Q_EMIT factsShown();
}

// Writes one block from its facts. It leaves early when the file was not loaded or its edges were
// not counted, and the cells not reached stay blank from clearColumn.
void FactsDock::fillColumn(const SlotFacts& f) {
    const int c = f.slot;
    clearColumn(c);
    const QString path = QString::fromStdString(f.path);
    setText(fileRow, c, QFileInfo(path).fileName());
    setText(folderRow, c, QFileInfo(path).absolutePath());
    QString format;
    switch (f.format) {
        case ModelFormat::binary:
            format = tr("Binary STL");
            break;
        case ModelFormat::ascii:
            format = tr("ASCII STL");
            break;
        case ModelFormat::text:
            format = tr("Vertex/facet list");
            break;
        case ModelFormat::wavefront:
            format = tr("Wavefront OBJ");
            break;
        case ModelFormat::threeMf:
            format = tr("3MF package");
            break;
    }
    // File and folder are already set, so a support that failed to load still has a visible block
    // that says so.
    if (!f.loaded) {
        setText(formatRow, c, tr("%1, not loaded").arg(format));
        return;
    }
    setText(formatRow, c, format);
    setText(facetsRow, c, count(f.facets));
    setText(verticesRow, c, count(f.vertices));
    const MeshFacts& m = f.mesh;
    const QString unit = unitSymbolText(f.unit);
    // Without vertices there is no extent to show, so the size stays blank.
    if (f.vertices > 0) {
        setText(sizeRow, c,
                withUnit(figureText(m.size[0]) + QStringLiteral(" × ") + figureText(m.size[1]) +
                             QStringLiteral(" × ") + figureText(m.size[2]),
                         unit, ""));
    }
    setText(areaRow, c, withUnit(figureText(m.area), unit, "²"));
    setText(volumeRow, c, withUnit(figureText(m.volume), unit, "³"));
    setText(zeroAreaFacetsRow, c, count(m.zeroAreaFacets));
    // The zero-area count is already written and may still become a link; the three edge counts
    // stay blank rather than show figures nobody counted.
    if (!m.edgesCounted) {
        setText(closedRow, c, tr("not counted: out of memory"));
        linkProblemCounts(f);
        return;
    }
    setText(closedRow, c, m.closed ? tr("yes") : tr("no"));
    setText(openEdgesRow, c, count(m.openEdges));
    setText(nonmanifoldEdgesRow, c, count(m.nonmanifoldEdges));
    setText(misorientedEdgesRow, c, count(m.misorientedEdges));
    linkProblemCounts(f);
}

// Builds the section hidden and without rows; the constructor puts it below the facts table, and
// showMeasure reveals it.
void FactsDock::buildMeasureSection() {
    measureBox_ = new QGroupBox(tr("Measure"), this);
    measureBox_->setObjectName(QStringLiteral("measureSection"));
    auto* layout = new QVBoxLayout(measureBox_);
    measureTable_ = new QTableWidget(0, 2, measureBox_);
    measureTable_->setObjectName(QStringLiteral("measureTable"));
    measureTable_->horizontalHeader()->hide();
    measureTable_->verticalHeader()->hide();
    measureTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets a block of cells be marked, which copyMeasure then copies alone.
    measureTable_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    measureTable_->setShowGrid(false);
    measureTable_->setWordWrap(true);
    measureTable_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    measureTable_->setItemDelegate(new WrappingDelegate(measureTable_));
    measureTable_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    measureTable_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    measureTable_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With this policy the right-click menu consists of the actions added to the table, here the
    // copy action.
    measureTable_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction(tr("Copy"), measureTable_);
    connect(copy, &QAction::triggered, this, [this] { copyMeasure(); });
    measureTable_->addAction(copy);
    layout->addWidget(measureTable_);
    auto* button = new QPushButton(tr("Copy"), measureBox_);
    button->setObjectName(QStringLiteral("measureCopy"));
    button->setToolTip(tr("Copies the figures as text"));
    connect(button, &QPushButton::clicked, this, [this] { copyMeasure(); });
    layout->addWidget(button, 0, Qt::AlignRight);
    measureBox_->hide();
}

// Hiding also drops the figures, so measureText does not return old ones and the section opens
// empty next time.
void FactsDock::showMeasure(bool shown) {
    if (!shown) setMeasureFacts({});
    measureBox_->setVisible(shown);
}

// Asks for the section's own state: isVisible would also be false while the whole panel is closed.
bool FactsDock::measureShown() const { return !measureBox_->isHidden(); }

// Replaces all figures. The facts are kept beside the table because measureText works from them,
// not from the cells. The table owns its items: setItem deletes the one it replaces, and a smaller
// row count deletes the rest.
void FactsDock::setMeasureFacts(const std::vector<MeasureFact>& facts) {
    measureFacts_ = facts;
    measureTable_->setRowCount(static_cast<int>(facts.size()));
    for (std::size_t i = 0; i < facts.size(); ++i) {
        const int row = static_cast<int>(i);
        measureTable_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(facts[i].name)));
        measureTable_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(facts[i].value)));
    }
    // Just tall enough for its rows: the facts above keep the rest.
    measureTable_->resizeRowsToContents();
    // Starts with the frame's top and bottom edges, then adds the row heights, which must already
    // be fitted to the wrapped text.
    int height = 2 * measureTable_->frameWidth();
    for (int row = 0; row < measureTable_->rowCount(); ++row) height += measureTable_->rowHeight(row);
    // At least two lines of text high, so an empty table does not collapse.
    measureTable_->setFixedHeight(std::max(height, measureTable_->fontMetrics().height() * 2));
}

QString FactsDock::measureText() const { return QString::fromStdString(measureFactsText(measureFacts_)); }

// The selected cells when there are any, else every figure.
void FactsDock::copyMeasure() const {
    // The selection comes in no promised order, so it is sorted by row and then by column before
    // it is joined.
    QList<QTableWidgetItem*> selected = measureTable_->selectedItems();
    std::sort(selected.begin(), selected.end(), [](const QTableWidgetItem* a, const QTableWidgetItem* b) {
        return a->row() != b->row() ? a->row() < b->row() : a->column() < b->column();
    });
    // Two cells to a row, so this size means everything is selected; it copies the same text as no
    // selection.
    if (selected.isEmpty() || selected.size() == 2 * measureTable_->rowCount()) {
        QGuiApplication::clipboard()->setText(measureText());
        return;
    }
    QString text;
    int row = -1;
    for (const QTableWidgetItem* item : selected) {
        // Tab within a row, line break between rows, nothing before the first cell: cells a and b
        // of one row and c of the next give "a", tab, "b", line break, "c".
        if (row >= 0) text += item->row() == row ? QChar('\t') : QChar('\n');
        row = item->row();
        text += item->text();
    }
    QGuiApplication::clipboard()->setText(text + QChar('\n'));
}

// Passes on the number and unit wording of the facts table, so that measured figures read the same
// way.
MeasureFormat FactsDock::measureFormat() {
    MeasureFormat format;
    format.number = [](double value) { return figureText(value).toStdString(); };
    format.unit = [](const std::string& unit) { return unitSymbolText(unit).toStdString(); };
    return format;
}

// The base class closes the dock first, so receivers find it already closed. Hiding the panel with
// hide() sends no close event and therefore no signal.
void FactsDock::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    Q_EMIT closedByUser();
}

}  // namespace prismet

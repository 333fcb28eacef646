// The model facts panel: figures of the model and the support, formatted
// for people in the user's locale.
#include "app/qt/facts_dock.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

namespace prismet {

namespace {

// Keeps a table with one column for the model and one for the support, and fills it as loads
// report in. Starting a load stamps its serial on the columns it replaces and clears them;
// arriving facts are written only to columns that still carry their serial, so a late report of a
// replaced load changes nothing. Cells are created once in the constructor, and afterwards only
// their texts change.
constexpr int kColumns = 2;
constexpr int kColumnChars = 15;

// Six significant digits, without an exponent for everyday sizes and without
// trailing zeros.
QString figure(double value) {
    const QLocale locale;
    const double magnitude = std::abs(value);
    // Zero is answered first because its logarithm is minus infinity.
    if (magnitude == 0) return locale.toString(0);
    if (magnitude >= 1e12 || magnitude < 1e-4) return locale.toString(value, 'g', 6);
    // The decimals make up six digits: 2499.02 has floor(log10) 3, so it gets 2 and shows as
    // 2,499.02 in an English locale. 0.5 has -1 and gets 6. From a million up the result would be
    // negative and is held at 0.
    const int decimals = std::clamp(5 - static_cast<int>(std::floor(std::log10(magnitude))), 0, 9);
    QString text = locale.toString(value, 'f', decimals);
    // Without decimals the trailing zeros are part of the number: 1500000 must keep its five.
    if (decimals > 0) {
        while (text.endsWith(locale.zeroDigit())) text.chop(1);
        // 12 is first written as 12.0000; once the zeros are gone the bare decimal point has to go
        // too.
        if (text.endsWith(locale.decimalPoint())) text.chop(locale.decimalPoint().size());
    }
    return text;
}

QString count(std::int64_t value) { return QLocale().toString(static_cast<qlonglong>(value)); }

// 3MF units by their usual symbols.
QString unitSymbol(const std::string& unit) {
    if (unit == "micron") return QStringLiteral("µm");
    if (unit == "millimeter") return QStringLiteral("mm");
    if (unit == "centimeter") return QStringLiteral("cm");
    if (unit == "meter") return QStringLiteral("m");
    if (unit == "inch") return QStringLiteral("in");
    if (unit == "foot") return QStringLiteral("ft");
    // Other unit names are shown as they come, and an empty one stays empty, which makes withUnit
    // leave the figure bare.
    return QString::fromStdString(unit);
}

// Appends the unit and its power, a UTF-8 string: "2,499.02", "mm" and "²" give "2,499.02 mm²".
QString withUnit(const QString& text, const QString& unit, const char* power) {
    return unit.isEmpty() ? text : text + QChar(' ') + unit + QString::fromUtf8(power);
}

}  // namespace

FactsDock::FactsDock(QWidget* parent)
    : QDockWidget(tr("Model Facts"), parent), table_(new QTableWidget(this)) {
    // QMainWindow tells docks apart by object name when it saves and restores its layout.
    setObjectName(QStringLiteral("modelFacts"));
    // Floating is left out of the features, so the panel can be moved between dock areas but not
    // detached.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    table_->setObjectName(QStringLiteral("modelFactsTable"));
    table_->setRowCount(rowCount);
    table_->setColumnCount(kColumns);
    table_->setHorizontalHeaderLabels({tr("Model"), tr("Support")});
    // The labels must follow the order of the Row enum. They also create the header items, so they
    // have to be set before the tool tips below reach for those items.
    table_->setVerticalHeaderLabels({tr("File"), tr("Path"), tr("Format"), tr("Facets"), tr("Vertices"),
                                     tr("Size (x × y × z)"), tr("Surface area"), tr("Enclosed volume"),
                                     tr("Closed"), tr("Open edges"), tr("Edges of 3+ facets"),
                                     tr("Misoriented edges"), tr("Zero-area facets")});
    table_->verticalHeaderItem(volumeRow)->setToolTip(
        tr("Signed: negative when the facets face inward. An open surface encloses nothing; its figure "
           "means little."));
    table_->verticalHeaderItem(closedRow)->setToolTip(
        tr("Every edge is shared by exactly two facets that run along it in opposite directions."));
    table_->verticalHeaderItem(nonmanifoldEdgesRow)->setToolTip(tr("Edges shared by more than two facets."));
    table_->verticalHeaderItem(misorientedEdgesRow)
        ->setToolTip(tr("Edges whose two facets run along them in the same direction: one of the two "
                        "faces the wrong way."));
    table_->verticalHeaderItem(zeroAreaFacetsRow)
        ->setToolTip(tr("Facets whose corners lie on one line or name one vertex twice."));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    // Eliding in the middle keeps both the start of a long path and its file name readable.
    table_->setTextElideMode(Qt::ElideMiddle);
    table_->setWordWrap(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Every cell gets its item here, because setText and text use item() without a null check.
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            auto* item = new QTableWidgetItem;
            const bool words = row == fileRow || row == pathRow || row == formatRow || row == closedRow;
            item->setTextAlignment((words ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            table_->setItem(row, column, item);
        }
    }
    // Room for the row names in the language shown and two columns of
    // figures such as "2,499.02 mm²".
    table_->setMinimumWidth(table_->verticalHeader()->sizeHint().width() +
                            table_->fontMetrics().averageCharWidth() * kColumnChars * kColumns +
                            2 * table_->frameWidth());
    setWidget(table_);
}

// The tool tip repeats the text in full, since the cell may show it shortened.
void FactsDock::setText(int row, int column, const QString& text) {
    QTableWidgetItem* item = table_->item(row, column);
    item->setText(text);
    item->setToolTip(text);
}

QString FactsDock::text(Row row, int column) const { return table_->item(row, column)->text(); }

// Either column is enough: a support may still be awaited while the model's facts are already in.
bool FactsDock::pending() const { return waiting_[0] || waiting_[1]; }

void FactsDock::clearColumn(int column) {
    for (int row = 0; row < rowCount; ++row) setText(row, column, {});
}

// Takes over the columns from firstSlot on. Load 7 into slot 0 makes the owners {7, 7} and clears
// the support along with the old model; load 8 into slot 1 then makes them {7, 8} and leaves the
// model's column alone. Only firstSlot itself is marked as waiting.
void FactsDock::loadStarted(std::uint64_t serial, int firstSlot, const QString& path) {
    for (int column = std::max(firstSlot, 0); column < kColumns; ++column) {
        owner_[column] = serial;
        waiting_[column] = column == firstSlot;
        clearColumn(column);
    }
    // Guards the cell writes below against a slot that has no column.
    if (firstSlot < 0 || firstSlot >= kColumns) return;
    setText(fileRow, firstSlot, QFileInfo(path).fileName());
    setText(pathRow, firstSlot, path);
    setText(formatRow, firstSlot, tr("measuring…"));
}

void FactsDock::showFacts(const LoadedFacts& facts) {
    bool shown = false;
    for (const SlotFacts& slot : facts.solids) {
        // The range test comes first because the slot indexes owner_. A serial that differs means
        // the column has since passed to another load.
        if (slot.slot < 0 || slot.slot >= kColumns || owner_[slot.slot] != facts.serial) continue;
        waiting_[slot.slot] = false;
        fillColumn(slot);
        shown = true;
    }
    // One signal covers all columns filled, and none is sent when everything was dropped.
    if (shown) Q_EMIT factsShown();
}

void FactsDock::fillColumn(const SlotFacts& f) {
    const int c = f.slot;
    // Clearing first leaves the rows skipped by the early returns blank and removes the
    // "measuring…" note.
    clearColumn(c);
    const QString path = QString::fromStdString(f.path);
    setText(fileRow, c, QFileInfo(path).fileName());
    setText(pathRow, c, path);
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
    // A file that failed to load still shows its name, path and presumed format, but no figures.
    if (!f.loaded) {
        setText(formatRow, c, tr("%1, not loaded").arg(format));
        return;
    }
    setText(formatRow, c, format);
    setText(facetsRow, c, count(f.facets));
    setText(verticesRow, c, count(f.vertices));
    const MeshFacts& m = f.mesh;
    const QString unit = unitSymbol(f.unit);
    // With no vertices there is no extent to show, so the size stays blank.
    if (f.vertices > 0) {
        setText(sizeRow, c,
                withUnit(figure(m.size[0]) + QStringLiteral(" × ") + figure(m.size[1]) +
                             QStringLiteral(" × ") + figure(m.size[2]),
                         unit, ""));
    }
    setText(areaRow, c, withUnit(figure(m.area), unit, "²"));
    setText(volumeRow, c, withUnit(figure(m.volume), unit, "³"));
    setText(zeroAreaFacetsRow, c, count(m.zeroAreaFacets));
    // Area, volume and zero-area facets do not depend on the edge count and are already written;
    // only the edge rows stay blank.
    if (!m.edgesCounted) {
        setText(closedRow, c, tr("not counted: out of memory"));
        return;
    }
    setText(closedRow, c, m.closed ? tr("yes") : tr("no"));
    setText(openEdgesRow, c, count(m.openEdges));
    setText(nonmanifoldEdgesRow, c, count(m.nonmanifoldEdges));
    setText(misorientedEdgesRow, c, count(m.misorientedEdges));
}

// Hiding the panel through setVisible sends no close event, so this signal does not fire when the
// menu command hides it.
void FactsDock::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    Q_EMIT closedByUser();
}

}  // namespace prismet

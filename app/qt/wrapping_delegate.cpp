// Painting and measuring item text wrapped anywhere it must.
#include "app/qt/wrapping_delegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace prismet {

namespace {

// Taken off the top and bottom of the cell in textRect and added back twice in sizeHint; the two
// must agree, or the last wrapped line loses its room.
constexpr int kVerticalPadding = 1;

const QStyle* styleOf(const QStyleOptionViewItem& option) {
    return option.widget != nullptr ? option.widget->style() : QApplication::style();
}

// The room the text has inside the cell, as the default delegate leaves it.
QRect textRect(const QStyleOptionViewItem& option) {
    // With a frame margin of 2 each side gives up 3 pixels, so a cell 100 wide leaves 94 for the
    // text.
    const int margin = styleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    return option.rect.adjusted(margin, kVerticalPadding, -margin, -kVerticalPadding);
}

// Shared by paint and sizeHint, so the breaks that are measured are the breaks that are drawn.
QTextOption wrapping(const QStyleOptionViewItem& option) {
    QTextOption text(option.displayAlignment);
    text.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return text;
}

// Lays the text out without painting it and adds up the line heights. These can be fractional, so
// the sum is rounded up: three lines of 14.4 make 43.2 and return 44.
int wrappedHeight(const QString& text, const QFont& font, int width, const QTextOption& option) {
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the height is read and the next line is created, because
        // it decides how much text this line takes.
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return qCeil(height);
}

}  // namespace

void WrappingDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QString text = cell.text;
    // The style draws the cell without its text, which is drawn wrapped here.
    cell.text.clear();
    styleOf(cell)->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    // The view's painter is used for other cells too; without save and restore this cell's font
    // and pen would carry over to them.
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(
        cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled, QPalette::Text));
    painter->drawText(QRectF(textRect(cell)), text, wrapping(cell));
    painter->restore();
}

QSize WrappingDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QFontMetrics metrics(cell.font);
    // Twice the side margin, whatever the rect: at width 0 and margin 3 the text rect is -6 wide,
    // and 0 - (-6) still gives 6.
    const int margins = option.rect.width() - textRect(cell).width();
    const int oneLine = metrics.horizontalAdvance(cell.text) + std::max(margins, 0);
    const int width = textRect(cell).width();
    const int lines =
        width > 0 ? wrappedHeight(cell.text, cell.font, width, wrapping(cell)) : metrics.height();
    // Empty text still gets the height of one font line.
    return {oneLine, std::max(lines, metrics.height()) + 2 * kVerticalPadding};
}

}  // namespace prismet

// An item delegate whose text wraps at word boundaries, or anywhere in a
// word too long for its column, such as a file name or a path.
#pragma once

#include <QStyledItemDelegate>

namespace prismet {

class WrappingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The width of the text on one line, and the height it takes wrapped to
    // the width of option.rect (one line without a width).
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace prismet

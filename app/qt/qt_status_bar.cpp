// Status texts into the labels of the frame window's status bar.
#include "app/qt/qt_status_bar.h"

#include <QCoreApplication>
#include <QThread>

namespace prismet {

QtStatusBar::QtStatusBar(const std::array<QLabel*, kStatusFieldCount>& labels) : labels_(labels) {}

void QtStatusBar::setFieldText(int field, std::string_view text) {
    QLabel* label = labels_[static_cast<std::size_t>(field)];
    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (QThread::currentThread() == label->thread()) {
        label->setText(qtext);
    } else {
        // The label is the context: if it is destroyed first, the call is dropped.
        QMetaObject::invokeMethod(
            label, [label, qtext] { label->setText(qtext); }, Qt::QueuedConnection);
    }
}

}  // namespace prismet

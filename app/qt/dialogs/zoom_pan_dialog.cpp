// Zoom-and-pan dialog: forwards typing, slider moves, OK and show all to the
// dialog logic and shows the texts it returns.
#include "app/qt/dialogs/zoom_pan_dialog.h"

#include <QSignalBlocker>

#include "platform/clock.h"
#include "ui_zoom_pan_dialog.h"

namespace prismet {

ZoomPanDialog::ZoomPanDialog(Scene& scene, std::function<void()> showAll, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::ZoomPanDialog>()),
      scene_(scene),
      showAll_(std::move(showAll)) {
    ui_->setupUi(this);
    // The opening already takes the shown zoom text back, and its slider echo
    // falls inside the guard time: the widgets are filled without signals.
    const ZoomPanOpening opening = openZoomPan(scene_, session_, clock().milliseconds());
    ui_->zoomFactor->setText(QString::fromStdString(opening.fields.zoom));
    ui_->panX->setText(QString::fromStdString(opening.fields.panX));
    ui_->panY->setText(QString::fromStdString(opening.fields.panY));
    ui_->screenPixels->setChecked(opening.fields.screenPixels);
    if (opening.sliderArm) ui_->zoomSlider->setValue(*opening.sliderArm);

    connect(ui_->zoomFactor, &QLineEdit::textChanged, this, &ZoomPanDialog::zoomEdited);
    connect(ui_->zoomSlider, &QSlider::valueChanged, this, &ZoomPanDialog::sliderMoved);
    connect(ui_->showAllButton, &QPushButton::clicked, this, &ZoomPanDialog::showAllClicked);
}

ZoomPanDialog::~ZoomPanDialog() = default;

void ZoomPanDialog::run(QWidget* parent, Scene& scene, std::function<void()> showAll) {
    ZoomPanDialog dialog(scene, std::move(showAll), parent);
    dialog.exec();
}

void ZoomPanDialog::zoomEdited(const QString& text) {
    zoomTextChanged(scene_, session_, text.toStdString(), clock().milliseconds());
}

void ZoomPanDialog::sliderMoved(int position) {
    const auto text = zoomSliderMoved(scene_, session_, position, clock().milliseconds());
    if (!text) return;
    const QSignalBlocker blocker(ui_->zoomFactor);  // the logic has taken the text already
    ui_->zoomFactor->setText(QString::fromStdString(*text));
}

void ZoomPanDialog::showAllClicked() {
    if (showAll_) showAll_();
    done(QDialog::Accepted);
}

void ZoomPanDialog::accept() {
    ZoomPanFields fields;
    fields.zoom = ui_->zoomFactor->text().toStdString();
    fields.panX = ui_->panX->text().toStdString();
    fields.panY = ui_->panY->text().toStdString();
    fields.screenPixels = ui_->screenPixels->isChecked();
    acceptZoomPan(scene_, fields);
    QDialog::accept();
}

}  // namespace prismet

// Lighting dialog: brightness fields in and out of the settings.
#include "app/qt/dialogs/lighting_dialog.h"

#include "app/lighting_dialog_logic.h"
#include "ui_lighting_dialog.h"

namespace prismet {

LightingDialog::LightingDialog(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::LightingDialog>()) {
    ui_->setupUi(this);
    const LightingFields fields = liveLightingFields();
    ui_->lampBrightness->setText(QString::fromStdString(fields.lamp));
    ui_->backgroundBrightness->setText(QString::fromStdString(fields.background));
}

LightingDialog::~LightingDialog() = default;

void LightingDialog::run(QWidget* parent) {
    LightingDialog dialog(parent);
    dialog.exec();
}

void LightingDialog::accept() {
    acceptLighting(
        {ui_->lampBrightness->text().toStdString(), ui_->backgroundBrightness->text().toStdString()});
    QDialog::accept();
}

}  // namespace prismet

// Lighting dialog: brightness fields in and out of the viewer.settings.
#include "app/qt/dialogs/lighting_dialog.h"

#include "app/lighting_dialog_logic.h"
#include "ui_lighting_dialog.h"

namespace prismet {

// Edits the two brightness texts of a viewer it holds by reference, so the viewer must outlive the
// dialog. The constructor fills the fields from the live values, and only accept hands them back;
// cancelling leaves the viewer as it was.
LightingDialog::LightingDialog(Viewer& viewer, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::LightingDialog>()), viewer_(viewer) {
    ui_->setupUi(this);
    const LightingFields fields = liveLightingFields(viewer_);
    ui_->lampBrightness->setText(QString::fromStdString(fields.lamp));
    ui_->backgroundBrightness->setText(QString::fromStdString(fields.background));
}

LightingDialog::~LightingDialog() = default;

void LightingDialog::run(QWidget* parent, Viewer& viewer) {
    LightingDialog dialog(viewer, parent);
    dialog.exec();
}

void LightingDialog::accept() {
    // The raw texts go over in the order lamp, background; reading them as numbers is left to
    // acceptLighting.
    acceptLighting(viewer_, {ui_->lampBrightness->text().toStdString(),
                             ui_->backgroundBrightness->text().toStdString()});
    QDialog::accept();
}

}  // namespace prismet

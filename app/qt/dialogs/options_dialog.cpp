// Options dialog: shows the painting bits of the settings and writes them on OK.
#include "app/qt/dialogs/options_dialog.h"

#include "app/options_dialog_logic.h"
#include "ui_options_dialog.h"

namespace prismet {

OptionsDialog::OptionsDialog(Viewer& viewer, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::OptionsDialog>()), viewer_(viewer) {
    ui_->setupUi(this);
    const OptionsState state = liveOptions(viewer_);
    ui_->systemPalette->setChecked(state.systemPalette);
    ui_->surfaceOn->setChecked(state.surfaceOn);
    QAbstractButton* surfaceChoice = ui_->surfaceLambert;
    if (state.surfaceGouraud) {
        surfaceChoice = ui_->surfaceGouraud;
    } else if (state.surfacePhong) {
        surfaceChoice = ui_->surfacePhong;
    } else if (state.surfaceEnhanced) {
        surfaceChoice = ui_->surfaceEnhanced;
    }
    surfaceChoice->setChecked(true);
    ui_->edgeOn->setChecked(state.edgeOn);
    (state.edgeLambert ? ui_->edgeLambert : ui_->edgeConstant)->setChecked(true);
}

OptionsDialog::~OptionsDialog() = default;

void OptionsDialog::run(QWidget* parent, Viewer& viewer) {
    OptionsDialog dialog(viewer, parent);
    dialog.exec();
}

void OptionsDialog::accept() {
    OptionsState state;
    state.surfaceOn = ui_->surfaceOn->isChecked();
    state.surfaceEnhanced = ui_->surfaceEnhanced->isChecked();
    state.surfaceGouraud = ui_->surfaceGouraud->isChecked();
    state.surfacePhong = ui_->surfacePhong->isChecked();
    state.edgeOn = ui_->edgeOn->isChecked();
    state.edgeLambert = ui_->edgeLambert->isChecked();
    state.systemPalette = ui_->systemPalette->isChecked();
    acceptOptions(viewer_, state);
    QDialog::accept();
}

}  // namespace prismet

// Options dialog: shows the painting bits of the settings and the viewer's
// mouse and first-view preferences, and writes them on OK.
#include "app/qt/dialogs/options_dialog.h"

#include "app/options_dialog_logic.h"
#include "app/qt/viewer_preferences.h"
#include "ui_options_dialog.h"

namespace prismet {

// Copies the viewer's options into the controls when the dialog is built and back again on OK;
// closing it another way leaves the viewer untouched. The dialog keeps only a reference to the
// viewer, which must outlive it.
OptionsDialog::OptionsDialog(Viewer& viewer, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::OptionsDialog>()), viewer_(viewer) {
    ui_->setupUi(this);
    const OptionsState state = liveOptions(viewer_);
    ui_->systemPalette->setChecked(state.systemPalette);
    ui_->surfaceOn->setChecked(state.surfaceOn);
    // Exactly one surface button ends up checked: Gouraud goes before Phong, Phong before
    // enhanced, and plain Lambert is what remains when no flag is set.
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
    ui_->classicMouse->setChecked(state.classicMouse);
    ui_->openInLastView->setChecked(state.openInLastView);
}

OptionsDialog::~OptionsDialog() = default;

void OptionsDialog::run(QWidget* parent, Viewer& viewer) {
    OptionsDialog dialog(viewer, parent);
    dialog.exec();
}

void OptionsDialog::accept() {
    // Lambert and "Constant" have no flag of their own; they are chosen when the flags beside them
    // stay false.
    OptionsState state;
    state.surfaceOn = ui_->surfaceOn->isChecked();
    state.surfaceEnhanced = ui_->surfaceEnhanced->isChecked();
    state.surfaceGouraud = ui_->surfaceGouraud->isChecked();
    state.surfacePhong = ui_->surfacePhong->isChecked();
    state.edgeOn = ui_->edgeOn->isChecked();
    state.edgeLambert = ui_->edgeLambert->isChecked();
    state.systemPalette = ui_->systemPalette->isChecked();
    state.classicMouse = ui_->classicMouse->isChecked();
    state.openInLastView = ui_->openInLastView->isChecked();
    acceptOptions(viewer_, state);
    // Comes after acceptOptions, which has just put the new choices into viewer_.preferences;
    // earlier, the old ones would be stored.
    storeViewerPreferences(viewer_.preferences);
    QDialog::accept();
}

}  // namespace prismet

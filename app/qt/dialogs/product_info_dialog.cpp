// Product information dialog: the icon and the settings' version text.
#include "app/qt/dialogs/product_info_dialog.h"

#include "app/product_info_logic.h"
#include "app/qt/dialogs/program_resources.h"
#include "ui_product_info_dialog.h"

namespace prismet {

namespace {
constexpr int kIconSize = 64;
}

ProductInfoDialog::ProductInfoDialog(const Settings& settings, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ProductInfoDialog>()) {
    ui_->setupUi(this);
    const QIcon icon = programIcon();
    setWindowIcon(icon);
    ui_->programIcon->setPixmap(icon.pixmap(kIconSize, kIconSize));
    // Only the main thread writes the settings, and this runs on it.
    ui_->versionText->setText(QString::fromStdString(settingsVersionText(settings)));
}

ProductInfoDialog::~ProductInfoDialog() = default;

void ProductInfoDialog::run(QWidget* parent, const Settings& settings) {
    ProductInfoDialog dialog(settings, parent);
    dialog.exec();
}

}  // namespace prismet

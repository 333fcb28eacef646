// Product information dialog: the icon and the program's version.
#include "app/qt/dialogs/product_info_dialog.h"

#include "app/qt/dialogs/program_resources.h"
#include "prismet_version.h"
#include "ui_product_info_dialog.h"

namespace prismet {

namespace {
constexpr int kIconSize = 64;
}

ProductInfoDialog::ProductInfoDialog(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ProductInfoDialog>()) {
    ui_->setupUi(this);
    const QIcon icon = programIcon();
    setWindowIcon(icon);
    ui_->programIcon->setPixmap(icon.pixmap(kIconSize, kIconSize));
    // The version --version prints and the package carries; the settings
    // block's own version field is stored data and says nothing of the program.
    ui_->versionText->setText(tr("Version %1").arg(QStringLiteral(PRISMET_VERSION)));
}

ProductInfoDialog::~ProductInfoDialog() = default;

void ProductInfoDialog::run(QWidget* parent) {
    ProductInfoDialog dialog(parent);
    dialog.exec();
}

}  // namespace prismet

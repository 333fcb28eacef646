// The product information dialog: icon, name, kind and version.
#pragma once

#include <QDialog>
#include <memory>

#include "app/settings.h"

namespace Ui {
class ProductInfoDialog;
}

namespace prismet {

class ProductInfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProductInfoDialog(const Settings& settings, QWidget* parent = nullptr);
    ~ProductInfoDialog() override;

    // Runs the dialog modally (menu command 263, Product Information).
    static void run(QWidget* parent, const Settings& settings);

private:
    std::unique_ptr<Ui::ProductInfoDialog> ui_;
};

}  // namespace prismet

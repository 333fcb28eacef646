// The product information dialog: icon, name, kind and version.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class ProductInfoDialog;
}

namespace prismet {

class ProductInfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProductInfoDialog(QWidget* parent = nullptr);
    ~ProductInfoDialog() override;

    // Runs the dialog modally (menu command 263, Product Information).
    static void run(QWidget* parent);

private:
    std::unique_ptr<Ui::ProductInfoDialog> ui_;
};

}  // namespace prismet

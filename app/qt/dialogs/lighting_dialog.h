// The lighting dialog ("Lighting"): lamp and background brightness.
#pragma once

#include <QDialog>
#include <memory>

#include "app/viewer.h"

namespace Ui {
class LightingDialog;
}

namespace prismet {

class LightingDialog : public QDialog {
    Q_OBJECT
public:
    explicit LightingDialog(Viewer& viewer, QWidget* parent = nullptr);
    ~LightingDialog() override;

    // Runs the dialog modally (menu command 340, Lighting). The caller redraws
    // the view afterwards, whatever the result.
    static void run(QWidget* parent, Viewer& viewer);

    // OK: both fields are read, limited and stored, then the dialog closes.
    void accept() override;

private:
    std::unique_ptr<Ui::LightingDialog> ui_;
    Viewer& viewer_;
};

}  // namespace prismet

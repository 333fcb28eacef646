// The options dialog ("View options:"): surface and edge painting and the
// system palette check box, written into the settings on OK, and the
// viewer's "Classic mouse" and "Open models in the last view" preferences.
#pragma once

#include <QDialog>
#include <memory>

#include "app/viewer.h"

namespace Ui {
class OptionsDialog;
}

namespace prismet {

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(Viewer& viewer, QWidget* parent = nullptr);
    ~OptionsDialog() override;

    // Runs the dialog modally (menu command 342, Options). The caller redraws
    // the view afterwards, whatever the result.
    static void run(QWidget* parent, Viewer& viewer);

    // OK: the controls go into the settings, then the dialog closes.
    void accept() override;

private:
    std::unique_ptr<Ui::OptionsDialog> ui_;
    Viewer& viewer_;
};

}  // namespace prismet

// The status bar's four fields as QLabels, written from any thread.
#pragma once

#include <QLabel>
#include <array>

#include "platform/status_bar.h"

namespace prismet {

// A write from the GUI thread sets the label at once; a write from a worker
// thread is queued to the GUI thread, with the label as the call's context so
// a label destroyed meanwhile drops it. Installed only while the labels live:
// the viewer uninstalls it after the worker threads have ended and before the
// frame window is destroyed.
class QtStatusBar final : public StatusBarService {
public:
    explicit QtStatusBar(const std::array<QLabel*, kStatusFieldCount>& labels);
    void setFieldText(int field, std::string_view text) override;

private:
    std::array<QLabel*, kStatusFieldCount> labels_;
};

}  // namespace prismet

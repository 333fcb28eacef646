// Status texts: field selection and the headless bar.
#include "platform/status_bar.h"

#include <atomic>

namespace prismet {

namespace {
// Passes status texts to the installed bar, or to a headless default that keeps the latest text of
// each field and counts the writes. Installing null returns to that default.
HeadlessStatusBar defaultBar;
std::atomic<StatusBarService*> currentBar{&defaultBar};
}  // namespace

void HeadlessStatusBar::setFieldText(int field, std::string_view text) {
    const std::lock_guard lock(mutex_);
    fields_[static_cast<std::size_t>(field)] = text;
    ++writes_;
}

std::string HeadlessStatusBar::fieldText(int field) const {
    const std::lock_guard lock(mutex_);
    return fields_[static_cast<std::size_t>(field)];
}

int HeadlessStatusBar::writeCount() const {
    const std::lock_guard lock(mutex_);
    return writes_;
}

StatusBarService& statusBar() { return *currentBar.load(); }

void installStatusBar(StatusBarService* bar) { currentBar.store(bar != nullptr ? bar : &defaultBar); }

void setStatusText(std::string_view text, int field) {
    // Fields 1 to 3 pass through and other numbers, such as -1 or 7, become field 0, so the bar
    // receives an index from 0 to 3.
    if (field < 1 || field > 3) field = 0;
    statusBar().setFieldText(field, text);
}

}  // namespace prismet

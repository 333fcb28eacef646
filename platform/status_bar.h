// The status bar's four text fields as the platform layer offers them, with a
// headless implementation that keeps the texts in memory.
#pragma once

#include <array>
#include <mutex>
#include <string>
#include <string_view>

namespace prismet {

inline constexpr int kStatusFieldCount = 4;
inline constexpr int kStatusFirstControl = 601;

// Sets one field's text; called from any thread.
class StatusBarService {
public:
    virtual ~StatusBarService() = default;
    virtual void setFieldText(int field, std::string_view text) = 0;
};

// Keeps the last text of each field.
class HeadlessStatusBar final : public StatusBarService {
public:
    void setFieldText(int field, std::string_view text) override;
    std::string fieldText(int field) const;
    int writeCount() const;

private:
    mutable std::mutex mutex_;
    std::array<std::string, kStatusFieldCount> fields_;
    int writes_ = 0;
};

// The bar in use (a headless one until another is installed); the installer
// keeps ownership.
StatusBarService& statusBar();
void installStatusBar(StatusBarService* bar);

// Writes `text` into field `field` of the status bar; a field outside 1..3
// means field 0.
void setStatusText(std::string_view text, int field);

}  // namespace prismet

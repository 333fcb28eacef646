// The platform's message boxes and alarms: an interface with a headless
// implementation that writes to stderr and one that records for tests.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace prismet {

enum class MessageIcon { error, information };
enum class Alarm { none, error, note };

struct MessageBoxRequest {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::error;
    Alarm alarm = Alarm::none;
    // A further line for those who want the particulars (the classic text
    // with its code); a box may keep it folded away, stderr leaves it out.
    std::string detail;
};

// Shows a modal box and returns when the user has closed it. Called from any
// thread; implementations must be thread-safe.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual void showMessage(const MessageBoxRequest& request) = 0;
};

// Headless: one line per message on stderr.
class StderrMessageService final : public MessageService {
public:
    void showMessage(const MessageBoxRequest& request) override;
};

// Keeps every message for later inspection.
class RecordingMessageService final : public MessageService {
public:
    void showMessage(const MessageBoxRequest& request) override;
    std::vector<MessageBoxRequest> messages() const;
    std::vector<std::string> texts() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<MessageBoxRequest> messages_;
};

// The service in use; stderr until another one is installed. The installer
// keeps ownership and must outlive every report.
MessageService& messageService();
void installMessageService(MessageService* service);

// Installs a service for the lifetime of the guard and restores the previous one.
class ScopedMessageService {
public:
    explicit ScopedMessageService(MessageService& service);
    ~ScopedMessageService();
    ScopedMessageService(const ScopedMessageService&) = delete;
    ScopedMessageService& operator=(const ScopedMessageService&) = delete;

private:
    MessageService* previous_;
};

}  // namespace prismet

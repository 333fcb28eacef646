// Headless and recording message services, and the current-service switch.
#include "platform/message_service.h"

#include <atomic>
#include <cstdio>

namespace prismet {

namespace {
// Hands messages to whichever service is current, held as an atomic pointer that starts at, and on
// null returns to, the stderr service. The recording service stores requests under its own lock
// and gives out copies, so a caller can inspect them while other threads add more.
StderrMessageService stderrService;
std::atomic<MessageService*> currentService{&stderrService};
// Shared by all instances of the stderr service, since they write to the same stream.
std::mutex stderrMutex;
}  // namespace

void StderrMessageService::showMessage(const MessageBoxRequest& request) {
    const std::lock_guard lock(stderrMutex);
    std::fprintf(stderr, "%s\n", request.text.c_str());
    std::fflush(stderr);
}

void RecordingMessageService::showMessage(const MessageBoxRequest& request) {
    const std::lock_guard lock(mutex_);
    messages_.push_back(request);
}

std::vector<MessageBoxRequest> RecordingMessageService::messages() const {
    const std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<std::string> RecordingMessageService::texts() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(messages_.size());
    for (const auto& m : messages_) out.push_back(m.text);
    return out;
}

void RecordingMessageService::clear() {
    const std::lock_guard lock(mutex_);
    messages_.clear();
}

MessageService& messageService() { return *currentService.load(); }

void installMessageService(MessageService* service) {
    currentService.store(service != nullptr ? service : &stderrService);
}

// The current service is remembered before the body replaces it. Nested guards must end in reverse
// order, or an outer service would be put back too late.
ScopedMessageService::ScopedMessageService(MessageService& service) : previous_(&messageService()) {
    installMessageService(&service);
}

ScopedMessageService::~ScopedMessageService() { installMessageService(previous_); }

}  // namespace prismet

// Composing and showing error, fatal and information boxes.
#include "app/error_report.h"

#include <mutex>

#include "platform/message_service.h"

namespace prismet {

namespace {
// Guards the title, which titleText hands out as a copy, so a caller can use its string after the
// lock is released.
std::mutex titleMutex;
std::string title;

std::string_view fixedTextOf(int code) {
    switch (code) {
        case 1:
            return "Нет файла";
        case 2:
            return "Ошибка чтения";
        case 3:
            return "Ошибка записи";
        case 40:
            return "Не могу выделить память";
        default:
            return {};
    }
}
}  // namespace

void setTitleText(std::string text) {
    const std::lock_guard lock(titleMutex);
    title = std::move(text);
}

std::string titleText() {
    const std::lock_guard lock(titleMutex);
    return title;
}

// Code 2 with "a.stl" gives "Ошибка чтения a.stl". A positive code without a fixed text shows its
// number, and code -1 gives "a.stl" alone.
std::string composeErrorText(int code, std::string_view text) {
    std::string message;
    if (code > 0) {
        const std::string_view fixed = fixedTextOf(code);
        message = fixed.empty() ? "Error #" + std::to_string(code) + " " : std::string(fixed);
    }
    // Codes of 0 and below show the text alone, without a leading blank.
    if (!text.empty()) {
        if (!message.empty()) message += ' ';
        message += text;
    }
    return message;
}

// Code 5, location 120, module 3 and text "x" give "Error #5 in 120 (3) x". The number is shown
// even for codes that have a fixed text.
std::string composeFatalText(int code, std::string_view text, int location, int module) {
    std::string message = "Error #" + std::to_string(code) + " in " + std::to_string(location) + " (" +
                          std::to_string(module) + ") ";
    message += text;
    return message;
}

// Handing back the result lets a caller report and return in one statement. Code 0 still sounds
// the alarm; only negative codes are silent.
int reportError(int code, int result, std::string_view text) {
    messageService().showMessage({titleText(), composeErrorText(code, text), MessageIcon::error,
                                  code >= 0 ? Alarm::error : Alarm::none});
    return result;
}

int reportFatal(int code, std::string_view text, int location, int module) {
    messageService().showMessage(
        {titleText(), composeFatalText(code, text, location, module), MessageIcon::error, Alarm::error});
    // The result is 0 whatever the code; the process is still running at this point.
    return 0;
}

void reportNote(std::string_view text) {
    messageService().showMessage({titleText(), std::string(text), MessageIcon::information, Alarm::note});
}

}  // namespace prismet

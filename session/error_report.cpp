// Composing and showing error, fatal and information boxes.
#include "session/error_report.h"

#include <mutex>

#include "platform/message_service.h"
#include "platform/translation.h"

namespace prismet {

namespace {
// Builds the texts of the message boxes and passes them to the message service. The report
// functions take the caption from titleText() and the numbered text from the compose functions, as
// the main text or as the detail to plain words. The caption is shared state: titleMutex guards
// it, and titleText() returns a copy, so the lock is free again before a box is shown.
std::mutex titleMutex;
std::string title;

std::string fixedTextOf(int code) {
    switch (code) {
        case 1:
            return translate("Messages", "No file");
        case 2:
            return translate("Messages", "Read error");
        case 3:
            return translate("Messages", "Write error");
        case 40:
            return translate("Messages", "Cannot allocate memory");
        default:
            // Empty tells composeErrorText that the code has no wording of its own, so it shows
            // the number instead.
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

std::string composeErrorText(int code, std::string_view text) {
    std::string message;
    if (code > 0) {
        const std::string fixed = fixedTextOf(code);
        message = fixed.empty() ? formatText(translate("Messages", "Error #%1"), {std::to_string(code)}) + " "
                                : fixed;
    }
    // Codes of 0 and below show the text alone, without a leading blank.
    if (!text.empty()) {
        // The joining blank needs text on both sides: untranslated, code 2 with "a.stl" reads
        // "Read error a.stl", and code 0 gives just "a.stl".
        if (!message.empty()) message += ' ';
        message += text;
    }
    return message;
}

std::string composeFatalText(int code, std::string_view text, int location, int module) {
    // Unlike in composeErrorText, the number is shown whatever the code, even for 0 or 40; %2
    // takes the location and %3 the module.
    std::string message =
        formatText(translate("Messages", "Error #%1 in %2 (%3)"),
                   {std::to_string(code), std::to_string(location), std::to_string(module)});
    message += ' ';
    message += text;
    return message;
}

int reportError(int code, int result, std::string_view text) {
    // A negative code keeps the error icon but raises no alarm; 0 still raises one, though its
    // text carries no number.
    messageService().showMessage({titleText(),
                                  composeErrorText(code, text),
                                  MessageIcon::error,
                                  code >= 0 ? Alarm::error : Alarm::none,
                                  {}});
    return result;
}

int reportErrorInWords(int code, int result, std::string_view words, std::string_view text) {
    messageService().showMessage({titleText(), std::string(words), MessageIcon::error,
                                  code >= 0 ? Alarm::error : Alarm::none, composeErrorText(code, text)});
    return result;
}

int reportFatalInWords(std::string_view words, int code, std::string_view text, int location, int module) {
    // The alarm does not depend on the code here, unlike in reportErrorInWords.
    messageService().showMessage({titleText(), std::string(words), MessageIcon::error, Alarm::error,
                                  composeFatalText(code, text, location, module)});
    return 0;
}

int reportFatal(int code, std::string_view text, int location, int module) {
    messageService().showMessage(
        {titleText(), composeFatalText(code, text, location, module), MessageIcon::error, Alarm::error, {}});
    return 0;
}

void reportNote(std::string_view text) {
    messageService().showMessage({titleText(), std::string(text), MessageIcon::information, Alarm::note, {}});
}

}  // namespace prismet

// The three ways the program reports a problem: numbered error boxes, the
// fatal box shown before the program ends itself, and start-up notes.
#pragma once

#include <string>
#include <string_view>

#include "platform/message_codes.h"

namespace prismet {

// The caption of every box: the title text once it is loaded, empty before.
void setTitleText(std::string title);
std::string titleText();

// Message texts, composed without fixed buffers.
std::string composeErrorText(int code, std::string_view text);
std::string composeFatalText(int code, std::string_view text, int location, int module);

// Shows the numbered error box (blocking) and returns `result` unchanged.
int reportError(int code, int result, std::string_view text = {});
// The numbered error box as people read it: the box says `words`, and the
// numbered text reportError would show goes to its detail line.
int reportErrorInWords(int code, int result, std::string_view words, std::string_view text = {});
// Shows the fatal box; the caller ends the process afterwards.
int reportFatal(int code, std::string_view text, int location, int module);
// The fatal box saying `words`, with the numbered fatal text as its detail.
int reportFatalInWords(std::string_view words, int code, std::string_view text, int location, int module);
// Shows an information box.
void reportNote(std::string_view text);

}  // namespace prismet

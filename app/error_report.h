// The three ways the program reports a problem: numbered error boxes, the
// fatal box shown before the program ends itself, and start-up notes.
#pragma once

#include <string>
#include <string_view>

namespace prismet {

// Message-box codes used by the readers and the load thread.
inline constexpr int kErrNoText = 0;               // the text alone, with the alarm
inline constexpr int kErrInfoLine = -1;            // the text alone, no alarm
inline constexpr int kErrFormat = 0x8000;          // 32768
inline constexpr int kErrOpen = 0x8001;            // 32769
inline constexpr int kErrRead = 0x8002;            // 32770
inline constexpr int kErrWrite = 0x8004;           // 32772
inline constexpr int kErrNegativeCount = 0x80032;  // 524338
inline constexpr int kErrNoMemory = 0x40;          // 64

// The caption of every box: the title text once it is loaded, empty before.
void setTitleText(std::string title);
std::string titleText();

// Message texts, composed without fixed buffers.
std::string composeErrorText(int code, std::string_view text);
std::string composeFatalText(int code, std::string_view text, int location, int module);

// Shows the numbered error box (blocking) and returns `result` unchanged.
int reportError(int code, int result, std::string_view text = {});
// Shows the fatal box; the caller ends the process afterwards.
int reportFatal(int code, std::string_view text, int location, int module);
// Shows an information box.
void reportNote(std::string_view text);

}  // namespace prismet

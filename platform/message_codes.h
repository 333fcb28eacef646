// The codes of the numbered error box, shared by the model readers that name
// a problem and the shell that shows it.
#pragma once

namespace prismet {

inline constexpr int kErrNoText = 0;               // the text alone, with the alarm
inline constexpr int kErrInfoLine = -1;            // the text alone, no alarm
inline constexpr int kErrFormat = 0x8000;          // 32768
inline constexpr int kErrOpen = 0x8001;            // 32769
inline constexpr int kErrRead = 0x8002;            // 32770
inline constexpr int kErrWrite = 0x8004;           // 32772
inline constexpr int kErrNegativeCount = 0x80032;  // 524338
inline constexpr int kErrNoMemory = 0x40;          // 64

}  // namespace prismet

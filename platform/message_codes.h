// The codes of the numbered error box, shared by the model readers that name
// a problem and the shell that shows it.
#pragma once

namespace prismet {

// A box that shows its text alone, without an error number.
enum class PlainMessage {
    withAlarm,     // a warning: the error alarm sounds
    withoutAlarm,  // an information line, in silence
};

// The code the error box takes for a plain message: 0 and -1, below every
// numbered code, are how the box has always told these two apart.
constexpr int messageCode(PlainMessage kind) { return kind == PlainMessage::withAlarm ? 0 : -1; }

// The numbered codes, shown as "Error #32768".
inline constexpr int kErrFormat = 0x8000;          // 32768
inline constexpr int kErrOpen = 0x8001;            // 32769
inline constexpr int kErrRead = 0x8002;            // 32770
inline constexpr int kErrWrite = 0x8004;           // 32772
inline constexpr int kErrNegativeCount = 0x80032;  // 524338
inline constexpr int kErrNoMemory = 0x40;          // 64

}  // namespace prismet

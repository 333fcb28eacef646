// Ending the process after a fatal report, through one function so that tests
// can see when it is reached.
#pragma once

namespace prismet {

// Called by endProcess before the process ends. A handler may throw to
// unwind instead (tests do); if it returns, the process still ends.
using ProcessEndHandler = void (*)(int status);

// Installs a handler (nullptr for none) and returns the previous one.
ProcessEndHandler setProcessEndHandler(ProcessEndHandler handler);

// Flushes the standard streams and ends the process with `status` at once,
// from any thread: no destructors run while other threads may still work.
[[noreturn]] void endProcess(int status);

}  // namespace prismet

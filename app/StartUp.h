#pragma once

#include <functional>
#include <thread>

// How the program meets the desktop before and around its screens. It runs on
// X11, through XWayland in a Wayland session, since only there can it put each
// new window where the last one stood; a platform the user chose is kept.
// Without a display it says so in one line on standard error and ends with
// code 1, instead of the toolkit's abort and core dump. SIGTERM and SIGINT end
// the program as the exit button does. It does not touch the screens itself.

namespace startup {

// Before the application object: picks the platform and catches the toolkit's
// start-up failure. Also installs the SIGTERM and SIGINT handlers, so that a
// signal arriving while the program starts is not lost.
void prepare();

// Until destroyed, a SIGTERM or SIGINT calls `exit` once, from the event loop.
// Destroy it before the application object.
class SignalWatch {
public:
    explicit SignalWatch(std::function<void()> exit);
    ~SignalWatch();
    SignalWatch(SignalWatch&& other) noexcept = default;
    SignalWatch& operator=(SignalWatch&&) = delete;

private:
    std::thread waiter;
};

// After the application object exists: start-up messages go out as usual
// again, and the signals are watched for as long as the result lives.
[[nodiscard]] SignalWatch started(std::function<void()> exit);

} // namespace startup

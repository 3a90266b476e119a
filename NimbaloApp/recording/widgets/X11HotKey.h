#pragma once
// Ctrl+Shift+2 held system-wide through the X server: a connection of our
// own whose key events reach the interface thread through a socket notifier.
// Without an X display nothing is installed and the status says so.
#include <functional>
#include <memory>

#include "NimbaloApp/recording/RecordingControls.h"

namespace nimbalo {

class X11HotKey final : public HotKeyPort {
public:
    // Statuses beside the X server's own error codes.
    static constexpr int kNoDisplay = 1001;
    static constexpr int kNoKey = 1002;
    static constexpr int kNoHandler = 1003;

    X11HotKey();
    ~X11HotKey() override;
    X11HotKey(const X11HotKey&) = delete;
    X11HotKey& operator=(const X11HotKey&) = delete;

    int installHandler(std::function<void()> pressed) override;
    int registerKey() override;
    void unregisterKey() override;

private:
    struct Connection;
    std::unique_ptr<Connection> c_;
};

}  // namespace nimbalo

#pragma once
// The application's recording controls: while any window records, an item in
// the system tray shows a red dot and the earliest take's running time; its
// menu stops, cancels or poses each take, and Ctrl+Shift+2 stops the earliest
// from any application. They hear of takes only through `update`, which each
// window's recording calls whenever its take changes. Interface thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/Scheduler.h"
#include "OstrelBindings/StyleEnums.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class Recording;

// The tray item as the controls drive it.
class StatusItemPort {
public:
    virtual ~StatusItemPort() = default;
    // Puts the item up with its red dot; its menu is built each time it opens.
    virtual void show() = 0;
    virtual void remove() = 0;
    // The text after the dot, the spoken label and the tool tip.
    virtual void setTitle(const std::string& text, const std::string& label, const std::string& toolTip) = 0;
};

// The global stop key. Statuses are 0 on success.
class HotKeyPort {
public:
    virtual ~HotKeyPort() = default;
    // Installs the one handler of presses, kept for the application's life.
    virtual int installHandler(std::function<void()> pressed) = 0;
    virtual int registerKey() = 0;
    virtual void unregisterKey() = 0;
};

// One entry of the tray item's menu.
struct ControlsMenuItem {
    enum class Kind : uint8_t { label, action, submenu, separator };
    Kind kind = Kind::label;
    std::string title;
    // The key shown beside the entry ("Ctrl+Shift+2"), empty for none.
    std::string shortcut;
    std::vector<ControlsMenuItem> submenu;
    std::function<void()> triggered;
};

class RecordingControls {
public:
    struct Ports {
        StatusItemPort* item = nullptr;  // none: nothing shows, the rest still runs
        HotKeyPort* hotKey = nullptr;    // none: no global key
        Scheduler* scheduler = nullptr;  // none: the application's Qt timers
        // Seconds since the epoch; none: the system's clock.
        std::function<double()> now;
        // Brings the take's window to the front when it still has one.
        std::function<void(Recording&)> bringToFront;
    };

    RecordingControls() = default;
    explicit RecordingControls(Ports ports) : ports_(std::move(ports)) {}
    RecordingControls(const RecordingControls&) = delete;
    RecordingControls& operator=(const RecordingControls&) = delete;
    ~RecordingControls();

    // The application's one set of controls.
    static RecordingControls& shared();
    void setPorts(Ports ports) { ports_ = std::move(ports); }

    // Told after every change of a window's running take, set or cleared.
    void update(Recording& recording);
    // The windows that record, the earliest start first; one without a start last.
    std::vector<Recording*> recordings() const;
    // The menu as it is when it opens.
    std::vector<ControlsMenuItem> menu();

    // "m:ss" below an hour, "h:mm:ss" from there; a start ahead of now is 0:00.
    static std::string elapsed(double since, double now);

    bool isUp() const { return up_; }
    bool hotKeyRegistered() const { return hotKey_; }

private:
    struct Watched {
        Recording* recording = nullptr;
        // The window's token, cancelled once the window goes.
        std::optional<ostrel::CancelToken> window;
        bool isAlive() const { return window && !window->isCancelled(); }
    };
    Ports ports_;
    std::vector<Watched> watched_;
    bool up_ = false;
    TaskHandle ticker_;
    bool hotKey_ = false;
    bool hotKeyHandler_ = false;

    Scheduler& scheduler() const;
    double now() const;
    void putUp();
    void takeDown();
    void tick();
    void scheduleTick();
    void registerHotKey();
    void unregisterHotKey();
    void hotKeyPressed();
    void stopAndOpen(const Watched& take, const char* source);
    // The live recording of `take`, or none once its window went.
    static Recording* live(const Watched& take);
    Watched watchedOf(Recording* recording) const;
};

}  // namespace nimbalo

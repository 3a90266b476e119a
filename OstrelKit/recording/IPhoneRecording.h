#pragma once
// Recording an iPhone or iPad connected by cable. The capture itself lies
// behind `CaptureSession`; this side holds the order of the steps, the
// start's time limit and what each outcome tells the user. On Linux no such
// capture exists: no device is ever connected.
//
// Lives on the interface thread; the session reports there.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/recording/IPhoneDevice.h"
#include "OstrelKit/recording/ScreenRecording.h"

namespace ostrel {

namespace IPhoneRecorder {
// Admits screen-capture devices; nothing to switch on here.
void allowScreenCaptureDevices();
// The connected devices, in name order.
std::vector<IPhoneDevice> connected();
// By plain code-point order (upper case first); equal names keep their order.
std::vector<IPhoneDevice> sortedByName(std::vector<IPhoneDevice> devices);
}  // namespace IPhoneRecorder

// How the output ended: no error, or an error that may still have left a
// usable file.
struct CaptureFinish {
    std::optional<std::string> error;
    bool finishedAnyway = false;
};

// One capture session from a device into a movie-file output.
class CaptureSession {
public:
    enum class Configured { ok, noInput, busy };
    struct Events {
        std::function<void()> started;
        std::function<void(CaptureFinish)> finished;
    };
    virtual ~CaptureSession() = default;
    // Answers once, on the interface thread.
    virtual void askAccess(bool video, std::function<void(bool)> answer) = 0;
    virtual bool hasDevice(const std::string& id) const = 0;
    virtual Configured configure(const std::string& id) = 0;
    virtual void startRunning() = 0;
    virtual void stopRunning() = 0;
    // The output begins writing to `url`; `events` report on the interface thread.
    virtual void startRecording(const std::filesystem::path& url, Events events) = 0;
    virtual bool isRecording() const = 0;
    virtual void stopRecording() = 0;
};

// The session of this platform: it never sees a device.
std::unique_ptr<CaptureSession> makeCaptureSession();

class IPhoneRecording final : public ScreenRecording {
public:
    // Seconds the output has to begin writing.
    static constexpr double kStartLimit = 10.0;

    // Throws SimulatorError, a folder's filesystem_error, the output's own
    // early error (as SimulatorError), or Cancelled.
    static Task<std::unique_ptr<IPhoneRecording>> start(Scheduler& scheduler, CancelToken token,
                                                        std::unique_ptr<CaptureSession> session, IPhoneDevice device,
                                                        std::filesystem::path url);

    ~IPhoneRecording() override;

    const IPhoneDevice& device() const { return device_; }
    std::string deviceName() const override { return device_.name; }
    std::filesystem::path url() const override { return url_; }
    Task<std::filesystem::path> stop() override;
    void cancel() override;

private:
    struct Waits;
    IPhoneRecording(Scheduler& scheduler, std::unique_ptr<CaptureSession> session, IPhoneDevice device,
                    std::filesystem::path url);
    void configure();
    Task<> begin(CancelToken token);

    Scheduler& scheduler_;
    std::unique_ptr<CaptureSession> session_;
    IPhoneDevice device_;
    std::filesystem::path url_;
    std::shared_ptr<Waits> waits_;
};

}  // namespace ostrel

#pragma once
// The one way out of the application (the Quit command, logging out): asks
// once about a running export and once about a running recording, then
// stops every busy window's export and finishes its recording, each waited
// for at most 5 s on the injected scheduler, and only then lets the
// application end. Asking is asynchronous, so no nested event loop runs.
// Interface thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/Prompter.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

struct Features;

// One project window's work as quitting sees it.
class QuitWork {
public:
    virtual ~QuitWork() = default;
    virtual bool exporting() const = 0;
    // A recorder is set; `deviceName` is what it records.
    virtual bool recording() const = 0;
    virtual bool startingRecording() const = 0;
    virtual std::string deviceName() const = 0;
    // Each ends when the work has ended or `atMost` seconds passed.
    virtual ostrel::Task<> stopExport(double atMost, ostrel::CancelToken token) = 0;
    virtual ostrel::Task<> finishRecording(double atMost, ostrel::CancelToken token) = 0;
};

// The work of a window's features.
std::unique_ptr<QuitWork> featuresWork(Features& features);

enum class QuitReply { cancel, now, later };

class QuitFlow {
public:
    static constexpr double kWaitLimit = 5.0;
    using Windows = std::function<std::vector<std::shared_ptr<QuitWork>>()>;

    // `windows`: every open project window, in the document controller's
    // order. `terminate`: ends the application after a reply of `later`.
    QuitFlow(ostrel::Scheduler& scheduler, Prompter& prompter, Windows windows, std::function<void()> terminate,
             bool harness = false);
    QuitFlow(const QuitFlow&) = delete;
    QuitFlow& operator=(const QuitFlow&) = delete;

    // Asks, and answers `replied` once: cancel (stay), now (end at once) or
    // later (`terminate` runs once the busy windows are wound down). A
    // request while one is under way answers cancel.
    void request(std::function<void(QuitReply)> replied);
    bool underWay() const { return underWay_; }
    // Whether any window exports or records now (quitting would ask).
    bool anyBusy() const;
    // Awaited once the export and recording questions let the quit go on,
    // before anything is stopped: the windows' unsaved work is saved or let
    // go; false (the user cancelled) keeps the application running.
    using Settle = std::function<ostrel::Task<bool>(ostrel::CancelToken token)>;
    void setSettle(Settle settle) { settle_ = std::move(settle); }

private:
    ostrel::Scheduler& scheduler_;
    Prompter& prompter_;
    Windows windows_;
    std::function<void()> terminate_;
    Settle settle_;
    bool harness_;
    bool underWay_ = false;
    // The settling of unsaved work, the winding down and the answers to its
    // questions; they end with the flow.
    ostrel::TaskScope settling_;

    // The whole quit as one task: the questions, the settling of unsaved
    // work, then the winding down; `replied` is answered once, where the
    // quit is decided.
    ostrel::Task<> quit(std::function<void(QuitReply)> replied);
    // Whether the questions and the settling let the quit go on.
    ostrel::Task<bool> mayQuit(std::vector<std::shared_ptr<QuitWork>> all);
    // Asks `question`; true on its second button, the one that goes on.
    ostrel::Task<bool> goesOn(AlertQuestion question);
    using Step = std::function<ostrel::Task<>(ostrel::CancelToken token)>;
    ostrel::Task<> windDownTask(std::vector<std::shared_ptr<QuitWork>> busy);
    // Runs `step` until it ends or the limit passes, whichever is first.
    ostrel::Task<> bounded(Step step);
    static ostrel::Task<> signalEnd(ostrel::Task<> step, std::function<void()> ended);
};

}  // namespace nimbalo

#pragma once
// The prompter of a scripted run, where nobody is at the screen: each alert
// is written on standard error and answered with its default button; the
// naming prompt keeps its suggestion; file panels choose nothing.
#include <functional>
#include <string>

#include "NimbaloApp/model/Prompter.h"

namespace nimbalo::ShotScript {

class ScriptedPrompter final : public Prompter {
public:
    // `err`: one line on standard error; none: the process's own.
    explicit ScriptedPrompter(std::function<void(const std::string&)> err = {});

    // The alert as its line says it.
    static std::string alertLine(const AlertQuestion& question);
    // The button an alert's user would press by pressing Return.
    static std::optional<size_t> defaultButton(const AlertQuestion& question);
    // Shown each alert as it is answered; none: nobody.
    void setWatcher(std::function<void(const AlertQuestion&)> watcher) { watcher_ = std::move(watcher); }
    // Whether an alert tells of a file that could not be opened.
    static bool isOpenFailure(const AlertQuestion& question);

protected:
    ostrel::Task<std::optional<size_t>> show(AlertQuestion question, ostrel::CancelToken token) override;
    ostrel::Task<NameAnswer> show(NameQuestion question, ostrel::CancelToken token) override;
    ostrel::Task<std::vector<std::filesystem::path>> show(OpenPanel panel, ostrel::CancelToken token) override;
    ostrel::Task<std::optional<std::filesystem::path>> show(SavePanel panel, ostrel::CancelToken token) override;
    ostrel::Task<FolderAnswer> showFolder(std::filesystem::path start, std::string message,
                                          ostrel::CancelToken token) override;

private:
    std::function<void(const std::string&)> err_;
    std::function<void(const AlertQuestion&)> watcher_;
};

}  // namespace nimbalo::ShotScript

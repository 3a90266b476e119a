#include "NimbaloApp/shell/scripted/ScriptedPrompter.h"

#include <cstdio>
#include <utility>

namespace nimbalo::ShotScript {

ScriptedPrompter::ScriptedPrompter(std::function<void(const std::string&)> err) : err_(std::move(err)) {
    if (!err_)
        err_ = [](const std::string& line) {
            std::fputs((line + "\n").c_str(), stderr);
            std::fflush(stderr);
        };
}

std::string ScriptedPrompter::alertLine(const AlertQuestion& question) {
    std::string line = "alert: " + question.message;
    if (!question.informative.empty()) line += " " + question.informative;
    if (const auto pressed = defaultButton(question)) line += " [" + question.buttons[*pressed] + "]";
    return line;
}

std::optional<size_t> ScriptedPrompter::defaultButton(const AlertQuestion& question) {
    if (question.buttons.empty()) return std::nullopt;
    return question.cancelIsDefault ? question.buttons.size() - 1 : 0;
}

// Each answers before it returns: nobody is there to take time over it.
ostrel::Task<std::optional<size_t>> ScriptedPrompter::show(AlertQuestion question, ostrel::CancelToken) {
    err_(alertLine(question));
    if (watcher_) watcher_(question);
    co_return defaultButton(question);
}

bool ScriptedPrompter::isOpenFailure(const AlertQuestion& question) {
    return question.message.rfind("Couldn't open ", 0) == 0;
}

ostrel::Task<NameAnswer> ScriptedPrompter::show(NameQuestion question, ostrel::CancelToken) {
    err_("named: " + question.title + " [" + question.suggestion + "]");
    co_return NameAnswer{true, question.suggestion, question.checkbox.has_value()};
}

ostrel::Task<std::vector<std::filesystem::path>> ScriptedPrompter::show(OpenPanel, ostrel::CancelToken) {
    co_return std::vector<std::filesystem::path>{};
}

ostrel::Task<std::optional<std::filesystem::path>> ScriptedPrompter::show(SavePanel, ostrel::CancelToken) {
    co_return std::nullopt;
}

ostrel::Task<FolderAnswer> ScriptedPrompter::showFolder(std::filesystem::path, std::string, ostrel::CancelToken) {
    co_return FolderAnswer{};
}

}  // namespace nimbalo::ShotScript

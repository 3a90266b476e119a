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

void ScriptedPrompter::show(const AlertQuestion& question, Reply<std::optional<size_t>> reply) {
    err_(alertLine(question));
    reply(defaultButton(question));
}

void ScriptedPrompter::show(const NameQuestion& question, Reply<NameAnswer> reply) {
    err_("named: " + question.title + " [" + question.suggestion + "]");
    reply(NameAnswer{true, question.suggestion, question.checkbox.has_value()});
}

void ScriptedPrompter::show(const OpenPanel&, Reply<std::vector<std::filesystem::path>> reply) { reply({}); }

void ScriptedPrompter::show(const SavePanel&, Reply<std::optional<std::filesystem::path>> reply) {
    reply(std::nullopt);
}

void ScriptedPrompter::showFolder(const std::filesystem::path&, const std::string&, Reply<FolderAnswer> reply) {
    reply(FolderAnswer{});
}

}  // namespace nimbalo::ShotScript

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

protected:
    void show(const AlertQuestion& question, Reply<std::optional<size_t>> reply) override;
    void show(const NameQuestion& question, Reply<NameAnswer> reply) override;
    void show(const OpenPanel& panel, Reply<std::vector<std::filesystem::path>> reply) override;
    void show(const SavePanel& panel, Reply<std::optional<std::filesystem::path>> reply) override;
    void showFolder(const std::filesystem::path& start, const std::string& message,
                    Reply<FolderAnswer> reply) override;

private:
    std::function<void(const std::string&)> err_;
};

}  // namespace nimbalo::ShotScript

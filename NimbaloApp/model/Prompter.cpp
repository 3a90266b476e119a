#include "NimbaloApp/model/Prompter.h"

namespace nimbalo {

ostrel::Task<std::optional<size_t>> Prompter::alerted(AlertQuestion question, ostrel::CancelToken token) {
    auto start = [this, question](Reply<std::optional<size_t>> answer) { show(question, std::move(answer)); };
    co_return co_await ostrel::answered<std::optional<size_t>>(token, start);
}

ostrel::Task<NameAnswer> Prompter::named(NameQuestion question, ostrel::CancelToken token) {
    auto start = [this, question](Reply<NameAnswer> answer) { show(question, std::move(answer)); };
    co_return co_await ostrel::answered<NameAnswer>(token, start);
}

ostrel::Task<std::vector<std::filesystem::path>> Prompter::opened(OpenPanel panel, ostrel::CancelToken token) {
    auto start = [this, panel](Reply<std::vector<std::filesystem::path>> answer) { show(panel, std::move(answer)); };
    co_return co_await ostrel::answered<std::vector<std::filesystem::path>>(token, start);
}

ostrel::Task<std::optional<std::filesystem::path>> Prompter::saved(SavePanel panel, ostrel::CancelToken token) {
    auto start = [this, panel](Reply<std::optional<std::filesystem::path>> answer) { show(panel, std::move(answer)); };
    co_return co_await ostrel::answered<std::optional<std::filesystem::path>>(token, start);
}

ostrel::Task<FolderAnswer> Prompter::folderChosen(std::filesystem::path start, std::string message,
                                                  ostrel::CancelToken token) {
    auto begin = [this, start, message](Reply<FolderAnswer> answer) { showFolder(start, message, std::move(answer)); };
    co_return co_await ostrel::answered<FolderAnswer>(token, begin);
}

ostrel::Task<std::optional<std::filesystem::path>> Prompter::openedOne(OpenPanel panel, ostrel::CancelToken token) {
    panel.several = false;
    const std::vector<std::filesystem::path> files = co_await opened(panel, token);
    if (files.empty()) co_return std::nullopt;
    co_return files.front();
}

}  // namespace nimbalo

#include "NimbaloApp/model/Prompter.h"

namespace nimbalo {

ostrel::Task<std::optional<size_t>> Prompter::alerted(AlertQuestion question, ostrel::CancelToken token) {
    token.check();
    co_return co_await show(std::move(question), token);
}

ostrel::Task<NameAnswer> Prompter::named(NameQuestion question, ostrel::CancelToken token) {
    token.check();
    co_return co_await show(std::move(question), token);
}

ostrel::Task<std::vector<std::filesystem::path>> Prompter::opened(OpenPanel panel, ostrel::CancelToken token) {
    token.check();
    co_return co_await show(std::move(panel), token);
}

ostrel::Task<std::optional<std::filesystem::path>> Prompter::saved(SavePanel panel, ostrel::CancelToken token) {
    token.check();
    co_return co_await show(std::move(panel), token);
}

ostrel::Task<FolderAnswer> Prompter::folderChosen(std::filesystem::path start, std::string message,
                                                  ostrel::CancelToken token) {
    token.check();
    co_return co_await showFolder(std::move(start), std::move(message), token);
}

ostrel::Task<std::optional<std::filesystem::path>> Prompter::openedOne(OpenPanel panel, ostrel::CancelToken token) {
    panel.several = false;
    const std::vector<std::filesystem::path> files = co_await opened(panel, token);
    if (files.empty()) co_return std::nullopt;
    co_return files.front();
}

void Prompter::tell(const std::string& message, const std::string& informative) {
    told_.keep(toldTask(AlertQuestion{message, informative, {"OK"}}));
}

ostrel::Task<> Prompter::toldTask(AlertQuestion question) { co_await show(std::move(question), told_.token()); }

}  // namespace nimbalo

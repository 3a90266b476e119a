#include "NimbaloApp/model/Prompter.h"

namespace nimbalo {

ostrel::Task<std::optional<size_t>> Prompter::alerted(AlertQuestion question, ostrel::CancelToken token) {
    token.check();
    co_return alert(question);
}

ostrel::Task<NameAnswer> Prompter::named(NameQuestion question, ostrel::CancelToken token) {
    token.check();
    co_return askName(question);
}

ostrel::Task<std::vector<std::filesystem::path>> Prompter::opened(OpenPanel panel, ostrel::CancelToken token) {
    token.check();
    co_return open(panel);
}

ostrel::Task<std::optional<std::filesystem::path>> Prompter::saved(SavePanel panel, ostrel::CancelToken token) {
    token.check();
    co_return save(panel);
}

ostrel::Task<FolderAnswer> Prompter::folderChosen(std::filesystem::path start, std::string message,
                                                  ostrel::CancelToken token) {
    token.check();
    co_return chooseFolder(start, message);
}

ostrel::Task<std::optional<std::filesystem::path>> Prompter::openedOne(OpenPanel panel, ostrel::CancelToken token) {
    panel.several = false;
    const std::vector<std::filesystem::path> files = co_await opened(panel, token);
    if (files.empty()) co_return std::nullopt;
    co_return files.front();
}

}  // namespace nimbalo

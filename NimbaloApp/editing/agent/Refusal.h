#pragma once
// An agent's request refused: an upper-case code and the sentence that tells
// the agent what to call or pass next. Thrown by any agent op.
#include <exception>
#include <string>

namespace nimbalo {

class Refusal : public std::exception {
public:
    Refusal(std::string code, std::string message) : code_(std::move(code)), message_(std::move(message)) {}
    const std::string& code() const { return code_; }
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string code_;
    std::string message_;
};

}  // namespace nimbalo

#include "NimbaloApp/model/Failure.h"

#include <cstring>
#include <system_error>

namespace nimbalo {

SystemError SystemError::posix(int errnoValue) {
    return SystemError{"posix", errnoValue, std::generic_category().message(errnoValue)};
}

std::string Failure::description() const {
    struct Describe {
        std::string operator()(const TaskCancelled&) const { return "CancellationError()"; }
        std::string operator()(const ostrel::ExportError& e) const { return e.description(); }
        std::string operator()(const ostrel::ClipCheck::Problem& p) const { return p.description(); }
        std::string operator()(const ostrel::BackgroundError& e) const { return e.description(); }
        std::string operator()(const SystemError& e) const { return e.description; }
    };
    return std::visit(Describe{}, error);
}

Failure Failure::from(std::exception_ptr thrown) {
    if (!thrown) return Failure{SystemError{"", 0, ""}};
    try {
        std::rethrow_exception(thrown);
    } catch (const TaskCancelled& e) {
        return Failure{e};
    } catch (const ostrel::ExportError& e) {
        return Failure{e};
    } catch (const ostrel::ClipCheck::Problem& e) {
        return Failure{e};
    } catch (const ostrel::BackgroundError& e) {
        return Failure{e};
    } catch (const SystemError& e) {
        return Failure{e};
    } catch (const std::system_error& e) {
        const bool posix = e.code().category() == std::generic_category() ||
                           e.code().category() == std::system_category();
        return Failure{SystemError{posix ? "posix" : e.code().category().name(), e.code().value(), e.what()}};
    } catch (const std::exception& e) {
        return Failure{SystemError{"", 0, e.what()}};
    } catch (...) {
        return Failure{SystemError{"", 0, "An unknown error occurred."}};
    }
}

}  // namespace nimbalo

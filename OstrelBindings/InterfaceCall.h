#pragma once
// How every interface call reaches the engine side: the one-time interface
// check first, then the call, with faults turned into InterfaceError.
#include <exception>
#include <source_location>
#include <type_traits>
#include <utility>

#include "OstrelBindings/InterfaceError.h"
#include "OstrelBindings/RenderError.h"

namespace ostrel::detail {

// Checks once per process that the engine side was built from the same
// interface definition; stops the process when it was not.
void checkInterface(std::source_location where);

// For operations that cannot fail: any fault stops the process.
template <class F>
std::invoke_result_t<F> callEngine(F&& f,
                                   std::source_location where = std::source_location::current()) {
    checkInterface(where);
    try {
        return std::forward<F>(f)();
    } catch (const RenderError&) {
        fatalInterfaceError(InterfaceError(InterfaceError::Case::unexpectedOutcome), where);
    } catch (const InterfaceError& e) {
        fatalInterfaceError(e, where);
    } catch (const std::exception& e) {
        fatalInterfaceError(InterfaceError::engineFault(e.what()), where);
    } catch (...) {
        fatalInterfaceError(InterfaceError::engineFault({}), where);
    }
}

// For operations that throw: RenderError passes, every fault becomes an
// InterfaceError.
template <class F>
std::invoke_result_t<F> callEngineThrowing(
    F&& f, std::source_location where = std::source_location::current()) {
    checkInterface(where);
    try {
        return std::forward<F>(f)();
    } catch (const RenderError&) {
        throw;
    } catch (const InterfaceError&) {
        throw;
    } catch (const std::exception& e) {
        throw InterfaceError::engineFault(e.what());
    } catch (...) {
        throw InterfaceError::engineFault({});
    }
}

}  // namespace ostrel::detail

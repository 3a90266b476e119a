#pragma once
// A value or a typed error, for operations that can fail in ways the caller
// handles (the standard library's std::expected arrives only with C++23).
// Every layer uses it under its own namespace.
#include <cassert>
#include <type_traits>
#include <utility>
#include <variant>

namespace base {

template <class E>
struct Unexpected {
    E error;
};
template <class E>
Unexpected<std::decay_t<E>> fail(E&& e) {
    return {std::forward<E>(e)};
}

template <class T, class E>
class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    template <class G>
    Result(Unexpected<G> u) : v_(std::in_place_index<1>, E(std::move(u.error))) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { assert(ok()); return std::get<0>(v_); }
    const T& value() const& { assert(ok()); return std::get<0>(v_); }
    T&& value() && { assert(ok()); return std::get<0>(std::move(v_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const E& error() const { assert(!ok()); return std::get<1>(v_); }

    template <class U>
    T value_or(U&& other) const { return ok() ? std::get<0>(v_) : T(std::forward<U>(other)); }

private:
    std::variant<T, E> v_;
};

// Success without a value.
struct Ok {
    bool operator==(const Ok&) const = default;
};

template <class E>
using Status = Result<Ok, E>;

}  // namespace base

#pragma once
// One value a control edits: how to read it, how to write it and, when the
// value can change behind the control's back (an undo, another window), how
// to hear of it. A control bound into the model and one bound to a test's
// variable are the same code.
#include <QProperty>
#include <functional>
#include <memory>
#include <utility>

namespace nimbalo {

template <class T>
class Binding {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    // Calls `changed` after each outside change until the returned handle goes.
    using Watch = std::function<std::shared_ptr<void>(std::function<void()> changed)>;

    Binding() = default;
    Binding(Getter get, Setter set, Watch watch = {})
        : get_(std::move(get)), set_(std::move(set)), watch_(std::move(watch)) {}

    // Over a plain variable the caller keeps alive (tests, local state).
    static Binding variable(T& v) {
        return Binding([&v] { return v; }, [&v](const T& x) { v = x; });
    }

    // Over an observed value: writes go through `set`, changes are heard.
    static Binding observed(QBindable<T> bindable, Setter set) {
        return Binding([bindable] { return bindable.value(); }, std::move(set),
                       [bindable](std::function<void()> changed) mutable -> std::shared_ptr<void> {
                           return std::make_shared<QPropertyNotifier>(bindable.addNotifier(std::move(changed)));
                       });
    }

    explicit operator bool() const { return bool(get_) && bool(set_); }
    T get() const { return get_(); }
    void set(const T& v) const { set_(v); }
    // Nothing (an empty handle) when the value cannot change from outside.
    std::shared_ptr<void> watch(std::function<void()> changed) const {
        return watch_ ? watch_(std::move(changed)) : nullptr;
    }

    // A binding to one part of this value (a field, a converted unit).
    template <class U, class Read, class Write>
    Binding<U> map(Read read, Write write) const {
        auto self = *this;
        return Binding<U>([self, read] { return read(self.get()); },
                          [self, write](const U& u) {
                              T v = self.get();
                              write(v, u);
                              self.set(v);
                          },
                          watch_);
    }

private:
    Getter get_;
    Setter set_;
    Watch watch_;
};

}  // namespace nimbalo

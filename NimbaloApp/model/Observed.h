#pragma once
// Observed values of the model and its features: Qt bindable properties
// with a getter, a setter and the bindable, declared in one line each.
#include <QProperty>

// An observed value.
#define NIMBALO_OBSERVED(Type, name, Name, ...)                            \
public:                                                                    \
    decltype(auto) name() const { return name##_.value(); }                \
    void set##Name(const Type& v) { name##_.setValue(v); }                 \
    QBindable<Type> bindable##Name() { return QBindable<Type>(&name##_); } \
                                                                           \
private:                                                                   \
    QProperty<Type> name##_{__VA_ARGS__};

// An observed value whose setter then runs `hook` (on every write).
#define NIMBALO_OBSERVED_THEN(Type, name, Name, hook, ...)                 \
public:                                                                    \
    decltype(auto) name() const { return name##_.value(); }                \
    void set##Name(const Type& v) {                                        \
        name##_.setValue(v);                                               \
        hook();                                                            \
    }                                                                      \
    QBindable<Type> bindable##Name() { return QBindable<Type>(&name##_); } \
                                                                           \
private:                                                                   \
    QProperty<Type> name##_{__VA_ARGS__};

namespace nimbalo {

// A value that notifies its observers on every write, equal or not.
template <class T>
struct Always {
    T value;
};

}  // namespace nimbalo

// A project field whose setter also tells its class (fieldWritten), which
// pushes it to the preview; `update` changes the value in place as one write.
#define NIMBALO_HOOKED(Type, name, Name, ...)                              \
public:                                                                    \
    decltype(auto) name() const { return name##_.value(); }                \
    void set##Name(const Type& v) {                                        \
        const Type before = name##_.value();                               \
        name##_.setValue(v);                                               \
        fieldWritten(ModelField::name, &before);                           \
    }                                                                      \
    template <class Change>                                                \
    void update##Name(Change&& change) {                                   \
        Type v = name##_.value();                                          \
        change(v);                                                         \
        set##Name(v);                                                      \
    }                                                                      \
    QBindable<Type> bindable##Name() { return QBindable<Type>(&name##_); } \
                                                                           \
private:                                                                   \
    QProperty<Type> name##_{__VA_ARGS__};

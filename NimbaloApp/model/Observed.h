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

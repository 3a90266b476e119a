#pragma once
// The notifiers a view holds on the model's observed values: each calls back
// after a real change for as long as the view keeps them.
#include <QProperty>

#include <functional>
#include <vector>

namespace nimbalo {

class Watches {
public:
    template <class T>
    void on(QBindable<T> value, std::function<void()> changed) {
        notifiers_.push_back(value.addNotifier(std::move(changed)));
    }
    void clear() { notifiers_.clear(); }

private:
    std::vector<QPropertyNotifier> notifiers_;
};

}  // namespace nimbalo

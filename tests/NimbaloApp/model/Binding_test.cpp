// A binding over an observed value hears changes made behind the control's
// back, and a binding to one part writes the whole value back.
#include <gtest/gtest.h>

#include "NimbaloApp/model/Binding.h"

namespace nimbalo {
namespace {

struct Pair {
    double a = 0, b = 0;
    bool operator==(const Pair&) const = default;
};

TEST(Binding, AnObservedValueIsHeardUntilTheHandleGoesAndAPartWritesTheWhole) {
    QProperty<Pair> value{Pair{1, 2}};
    int writes = 0;
    auto whole = Binding<Pair>::observed(QBindable<Pair>(&value), [&](const Pair& p) {
        ++writes;
        value.setValue(p);
    });
    auto b = whole.map<double>([](const Pair& p) { return p.b; }, [](Pair& p, double x) { p.b = x; });

    int heard = 0;
    auto handle = b.watch([&] { ++heard; });
    ASSERT_TRUE(handle);
    value.setValue(Pair{1, 5});  // an undo, say
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(b.get(), 5);

    b.set(7);
    EXPECT_EQ(value.value(), (Pair{1, 7}));  // the other part kept
    EXPECT_EQ(writes, 1);

    handle.reset();
    value.setValue(Pair{0, 0});
    EXPECT_EQ(heard, 2);  // the write above, heard; nothing after the handle went

    double plain = 3;
    auto v = Binding<double>::variable(plain);
    EXPECT_FALSE(v.watch([] {}));
    v.set(4);
    EXPECT_EQ(plain, 4);
}

}  // namespace
}  // namespace nimbalo

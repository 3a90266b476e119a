// The logical modifier keys: Option is the key chosen in Settings, and the
// physical keys that make it up count for it alone.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/Modifiers.h"

namespace nimbalo {
namespace {

TEST(Modifiers, TheChosenOptionKeyDecidesWhatTheHeldKeysMean) {
    struct Case {
        OptionKey key;
        Qt::KeyboardModifiers held;
        ModifierState expected;
    };
    const Qt::KeyboardModifiers alt = Qt::AltModifier, ctrl = Qt::ControlModifier, meta = Qt::MetaModifier,
                                shift = Qt::ShiftModifier;
    for (const Case& c : {
             Case{OptionKey::alt, alt, {true, false, false, false}},
             Case{OptionKey::alt, ctrl | shift, {false, true, true, false}},
             Case{OptionKey::alt, meta, {false, false, false, true}},
             Case{OptionKey::meta, alt, {false, false, false, false}},
             Case{OptionKey::meta, meta | ctrl, {true, false, true, false}},
             Case{OptionKey::ctrlAlt, alt, {false, false, false, false}},
             Case{OptionKey::ctrlAlt, ctrl, {false, false, true, false}},
             Case{OptionKey::ctrlAlt, ctrl | alt | shift, {true, true, false, false}},
         }) {
        EXPECT_EQ(logicalModifiers(c.held, c.key), c.expected) << int(c.key) << " " << int(c.held.toInt());
    }
}

TEST(Modifiers, TheSettingNamesTheKeyAndAnythingElseIsAlt) {
    EXPECT_EQ(optionKeyNamed("alt"), OptionKey::alt);
    EXPECT_EQ(optionKeyNamed("meta"), OptionKey::meta);
    EXPECT_EQ(optionKeyNamed("ctrl+alt"), OptionKey::ctrlAlt);
    EXPECT_EQ(optionKeyNamed("Meta"), OptionKey::alt);
    EXPECT_EQ(optionKeySetting(nullptr), OptionKey::alt);

    QTemporaryDir folder;
    Defaults defaults((folder.path() + "/Trevanta.json").toStdString());
    EXPECT_EQ(optionKeySetting(&defaults), OptionKey::alt);
    defaults.set(kOptionKeySetting, QString("ctrl+alt"));
    EXPECT_EQ(optionKeySetting(&defaults), OptionKey::ctrlAlt);
    defaults.set(kOptionKeySetting, 3);
    EXPECT_EQ(optionKeySetting(&defaults), OptionKey::alt);
}

}  // namespace
}  // namespace nimbalo

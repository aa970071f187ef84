// Qt keys as virtual-key codes and back, and the file dialogs' filter text as Qt name filters.
#include <gtest/gtest.h>

#include "qt/file_filter_text.h"
#include "qt/key_map.h"

namespace {

// Checks the conversions between Qt's input values and the platform's own codes, mostly with
// tables of input and expected result. Keys, modifiers and mouse buttons go from Qt to the
// platform, while menu shortcuts and file filters go the other way. The shortcut test also sends
// key codes through both directions, which ties qt_key_of and vk_of together: a change in one has
// to be matched in the other.
TEST(key_map, qt_keys_give_the_virtual_key_codes)
{
    using namespace platform;
    const struct
    {
        int key;
        // Part of the input because the key alone is ambiguous: Key_Plus gives vk::add with
        // KeypadModifier and 0xBB without it.
        Qt::KeyboardModifiers modifiers;
        key_code vk;
    } cases[] = {
        {Qt::Key_PageUp, Qt::NoModifier, vk::page_up},
        {Qt::Key_PageDown, Qt::NoModifier, vk::page_down},
        {Qt::Key_Left, Qt::NoModifier, vk::left},
        {Qt::Key_Down, Qt::NoModifier, vk::down},
        {Qt::Key_Plus, Qt::KeypadModifier, vk::add},
        {Qt::Key_Minus, Qt::KeypadModifier, vk::subtract},
        {Qt::Key_5, Qt::KeypadModifier, static_cast<key_code>(vk::numpad0 + 5)},
        {Qt::Key_Plus, Qt::NoModifier, 0xBB},
        {Qt::Key_Minus, Qt::NoModifier, 0xBD},
        {Qt::Key_A, Qt::ShiftModifier, vk::letter('a')},
        {Qt::Key_Z, Qt::ControlModifier, 'Z'},
        {Qt::Key_7, Qt::NoModifier, '7'},
        {Qt::Key_F1, Qt::NoModifier, vk::f1},
        {Qt::Key_F12, Qt::NoModifier, vk::f12},
        {Qt::Key_Return, Qt::NoModifier, vk::enter},
        {Qt::Key_Enter, Qt::KeypadModifier, vk::enter},
        {Qt::Key_Escape, Qt::NoModifier, vk::escape},
        {Qt::Key_Delete, Qt::NoModifier, vk::del},
        {Qt::Key_unknown, Qt::NoModifier, vk::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qt::vk_of(c.key, c.modifiers), c.vk) << std::hex << c.key;
}

TEST(key_map, modifiers_and_buttons_give_the_shift_state)
{
    using namespace platform;
    EXPECT_EQ(qt::shift_of(Qt::ShiftModifier | Qt::ControlModifier), ss::shift | ss::ctrl);
    EXPECT_EQ(qt::shift_of(Qt::AltModifier, Qt::LeftButton | Qt::RightButton),
              ss::alt | ss::left | ss::right);
    // The keypad modifier tells where a key sits and must not appear in the shift state.
    EXPECT_EQ(qt::shift_of(Qt::KeypadModifier), ss::none);
}

TEST(key_map, menu_shortcuts_become_key_sequences)
{
    using namespace platform;
    EXPECT_EQ(qt::sequence_of({vk::letter('s'), ss::ctrl}), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(qt::sequence_of({vk::f9, ss::none}), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(qt::sequence_of({vk::add, ss::none}), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus));
    EXPECT_TRUE(qt::sequence_of({}).isEmpty());
    // Every code that maps to a Qt key maps back to itself.
    for (key_code k = 1; k < 0xFF; ++k) {
        const QKeyCombination q = qt::qt_key_of(k);
        // Codes without a Qt counterpart are skipped, as there is nothing to map back.
        if (q.key() != Qt::Key_unknown) {
            // The modifiers have to be passed along: vk::add comes back as Key_Plus, which without
            // KeypadModifier would give 0xBB.
            EXPECT_EQ(qt::vk_of(q.key(), q.keyboardModifiers()), k) << std::hex << k;
        }
    }
}

TEST(file_filter_text, filters_become_qt_name_filters)
{
    const struct
    {
        const char* text;
        // Text and patterns alternate between bars. Semicolons between patterns become spaces, and
        // *.* becomes *; a name without a pattern gives no filter.
        QStringList filters;
    } cases[] = {
        {"ZENTO 98 object|*.z98", {"ZENTO 98 object (*.z98)"}},
        {"Spectra|*.spc;*.dat|All files|*.*", {"Spectra (*.spc *.dat)", "All files (*)"}},
        {"Name only", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qt::name_filters(c.text), c.filters) << c.text;
}

} // namespace

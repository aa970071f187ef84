/*
 * Drives the range dialog and the column format dialogs without a screen. A test first leaves a
 * script with the headless host, then calls the dialog function; the host runs the script on the
 * form, which reads or fills the controls and returns the button result. The test then checks the
 * return value, the caller's data and the messages the host collected. The script must be in place
 * before the dialog is called.
 */
#include <gtest/gtest.h>

#include "framework/spectrum/column_format_dialogs.h"
#include "framework/spectrum/range_dialog.h"
#include "platform/headless_host.h"

namespace {

namespace units = framework::spectral_units;

// The host is a single object shared by all tests, so its messages are cleared before and after
// each one. Otherwise a message left by one test would fail the next.
class SpectrumDialogs : public ::testing::Test
{
  protected:
    void SetUp() override { host().clear_messages(); }
    void TearDown() override { host().clear_messages(); }
    static platform::headless_host& host() { return platform::headless_host::instance(); }

    // The user types into the named edits of the next modal form and presses OK.
    static void answer_with(std::vector<std::pair<std::string, std::string>> entries,
                            int result = platform::mr::ok)
    {
        // The entries and the result are captured by value, because the script runs only after
        // this function has returned and its parameters are gone.
        host().script_modal([entries, result](platform::form& f) {
            for (const auto& [name, text] : entries) {
                // A control is tried as an edit first and as a combo box second. A name that fits
                // neither is recorded as a failure, but the dialog is still closed, so the test
                // goes on.
                if (auto* e = dynamic_cast<platform::edit*>(f.find_control(name)))
                    e->set_text(text);
                else if (auto* c = dynamic_cast<platform::combo_box*>(f.find_control(name)))
                    c->set_text(text);
                else
                    ADD_FAILURE() << "no control " << name;
            }
            return result;
        });
    }
};

TEST_F(SpectrumDialogs, RangeDialogShowsTheRange)
{
    std::vector<std::string> shown;
    host().script_modal([&](platform::form& f) {
        // The cast to a reference throws if some other form comes up, so the test cannot pass on
        // the wrong dialog.
        auto& d = dynamic_cast<framework::Trange_dialog&>(f);
        shown = {d.caption(),
                 d.Minimum_editor->text(),
                 d.maximum_editor->text(),
                 d.no_points_editor->text(),
                 d.Unit_editor->text(),
                 d.Minimum_editor->enabled() ? "enabled" : "disabled"};
        EXPECT_EQ(d.Unit_editor->items(),
                  (std::vector<std::string>{"1/cm", "nm", "eV", "micron", "THz", "None"}));
        return platform::mr::cancel;
    });
    framework::spectral_range range{1000, 5000, 20, units::nanometre};
    // The 0 selects the full mode, in which limits and count can be edited. The limits are shown
    // with three decimals, padded to ten characters.
    EXPECT_FALSE(framework::plain_range_dialog(nullptr, 0, range, 1));
    EXPECT_EQ(shown, (std::vector<std::string>{"Spectral range", "  1000.000", "  5000.000", "20", "nm",
                                               "enabled"}));
    EXPECT_EQ(range.xmin, 1000.0f);
}

TEST_F(SpectrumDialogs, RangeDialogEntries)
{
    // The texts typed into the four controls, whether OK accepts them, and the range the caller
    // must hold afterwards.
    struct entry_case
    {
        const char* name;
        std::string minimum, maximum, count, unit;
        bool accepted;
        framework::spectral_range result;
    };
    const framework::spectral_range before{1000, 5000, 20, units::none};
    // The range before has no unit, while the refused rows enter nm. A dialog that stored the unit
    // before checking the numbers would therefore be noticed. An unlisted unit is no error and
    // counts as none, and blanks around a number are allowed.
    const entry_case cases[] = {
        {"valid", " 400.5 ", "800", "41", "nm", true, {400.5f, 800, 41, units::nanometre}},
        {"None is no unit", "1", "2", "2", "None", true, {1, 2, 2, units::none}},
        {"unlisted unit", "1", "2", "2", "Angstrom", true, {1, 2, 2, units::none}},
        {"minimum above maximum", "5000", "1000", "20", "nm", false, before},
        {"equal limits", "5", "5", "20", "nm", false, before},
        {"count 0", "1", "2", "0", "nm", false, before},
        {"count 1", "1", "2", "1", "nm", false, before},
        {"count no integer", "1", "2", "2.5", "nm", false, before},
        {"limit no number", "abc", "2", "20", "nm", false, before},
        {"limit beyond float", "1", "1e50", "20", "nm", false, before},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one test, so the message of a refused case must go before the next is
        // compared.
        host().clear_messages();
        answer_with({{"Minimum_editor", c.minimum},
                     {"maximum_editor", c.maximum},
                     {"no_points_editor", c.count},
                     {"Unit_editor", c.unit}});
        framework::spectral_range range = before;
        EXPECT_EQ(framework::plain_range_dialog(nullptr, 0, range, 1), c.accepted);
        EXPECT_EQ(host().message_texts(), c.accepted
                                              ? std::vector<std::string>{}
                                              : std::vector<std::string>{"Error in dialog parameters"});
        EXPECT_EQ(range.xmin, c.result.xmin);
        EXPECT_EQ(range.xmax, c.result.xmax);
        EXPECT_EQ(range.no_points, c.result.no_points);
        EXPECT_EQ(range.unit, c.result.unit);
    }
}

TEST_F(SpectrumDialogs, RangeDialogInUnitModeChangesOnlyTheUnit)
{
    // Starts as true, so the check below fails if the script never runs.
    bool editors_enabled = true;
    host().script_modal([&](platform::form& f) {
        auto& d = dynamic_cast<framework::Trange_dialog&>(f);
        editors_enabled =
            d.Minimum_editor->enabled() || d.maximum_editor->enabled() || d.no_points_editor->enabled();
        // In unit mode the limits are not converted, so even this text must not stop OK from being
        // accepted or change the minimum.
        d.Minimum_editor->set_text("garbage");
        d.Unit_editor->set_text("eV");
        return platform::mr::ok;
    });
    framework::spectral_range range{1000, 5000, 20, units::none};
    EXPECT_TRUE(framework::plain_range_dialog(nullptr, 1, range, 1));
    EXPECT_FALSE(editors_enabled);
    EXPECT_EQ(range.unit, units::electronvolt);
    EXPECT_EQ(range.xmin, 1000.0f);
    EXPECT_TRUE(host().message_texts().empty());
}

TEST_F(SpectrumDialogs, ColumnEntriesConvertAsFarAsTheyGo)
{
    struct entry
    {
        std::string text;
        std::int16_t value;
        bool complete;
    };
    // Conversion stops at the first character that does not fit: "12x" gives 12 but is incomplete.
    // A leading blank is skipped, a trailing one makes the entry incomplete, and 99999, beyond the
    // 16-bit range, gives 0 and not the nearest limit.
    for (const entry& e :
         {entry{"10", 10, true}, entry{" -1", -1, true}, entry{"12x", 12, false}, entry{"abc", 0, false},
          entry{"", 0, false}, entry{"-", 0, false}, entry{"99999", 0, false}, entry{"3 ", 3, false}}) {
        // Starts as the opposite of the expected flag, so the function has to write it in every
        // case.
        bool complete = !e.complete;
        EXPECT_EQ(framework::column_entry(e.text, complete), e.value) << e.text;
        EXPECT_EQ(complete, e.complete) << e.text;
    }
}

TEST_F(SpectrumDialogs, XyFormatDialogStoresEveryEntry)
{
    std::vector<std::string> shown;
    host().script_modal([&](platform::form& f) {
        auto& d = dynamic_cast<framework::Tio_paras_2&>(f);
        shown = {d.caption(),          d.x_columnsize->text(), d.x_decimals->text(),
                 d.columnsize->text(), d.decimals->text(),     d.cancel_button->caption()};
        // A negative number is a valid entry, while "x3" stops at its first character and is
        // stored as 0. The result is then false although OK was pressed, and the other entries are
        // stored all the same.
        d.x_decimals->set_text("-1");
        d.decimals->set_text("x3");
        return platform::mr::ok;
    });
    framework::column_format format;
    EXPECT_FALSE(framework::xy_format_dialog(nullptr, format)); // one entry is no integer: no output
    EXPECT_EQ(shown,
              (std::vector<std::string>{"x-y format (spreadsheet)", "10", "5", "10", "5", "Abbrechen"}));
    EXPECT_EQ(format.x_column_decimals, -1);
    EXPECT_EQ(format.y_column_decimals, 0);
    EXPECT_EQ(format.x_column_size, 10);

    // The same format object goes on to the next dialog, which fills the y column fields. The
    // decimals thus change from the 0 left above to 3.
    answer_with({{"columnsize", "12"}, {"decimals", "3"}});
    EXPECT_TRUE(framework::standard_format_dialog(nullptr, format));
    EXPECT_EQ(format.y_column_size, 12);
    EXPECT_EQ(format.y_column_decimals, 3);

    answer_with({{"columnsize", "15"}}, platform::mr::cancel);
    EXPECT_FALSE(framework::standard_format_dialog(nullptr, format));
    EXPECT_EQ(format.y_column_size, 12); // Cancel stores nothing
}

} // namespace

/*
 * Drives the range dialog and the two export dialogs of complex fields without a screen. Each test
 * first hands the headless host a script that plays the user: it fills in editors, clicks OK or
 * cancels, and returns the modal result. It then calls the function that opens the dialog, and the
 * script runs inside that call. Afterwards the test compares the returned choice or the written
 * file, and the messages the host collected. A recurring rule is that refused or cancelled input
 * leaves the caller's data as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/complex_field/complex_export_dialogs.h"
#include "framework/complex_field/complex_field_messages.h"
#include "framework/complex_field/complex_range_dialog.h"
#include "framework/complex_field/complex_standard_file.h"
#include "platform/headless_fixture.h"
#include "platform/headless_host.h"
#include "platform/temp_folder.h"
#include "platform/user_input.h"

namespace {

using framework::complex_range_choice;
using framework::complex_range_shown;
namespace su = framework::spectral_units;

// Fixture for the dialog tests; messages() reads the texts of the message boxes that the host has
// recorded, in place of boxes on a screen.
class complex_field_dialogs : public platform_test::headless
{
  protected:
    static std::vector<std::string> messages() { return host().message_texts(); }
};

// Casting to a reference makes a wrong form throw std::bad_cast, so a script never goes on with a
// null dialog.
template <class Dialog> Dialog& as(platform::form& f)
{
    return dynamic_cast<Dialog&>(f);
}

// One run of the range dialog: what is typed, whether OK accepts it, and the resulting choice.
struct range_entry
{
    const char* what;
    // Selects what can be edited: 0 opens limits, count and unit, 1 only the unit, 2 the unit and
    // the count.
    int mode;
    const char *minimum, *maximum, *points, *unit;
    bool ok;
    complex_range_choice expected; // when ok
};

// The window shows 0 .. 1 with 20 points and no unit; the choice starts as {7, 8, 9, 1/cm}.
const range_entry range_entries[] = {
    {"everything", 0, "400", "800", "5", "nm", true, {400, 800, 5, su::nanometre}},
    {"None gives no unit", 0, "1", "2", "3", "None", true, {1, 2, 3, su::none}},
    {"unlisted unit text", 0, "1", "2", "3", "Angstrom", true, {1, 2, 3, su::none}},
    {"minimum above maximum", 0, "5000", "1000", "5", "1/cm", false, {}},
    {"equal limits", 0, "5", "5", "5", "1/cm", false, {}},
    {"one point", 0, "1", "2", "1", "1/cm", false, {}},
    {"no points", 0, "1", "2", "0", "1/cm", false, {}},
    {"a limit that is no number", 0, "one", "2", "5", "1/cm", false, {}},
    {"a count that is no integer", 0, "1", "2", "5.5", "1/cm", false, {}},
    {"unit only", 1, "junk", "junk", "junk", "eV", true, {7, 8, 9, su::electronvolt}},
    {"unit and count", 2, "junk", "junk", "30", "THz", true, {7, 8, 30, su::terahertz}},
    {"count of one refused", 2, "junk", "junk", "1", "THz", false, {}},
};

TEST_F(complex_field_dialogs, range_dialog_modes_and_validation)
{
    for (const auto& e : range_entries) {
        // Messages add up over the loop, so they are cleared to let each row see just its own.
        host().clear_messages();
        // The script has to be in place before the dialog is opened below. Capturing the row by
        // reference works because the script runs within the same pass of the loop.
        host().script_modal([&](platform::form& f) {
            auto& d = as<framework::Trange_dialog>(f);
            EXPECT_EQ(d.caption(), "Spectral range");
            EXPECT_EQ(d.Minimum_editor->enabled(), e.mode == 0) << e.what;
            EXPECT_EQ(d.no_points_editor->enabled(), e.mode != 1) << e.what;
            // Text is set even in disabled editors. The rows with "junk" are still accepted in
            // modes 1 and 2, which shows that the dialog does not read fields the mode has closed.
            d.Minimum_editor->set_text(e.minimum);
            d.maximum_editor->set_text(e.maximum);
            d.no_points_editor->set_text(e.points);
            d.Unit_editor->set_text(e.unit);
            platform::click(*d.ok_button);
            return f.modal_result();
        });
        // These start values are distinct from anything typed, so members that a mode does not
        // touch can be recognised: "unit and count" yields {7, 8, 30, THz}, with both limits kept.
        complex_range_choice choice{7, 8, 9, su::wavenumber};
        const bool ok = framework::complex_range_dialog(nullptr, e.mode, complex_range_shown{}, choice);
        EXPECT_EQ(ok, e.ok) << e.what;
        // After a refusal the choice must still hold its start values, including members whose own
        // text was valid.
        const complex_range_choice expected =
            e.ok ? e.expected : complex_range_choice{7, 8, 9, su::wavenumber};
        EXPECT_EQ(choice.xmin, expected.xmin) << e.what;
        EXPECT_EQ(choice.xmax, expected.xmax) << e.what;
        EXPECT_EQ(choice.no_points, expected.no_points) << e.what;
        EXPECT_EQ(choice.unit, expected.unit) << e.what;
        EXPECT_EQ(messages(),
                  e.ok ? std::vector<std::string>{} : std::vector<std::string>{"Error in dialog parameters"})
            << e.what;
    }
}

TEST_F(complex_field_dialogs, range_dialog_refuses_counts_memory_cannot_hold)
{
    // Just the modes that read the count.
    for (const int mode : {0, 2}) {
        host().clear_messages();
        host().script_modal([](platform::form& f) {
            auto& d = as<framework::Trange_dialog>(f);
            d.Minimum_editor->set_text("1");
            d.maximum_editor->set_text("2");
            // The largest 32-bit integer parses correctly and is above one, so it passes the
            // ordinary checks and must be refused for its size, with a message of its own.
            d.no_points_editor->set_text("2147483647");
            platform::click(*d.ok_button);
            return f.modal_result();
        });
        complex_range_choice choice{7, 8, 9, su::wavenumber};
        EXPECT_FALSE(framework::complex_range_dialog(nullptr, mode, complex_range_shown{}, choice)) << mode;
        EXPECT_EQ(choice.no_points, 9) << mode;
        EXPECT_EQ(messages(), std::vector<std::string>{framework::too_many_points}) << mode;
    }
}

TEST_F(complex_field_dialogs, range_dialog_shows_the_window_grid)
{
    for (const int mode : {0, 2}) {
        host().script_modal([](platform::form& f) {
            auto& d = as<framework::Trange_dialog>(f);
            EXPECT_EQ(d.caption(), "Spectral range");
            // Limits are shown with five decimals, padded on the left to ten characters;
            // 5000.00000 fills that width exactly.
            EXPECT_EQ(d.Minimum_editor->text(), "   0.12346");
            EXPECT_EQ(d.maximum_editor->text(), "5000.00000");
            EXPECT_EQ(d.no_points_editor->text(), "7");
            EXPECT_EQ(d.Unit_editor->text(), "micron");
            EXPECT_EQ(d.Unit_editor->items(),
                      (std::vector<std::string>{"1/cm", "nm", "eV", "micron", "THz", "None"}));
            return platform::mr::cancel;
        });
        complex_range_choice choice;
        const complex_range_shown shown{0.123456f, 5000, 7, su::micron, 3};
        EXPECT_FALSE(framework::complex_range_dialog(nullptr, mode, shown, choice)) << mode;
        // Cancelling returns false like a refusal does, but without a message.
        EXPECT_TRUE(messages().empty()) << mode;
    }
    // One dialog for each mode, which proves that both scripts were really run.
    EXPECT_EQ(host().dialogs().size(), 2u);
}

TEST_F(complex_field_dialogs, standard_export_asks_the_formats_and_the_comment)
{
    zento_test::temp_folder folder;
    framework::complex_field_data data;
    std::string comment = "before";
    host().script_modal([](platform::form& f) {
        auto& d = as<framework::Tcomp_field_export_dialog>(f);
        EXPECT_EQ(d.caption(), "Export parameters");
        EXPECT_EQ(d.x_columnsize->text(), "10");
        EXPECT_EQ(d.comment_editor.text(), "before");
        EXPECT_EQ(d.cancel_button->caption(), "Abbrechen");
        // The base form's row labels are hidden; the dialog's own label its rows and columns.
        std::vector<std::string> shown;
        // Hidden labels are skipped, and the order of the children fixes the order of the expected
        // texts.
        for (const auto& child : d.children())
            if (const auto* l = dynamic_cast<const platform::label*>(child.get()); l && l->visible())
                shown.push_back(l->caption());
        EXPECT_EQ(shown, (std::vector<std::string>{
                             "Standard data format: Two columns (real part, imaginary part)", "Size",
                             "Decimals", "Real part:", "Imaginary part:", "Comment:"}));
        // In this dialog the x editors stand for the real part and the plain ones for the
        // imaginary part, as a standard file has no x column. That is why re_column_size becomes 8
        // below while x_column_size keeps its 10.
        d.x_columnsize->set_text("8");
        d.x_decimals->set_text("2");
        d.columnsize->set_text("6");
        // -1 is a valid number of decimals and must get through the check.
        d.decimals->set_text("-1");
        d.comment_editor.set_text("after");
        platform::click(*d.ok_button);
        return f.modal_result();
    });
    const std::string file = folder.file("out.std");
    framework::export_complex_standard(nullptr, file, data, comment);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(comment, "after");
    EXPECT_EQ(data.formats.re_column_size, 8);
    EXPECT_EQ(data.formats.im_column_decimals, -1);
    EXPECT_EQ(data.formats.x_column_size, 10);
    // The text is built after the export, from the formats and comment the dialog has just stored,
    // so the file must already have been written with the new settings.
    EXPECT_EQ(zento_test::temp_folder::read(file), framework::complex_standard_text(data, "after"));
}

TEST_F(complex_field_dialogs, a_cancelled_or_faulty_export_writes_nothing)
{
    zento_test::temp_folder folder;
    framework::complex_field_data data;
    std::string comment = "kept";
    const std::string file = folder.file("out.xy");
    // Cancelling an export is reported as well: this first run accounts for one of the five
    // messages expected at the end.
    host().script_modal([](platform::form&) { return platform::mr::cancel; });
    framework::export_complex_table(nullptr, file, data);
    host().script_modal([](platform::form& f) {
        auto& d = as<framework::Ttable_export_dialog>(f);
        // One bad entry beside a good one. The size 3 must not reach the formats either, so
        // entries may only be stored once the whole dialog has been checked.
        d.real_decimals.set_text("five");
        d.x_columnsize->set_text("3");
        platform::click(*d.ok_button);
        return f.modal_result();
    });
    framework::export_complex_table(nullptr, file, data);
    host().script_modal([](platform::form& f) {
        auto& d = as<framework::Tcomp_field_export_dialog>(f);
        d.decimals->set_text("");
        // The comment is valid, but the empty decimals field spoils the dialog, so the caller must
        // keep "kept".
        d.comment_editor.set_text("changed");
        platform::click(*d.ok_button);
        return f.modal_result();
    });
    framework::export_complex_standard(nullptr, file, data, comment);
    // More decimals than a value can carry would only ask for gigabytes of zeros.
    host().script_modal([](platform::form& f) {
        as<framework::Ttable_export_dialog>(f).x_decimals->set_text("2000000000");
        platform::click(*as<framework::Ttable_export_dialog>(f).ok_button);
        return f.modal_result();
    });
    framework::export_complex_table(nullptr, file, data);
    host().script_modal([](platform::form& f) {
        // The smallest positive double, 2^-1074, written out in full has 1074 decimals, so one
        // more could only add a zero.
        as<framework::Tcomp_field_export_dialog>(f).decimals->set_text("1075");
        platform::click(*as<framework::Tcomp_field_export_dialog>(f).ok_button);
        return f.modal_result();
    });
    framework::export_complex_standard(nullptr, file, data, comment);
    const std::string no_output(framework::complex_field_messages::no_output);
    // Five attempts, five times the same message, and no file left behind, not even an empty one.
    EXPECT_EQ(messages(), (std::vector<std::string>(5, no_output)));
    EXPECT_EQ(folder.entry_count(), 0u);
    EXPECT_EQ(data.formats, framework::complex_column_formats{});
    EXPECT_EQ(comment, "kept");
}

TEST_F(complex_field_dialogs, table_export_keeps_the_comment_and_writes_six_formats)
{
    zento_test::temp_folder folder;
    framework::complex_field_data data;
    // A new field holds 1+0i at every point from 0 to 1, so two points give the short lines
    // expected below.
    data.change_no_points(2);
    host().script_modal([](platform::form& f) {
        auto& d = as<framework::Ttable_export_dialog>(f);
        EXPECT_EQ(d.caption(), "Table export");
        EXPECT_FALSE(d.comment_editor.visible());
        EXPECT_EQ(d.real_columnsize.text(), "10");
        // Some editors are held by pointer and others by value; taking the address of the latter
        // lets one list hold them.
        for (auto* e : {d.x_columnsize, &d.real_columnsize, d.columnsize})
            e->set_text("4");
        for (auto* e : {d.x_decimals, &d.real_decimals, d.decimals})
            e->set_text("1");
        platform::click(*d.ok_button);
        return f.modal_result();
    });
    const std::string file = folder.file("out.xy");
    framework::export_complex_table(nullptr, file, data);
    EXPECT_TRUE(messages().empty());
    // Each column is four characters wide with one decimal and is followed by a space, and lines
    // end with a carriage return and a line feed.
    EXPECT_EQ(zento_test::temp_folder::read(file), " 0.0  1.0  0.0 \r\n 1.0  1.0  0.0 \r\n");
    EXPECT_EQ(data.formats, (framework::complex_column_formats{4, 1, 4, 1, 4, 1}));
}

} // namespace

/*
 * Runs the plot parameter dialog against a scripted host and checks what reaches the record, the
 * messages and the saved files. Dialog visits, message answers and file paths are queued on the
 * host first, because edit_plot_parameters and show_modal return only when the dialog is over; the
 * queued callbacks then act on the live fields. Tests of OK and Cancel go through
 * edit_plot_parameters, those of Save and load build the dialog themselves.
 */
#include "framework/plot/plot_dialog.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "framework/objects/object_fixture.h"
#include "framework/plot/drawing_state.h"
#include "platform/temp_folder.h"
#include "platform/user_input.h"
#include "plot_record_helpers.h"

namespace {

using zento_test::object_test;
using dialog = framework::Tplotparameter_dialog;

class plot_dialog_test : public object_test
{
  protected:
    framework::plot_parameters record = plot_test::sample_record();
    zento_test::temp_folder folder;

    /// The user's next visit of the dialog: `act` on its fields, then the button with that result.
    void script(std::function<void(dialog&)> act, int result)
    {
        // The callback owns act and a copy of result, because script returns before the dialog is
        // shown. The cast holds only if the next modal form is the parameter dialog, so visits
        // must be queued in the order in which forms open.
        host().script_modal([act = std::move(act), result](platform::form& f) {
            act(static_cast<dialog&>(f));
            return result;
        });
    }
};

TEST_F(plot_dialog_test, a_logarithmic_axis_hides_decimals_factor_and_ticks_and_keeps_the_decimals)
{
    // A negative count of decimals makes the axis logarithmic. Switching x_log off puts 2 in the
    // field, and switching it on again must bring back -3, not some default.
    record.x.decimals = -3;
    script(
        [](dialog& d) {
            EXPECT_TRUE(d.x_log->checked());
            EXPECT_FALSE(d.x_decimals->visible());
            EXPECT_EQ(d.x_decimals->text(), "-3");
            EXPECT_FALSE(d.x_factor->visible());
            EXPECT_FALSE(d.x_ticks->visible());
            EXPECT_TRUE(d.y_ticks->visible());
            ASSERT_TRUE(platform::toggle(*d.x_log));
            EXPECT_EQ(d.x_decimals->text(), " 2");
            EXPECT_TRUE(d.x_decimals->visible());
            ASSERT_TRUE(platform::toggle(*d.x_log));
            EXPECT_EQ(d.x_decimals->text(), "-3");
        },
        platform::mr::cancel);
    EXPECT_FALSE(framework::edit_plot_parameters(nullptr, record));
}

TEST_F(plot_dialog_test, limits_are_shown_and_entered_in_units_of_the_factor)
{
    // Factor 1000 turns the stored 400 and 4000 into 0.400 and 4.000 on screen; on OK the way back
    // is 0.5 * 1000 = 500 and 5 * 1000 = 5000. The expected texts include the blanks that pad
    // numbers on the left.
    record.x.minimum = 400;
    record.x.maximum = 4000;
    record.x.factor = 1000;
    record.x.decimals = 1;
    script(
        [](dialog& d) {
            EXPECT_EQ(d.x_minimum->text(), "     0.400");
            EXPECT_EQ(d.x_maximum->text(), "     4.000");
            EXPECT_EQ(d.title_height->text(), " 6.0");
            EXPECT_EQ(d.pen_grid->text(), "10");
            EXPECT_EQ(d.x_offset->text(), "   50.00");
            platform::type_text(*d.x_minimum, "0.5");
            platform::type_text(*d.x_maximum, "5");
        },
        platform::mr::ok);
    ASSERT_TRUE(framework::edit_plot_parameters(nullptr, record));
    EXPECT_EQ(record.x.minimum, 500.0f);
    EXPECT_EQ(record.x.maximum, 5000.0f);
    EXPECT_EQ(framework::full_repaint(), 10);
}

TEST_F(plot_dialog_test, invalid_input_asks_again_and_cancel_leaves_the_record_as_it_was)
{
    const auto before = record.to_bytes();
    // The faults differ in kind: "1x" starts as a number but does not end as one, 70000 is above
    // the int16 limit of 32767, and 1e39 is above the largest float, about 3.4e38.
    const struct
    {
        const char* what;
        std::function<void(dialog&)> act;
    } faults[] = {
        {"equal x limits", [](dialog& d) { platform::type_text(*d.x_maximum, d.x_minimum->text()); }},
        {"equal y limits", [](dialog& d) { platform::type_text(*d.y_minimum, "10"); }},
        {"letters in the tick spacing", [](dialog& d) { platform::type_text(*d.x_ticks, "1x"); }},
        {"a pen beyond int16", [](dialog& d) { platform::type_text(*d.pen_data, "70000"); }},
        {"a value beyond the float range", [](dialog& d) { platform::type_text(*d.y_length, "1e39"); }},
    };
    for (const auto& f : faults) {
        host().clear_messages();
        // One faulty OK leads to three steps: the visit itself, the error message, and a second
        // visit that has to be cancelled for the call to return.
        script(f.act, platform::mr::ok);
        host().script_answer(platform::message_answer::ok); // the error message
        script([](dialog&) {}, platform::mr::cancel);
        EXPECT_FALSE(framework::edit_plot_parameters(nullptr, record)) << f.what;
        EXPECT_EQ(message_texts(), (std::vector<std::string>{framework::plot_parameters_error_message}))
            << f.what;
        EXPECT_EQ(record.to_bytes(), before) << f.what;
    }
}

TEST_F(plot_dialog_test, a_corrected_second_attempt_is_taken)
{
    script([](dialog& d) { platform::type_text(*d.y_ticks, "?"); }, platform::mr::ok);
    host().script_answer(platform::message_answer::ok);
    // The second visit replaces the refused text, so OK succeeds and only the first attempt has
    // left a message.
    script([](dialog& d) { platform::type_text(*d.y_ticks, "2"); }, platform::mr::ok);
    ASSERT_TRUE(framework::edit_plot_parameters(nullptr, record));
    EXPECT_EQ(record.y.ticks, 2.0f);
    EXPECT_EQ(message_texts().size(), 1u);
}

TEST_F(plot_dialog_test, fields_the_dialog_does_not_edit_stay_with_the_record)
{
    // The visit below types only a title, so these values must come through OK untouched; a record
    // built from the dialog's fields alone would lose them.
    record.plot_name.set("kept");
    record.reserved[7] = 0x5A;
    record.x.name.set("axis name");
    script([](dialog& d) { platform::type_text(*d.title, "New title"); }, platform::mr::ok);
    ASSERT_TRUE(framework::edit_plot_parameters(nullptr, record));
    EXPECT_EQ(record.title.get(), "New title");
    EXPECT_EQ(record.plot_name.get(), "kept");
    EXPECT_EQ(record.reserved[7], 0x5A);
    EXPECT_EQ(record.x.name.get(), "axis name");
}

TEST_F(plot_dialog_test, a_saved_file_loads_again_with_the_same_values)
{
    const std::string path = folder.file("plot.2d");
    // Decimals of -2 make y logarithmic, so loading also has to leave y_log checked; both limits
    // are above zero, as a logarithm needs.
    record.y.decimals = -2;
    record.y.minimum = 0.01f;
    record.y.maximum = 1000;
    auto texts = [](dialog& d) {
        std::vector<std::string> t;
        for (platform::edit* e :
             {d.title, d.title_height, d.Frame_mode, d.Line_mode, d.pen_data, d.x_minimum, d.x_maximum,
              d.x_ticks, d.x_decimals, d.y_minimum, d.y_maximum, d.y_decimals, d.y_offset, d.y_length})
            t.push_back(e->text());
        return t;
    };
    dialog d;
    d.copy_parameters(record);
    std::vector<std::string> shown, loaded;
    // The callback uses d and the local vectors by reference, which works because show_modal runs
    // it while they are still in scope.
    host().script_modal([&](platform::form&) {
        shown = texts(d);
        host().script_text(path);
        EXPECT_TRUE(platform::click(*d.Save_button));
        // Without these changes a load that did nothing would still give equal texts.
        platform::type_text(*d.title, "changed");
        platform::type_text(*d.y_maximum, "7");
        host().script_text(path);
        EXPECT_TRUE(platform::click(*d.load_button));
        loaded = texts(d);
        return platform::mr::cancel;
    });
    d.show_modal();
    // The file is the bare record: 528 bytes up to the x axis, two axes of 798 bytes each, and 256
    // bytes from offset 2124 to the end, 2380 in all.
    EXPECT_EQ(std::filesystem::file_size(path), 2380u);
    EXPECT_EQ(loaded, shown);
    EXPECT_TRUE(d.y_log->checked());
    EXPECT_TRUE(message_texts().empty());
}

// Input that OK refuses (a factor that is no number), and input that OK takes but loading would refuse
// (pen 20): Save shows the error of OK and writes nothing.
TEST_F(plot_dialog_test, saving_invalid_input_shows_the_error_of_ok_and_writes_nothing)
{
    const struct
    {
        platform::edit* dialog::*field;
        const char* text;
    } cases[] = {{&dialog::x_factor, "one"}, {&dialog::pen_data, "20"}};
    for (const auto& c : cases) {
        host().clear_messages();
        const std::string path = folder.file("bad.2d");
        dialog d;
        d.copy_parameters(record);
        host().script_modal([&](platform::form&) {
            platform::type_text(*(d.*c.field), c.text);
            // With a path at hand, a save that went through would leave the file looked for below.
            host().script_text(path);
            EXPECT_TRUE(platform::click(*d.Save_button));
            return platform::mr::cancel;
        });
        d.show_modal();
        EXPECT_FALSE(std::filesystem::exists(path)) << c.text;
        EXPECT_EQ(message_texts(), (std::vector<std::string>{framework::plot_parameters_error_message}))
            << c.text;
    }
}

TEST_F(plot_dialog_test, line_modes_that_draw_no_curve_load)
{
    // These line modes are valid in a file, unlike line mode 0 and grid line mode 10, which the
    // next test expects to be refused.
    for (const std::int16_t mode : {10, 18, 99}) {
        auto r = plot_test::sample_record();
        r.line_mode = mode;
        const std::string path = folder.file("hidden.2d");
        framework::write_plot_parameter_file(path, r);
        EXPECT_EQ(framework::read_plot_parameter_file(path).line_mode, mode);
    }
}

TEST_F(plot_dialog_test, files_that_are_no_valid_record_are_refused)
{
    auto valid = plot_test::sample_record();
    const struct
    {
        const char* what;
        // Cases that alter a field do so on a copy, so no damage carries over to the next case and
        // valid can serve as the good file at the end.
        std::function<std::vector<std::uint8_t>()> bytes;
    } cases[] = {
        {"short",
         [&] {
             auto b = valid.to_bytes();
             return std::vector<std::uint8_t>(b.begin(), b.end() - 1);
         }},
        {"long",
         [&] {
             auto b = valid.to_bytes();
             std::vector<std::uint8_t> v(b.begin(), b.end());
             v.push_back(0);
             return v;
         }},
        {"empty", [] { return std::vector<std::uint8_t>{}; }},
        {"factor 0",
         [&] {
             auto r = valid;
             r.x.factor = 0;
             auto b = r.to_bytes();
             return std::vector<std::uint8_t>(b.begin(), b.end());
         }},
        {"NaN limit",
         [&] {
             auto r = valid;
             // NaN compares unequal to everything, itself included, so a check for equal limits
             // alone would miss it.
             r.y.maximum = std::nanf("");
             auto b = r.to_bytes();
             return std::vector<std::uint8_t>(b.begin(), b.end());
         }},
        {"pen 17",
         [&] {
             auto r = valid;
             r.pen_frame = 17;
             auto b = r.to_bytes();
             return std::vector<std::uint8_t>(b.begin(), b.end());
         }},
        {"line mode 0",
         [&] {
             auto r = valid;
             r.line_mode = 0;
             auto b = r.to_bytes();
             return std::vector<std::uint8_t>(b.begin(), b.end());
         }},
        {"grid mode 10",
         [&] {
             auto r = valid;
             r.grid_line_mode = 10;
             auto b = r.to_bytes();
             return std::vector<std::uint8_t>(b.begin(), b.end());
         }},
    };
    for (const auto& c : cases) {
        host().clear_messages();
        const std::string path = folder.file("case.2d");
        const auto bytes = c.bytes();
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the load; binary mode keeps a byte of value 10 from becoming two on Windows,
        // which would change the size.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        dialog d;
        d.copy_parameters(record);
        host().script_modal([&](platform::form&) {
            host().script_text(path);
            EXPECT_TRUE(platform::click(*d.load_button));
            return platform::mr::cancel;
        });
        d.show_modal();
        EXPECT_EQ(message_texts().size(), 1u) << c.what;
        EXPECT_EQ(d.title->text(), "Sample") << c.what;
        EXPECT_THROW(framework::read_plot_parameter_file(path), platform::stream_error) << c.what;
    }
    // An undamaged record passes through the same read function, which ties the refusals above to
    // the damage.
    const std::string good = folder.file("good.2d");
    framework::write_plot_parameter_file(good, valid);
    EXPECT_EQ(framework::read_plot_parameter_file(good).to_bytes(), valid.to_bytes());
}

} // namespace

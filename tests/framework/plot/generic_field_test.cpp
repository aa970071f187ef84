/*
 * Drives a generic field through its window, its stored record and its outputs to screen, image,
 * clipboard and metafile. A derived field supplies a curve and notes the device mapping found at
 * each drawing, so most layout tests compare that note instead of pixels. Painting, image output
 * and the metafile writers end in the same do_plot, which reports problems through report_plot;
 * messages then wait until the host processes its queue. A test therefore has to call
 * process_messages before it can expect a message.
 */
#include "framework/plot/generic_field.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "framework/objects/object_fixture.h"
#include "framework/plot/drawing_state.h"
#include "platform/recording_canvas.h"
#include "platform/temp_folder.h"
#include "platform/user_input.h"
#include "plot_record_helpers.h"
#include <algorithm>

namespace {

using zento_test::drawing_test;

/// A field with a 1000-point curve; it notes the page mapping each drawing found.
class sample_field : public framework::Tgeneric_field
{
  public:
    using framework::Tgeneric_field::Tgeneric_field;

    void do_plot() override
    {
        // The mapping is read before plotting, so it is noted even when plot_2d refuses the record
        // and draws nothing.
        const auto& s = framework::drawing();
        mappings.push_back({s.device_left, s.device_top, s.device_width, s.device_height});
        report_plot(
            framework::plot_2d(values, values, true, 0, 10, static_cast<std::int32_t>(values.size()), record),
            record);
    }
    bool do_range_dialog(std::int32_t mode) override
    {
        log.push_back("range " + std::to_string(mode));
        // The range command recalculates although this answer is false, as the range command test
        // shows.
        return false;
    }
    void recalc() override { log.push_back("recalc"); }
    void change_no_points(std::int32_t n) override
    {
        log.push_back("points " + std::to_string(n));
        // The base method still has to run, since it takes over the new count that the loading
        // tests read back from no_points.
        Tgeneric_field::change_no_points(n);
    }
    // Loading multiplies this by the stored count to see whether the stream can hold the data.
    // With the default 0 the check sets no limit, so a record without any arrays behind it still
    // loads.
    std::size_t stored_bytes_per_point() const override { return bytes_per_point; }

    std::vector<float> values = sine(1000);
    framework::plot_parameters record = plot_test::sample_record();
    // The rectangle serves as a plain group of four numbers here: right holds the width and bottom
    // the height, not the far edges.
    std::vector<platform::rect> mappings; ///< left, top, width, height
    std::vector<std::string> log;
    std::size_t bytes_per_point = 0;

    static std::vector<float> sine(int n)
    {
        std::vector<float> v(static_cast<std::size_t>(n));
        // The curve swings between 1 and 9, inside the 0 to 10 range passed to plot_2d for x and
        // clear of zero, so it has no value that a logarithmic axis would refuse.
        for (int i = 0; i < n; ++i)
            v[static_cast<std::size_t>(i)] = 5 + 4 * std::sin(i * 0.02f);
        return v;
    }
};

class field_test : public drawing_test
{
  protected:
    void SetUp() override
    {
        drawing_test::SetUp();
        // The repaint switch is global, so a value set by one test could otherwise change what the
        // next one draws.
        framework::set_full_repaint(0);
        framework::read_version = framework::write_version; // records are read as they were written
    }
    /// A shown field with a client area of the given size, tool bar 24 and status bar 18 pixels high.
    void show(sample_field& f, int width = 800, int height = 400)
    {
        // The bar heights are set before the window is shown, because the page area is the client
        // area less these two bars: 400 - 24 - 18 = 358 pixels high.
        f.toolbar->set_height(24);
        f.status_panel->set_height(18);
        f.set_client_size(width, height);
        f.show();
    }
};

TEST_F(field_test, a_new_field_reports_its_defaults)
{
    framework::Tgeneric_field f;
    EXPECT_EQ(f.type_name, "Generic field");
    f.write_report(workbook_window, 1);
    // Selecting the sheet makes it the current one, which the cell checks below read.
    ASSERT_TRUE(workbook_window.select_sheet("Object info"));
    const auto& sheet = workbook_window.book().current();
    EXPECT_EQ(sheet.text(5, 1), "Number of data points:    20");
    EXPECT_EQ(sheet.text(6, 1), "Comment: ");
    EXPECT_EQ(sheet.text(7, 1), "Spectral unit: ");
    EXPECT_EQ(sheet.text(8, 1), "Spectrum weight:    1.000");
}

TEST_F(field_test, keys_choose_the_zoom_axis)
{
    namespace vk = platform::vk;
    framework::Tgeneric_field f;
    const struct
    {
        char key;
        // One field runs through the cases in order. Q comes after X and expects the 1 that X left
        // behind, so a key without a meaning must not change the axis.
        std::uint8_t zoom_x;
    } cases[] = {{'H', 0}, {'V', 1}, {'Y', 0}, {'X', 1}, {'Q', 1}};
    for (const auto& c : cases) {
        f.process_key_input(vk::letter(c.key), platform::ss::none);
        EXPECT_EQ(f.zoom_x_axis, c.zoom_x) << c.key;
    }
}

TEST_F(field_test, wavenumbers_convert_into_the_spectral_unit)
{
    framework::Tgeneric_field f;
    const struct
    {
        framework::spectral_unit unit;
        // Units 1 and 3 are reciprocal: 10000000 / 20000 = 500 and 10000 / 20000 = 0.5. Unit 2
        // divides by 8065.452, and units 0 and 5 hand the wavenumber back unchanged.
        float expected;
    } cases[] = {{0, 20000}, {1, 500}, {2, 20000 / 8065.452f}, {3, 0.5f}, {4, 599.585f}, {5, 20000}};
    for (const auto& c : cases) {
        f.spectral_unit = c.unit;
        // The tolerance is relative, because the expected values run from 0.5 to 20000 and a fixed
        // one would be too loose or too strict at one end.
        EXPECT_NEAR(f.x_from_wavenumber(20000), c.expected, 1e-4 * c.expected) << int(c.unit);
    }
}

TEST_F(field_test, the_record_reads_back_and_sizes_the_arrays_first)
{
    sample_field f;
    f.no_points = 1234;
    f.zoom_x_axis = 0;
    f.spectral_unit = 1;
    f.spectrum_weight = 2.5f;
    f.comment = "not stored";
    platform::config_stream out;
    f.store_config(out);
    sample_field g;
    platform::config_stream in(out.bytes());
    g.load_config(in);
    // Reaching the end proves that reading takes exactly the bytes that storing wrote; a
    // difference would shift whatever follows in the same stream.
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(g.no_points, 1234);
    EXPECT_EQ(g.zoom_x_axis, 0);
    EXPECT_EQ(g.spectral_unit, 1);
    EXPECT_EQ(g.spectrum_weight, 2.5f);
    EXPECT_EQ(g.comment, "");
    // The log shows a single resize with the stored count, so loading goes through the virtual
    // change_no_points and a derived field can size its own arrays.
    EXPECT_EQ(g.log, (std::vector<std::string>{"points 1234"}));
}

TEST_F(field_test, a_stored_count_of_zero_or_below_becomes_zero)
{
    sample_field f;
    f.no_points = -7;
    platform::config_stream out;
    f.store_config(out);
    sample_field g;
    platform::config_stream in(out.bytes());
    g.load_config(in);
    // A negative count would turn into a huge number once it is cast to an array size, so loading
    // replaces it by 0.
    EXPECT_EQ(g.no_points, 0);
}

TEST_F(field_test, a_count_larger_than_the_stream_can_hold_is_refused)
{
    sample_field f;
    f.no_points = 1000000;
    platform::config_stream out;
    f.store_config(out);
    for (int i = 0; i < 100; ++i)
        out.write_float32(1);
    sample_field g;
    // At 4 bytes per point the stored count asks for 4000000 bytes, while only 400 follow the
    // record.
    g.bytes_per_point = 4;
    platform::config_stream in(out.bytes());
    EXPECT_THROW(g.load_config(in), platform::stream_error);
    // The check has to come before change_no_points; otherwise a damaged count would already have
    // claimed the memory when the exception is thrown.
    EXPECT_TRUE(g.log.empty()) << "no array sized for it";
}

TEST_F(field_test, the_page_is_letter_boxed_between_tool_bar_and_status_bar)
{
    sample_field f;
    show(f);
    platform::recording_canvas c({800, 400});
    f.paint(c);
    ASSERT_EQ(f.mappings.size(), 1u);
    // A margin of 5 pixels leaves 358 - 10 = 348 for the height, and 348 * 297 / 210 gives the
    // width 492. The page is centred at (800 - 492) / 2 = 154 and starts at 24 + 5 = 29.
    EXPECT_EQ(f.mappings[0], (platform::rect{154, 29, 492, 348}));
    // A full repaint: grey area, shadow, white paper; then the switch is reset.
    EXPECT_EQ(c.calls("fill_rect")[0], "fill_rect 0 24 800 382 #c0c0c0");
    // Here the numbers are edges, unlike in the mapping: 154 + 492 = 646 and 29 + 348 = 377.
    EXPECT_EQ(c.calls("fill_rect")[3], "fill_rect 154 29 646 377 #ffffff");
    EXPECT_EQ(framework::full_repaint(), 0);
    EXPECT_TRUE(c.calls("text_out").size() > 5);
}

TEST_F(field_test, a_tall_window_is_letter_boxed_vertically)
{
    sample_field f;
    show(f, 300, 600);
    platform::recording_canvas c({300, 600});
    f.paint(c);
    ASSERT_EQ(f.mappings.size(), 1u);
    const platform::rect m = f.mappings[0];
    // Now the width is the limit: 300 less two margins of 5 gives 290, and the height follows from
    // the page's proportions as about 205.
    EXPECT_EQ(m.left, 5);
    EXPECT_EQ(m.right, 290); // the width
    EXPECT_NEAR(m.bottom, 290 * 210 / 297.0, 1);
}

TEST_F(field_test, a_window_too_small_for_a_page_draws_no_diagram)
{
    sample_field f;
    // The bars take 42 of the 50 pixels, which leaves 8 by 8, less than the two margins of 5 need.
    // The drawing has to be skipped, as the page would get a negative size.
    show(f, 8, 50);
    platform::recording_canvas c({8, 50});
    f.paint(c);
    EXPECT_TRUE(f.mappings.empty());
}

TEST_F(field_test, a_hidden_window_draws_nothing)
{
    sample_field f;
    f.update_plot();
    EXPECT_TRUE(f.mappings.empty());
}

TEST_F(field_test, an_update_outside_a_paint_asks_for_a_full_repaint)
{
    sample_field f;
    show(f);
    const int before = host().invalidations();
    f.update_plot();
    EXPECT_TRUE(f.mappings.empty());
    EXPECT_GT(host().invalidations(), before);
    // Outside a paint there is no canvas to draw on, so the update only invalidates the window and
    // sets the switch for the paint that follows.
    EXPECT_EQ(framework::full_repaint(), 10);
}

TEST_F(field_test, the_range_command_asks_recalculates_and_redraws)
{
    sample_field f;
    show(f);
    const int before = host().invalidations();
    ASSERT_TRUE(platform::click_menu(f, "Range"));
    EXPECT_EQ(f.log, (std::vector<std::string>{"range 0", "recalc"}));
    EXPECT_GT(host().invalidations(), before);
}

TEST_F(field_test, plot_messages_are_shown_after_the_paint_and_once_per_record)
{
    sample_field f;
    show(f);
    // Decimals of -1 make the axis logarithmic, and the negative minimum then makes plot_2d refuse
    // the record with a message.
    f.record.y.decimals = -1;
    f.record.y.minimum = -1;
    platform::recording_canvas c({800, 400});
    f.paint(c);
    EXPECT_TRUE(message_texts().empty()) << "nothing modal inside the paint";
    host().process_messages();
    EXPECT_EQ(message_texts(), (std::vector<std::string>{framework::y_axis_log_message}));
    // The record is unchanged, so the second paint adds no message; without this a faulty record
    // would bring up a message at each repaint.
    f.paint(c);
    host().process_messages();
    EXPECT_EQ(message_texts().size(), 1u);
    // Any change to the record makes the same text worth showing again, because the user has tried
    // new limits.
    f.record.y.minimum = -2;
    f.paint(c);
    host().process_messages();
    EXPECT_EQ(message_texts().size(), 2u);
}

TEST_F(field_test, a_diagram_drawn_outside_its_window_reports_once_after_the_drawings)
{
    // A view page or an output draws the diagram without the window's own redraw, often in a row.
    sample_field f;
    f.record.y.decimals = -1;
    f.record.y.minimum = -1;
    auto& image = f.add<platform::image>("image");
    image.set_bounds(0, 0, 320, 200);
    // Five drawings in a row queue up before the host gets to process messages, yet they must lead
    // to one message.
    for (int i = 0; i < 5; ++i)
        f.plot_on_image(image);
    EXPECT_TRUE(message_texts().empty()) << "nothing modal inside a drawing";
    host().process_messages();
    EXPECT_EQ(message_texts(), (std::vector<std::string>{framework::y_axis_log_message}));
    f.record.y.minimum = -2;
    f.plot_on_image(image);
    host().process_messages();
    EXPECT_EQ(message_texts().size(), 2u);
}

TEST_F(field_test, the_image_output_stretches_the_page_over_the_picture)
{
    sample_field f;
    auto& image = f.add<platform::image>("image");
    image.set_bounds(0, 0, 320, 200);
    f.plot_on_image(image);
    ASSERT_EQ(f.mappings.size(), 1u);
    // Both directions scale on their own here, 320 / 297 across and 200 / 210 down, without
    // margins or letter box.
    EXPECT_EQ(f.mappings[0], (platform::rect{0, 0, 320, 200}));
    EXPECT_TRUE(image.stretch);
    EXPECT_FALSE(image.picture_data().empty());
}

TEST_F(field_test, the_clipboard_gets_the_page_as_svg_and_png)
{
    sample_field f;
    f.toclipboard1Click();
    ASSERT_TRUE(host().clipboard_picture_data().has_value());
    EXPECT_FALSE(host().clipboard_picture_data()->svg.empty());
    EXPECT_FALSE(host().clipboard_picture_data()->png.empty());
    // One command draws the page twice, so do_plot must give the same result when it is repeated.
    EXPECT_EQ(f.mappings.size(), 2u);
    // The size keeps the page's proportions: 1754 / 1240 and 297 / 210 are both about 1.414.
    EXPECT_EQ(f.mappings[0], (platform::rect{0, 0, 1754, 1240}));
}

std::vector<std::uint8_t> read_all(const std::string& path)
{
    // A file that cannot be opened yields an empty vector, which is why the callers assert a
    // minimum size before they index the bytes.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(field_test, the_placeable_metafile_has_the_page_in_thousandths_of_an_inch)
{
    zento_test::temp_folder folder;
    sample_field f;
    const std::string path = folder.file("diagram.wmf");
    f.write_placeable_metafile(path);
    const auto bytes = read_all(path);
    ASSERT_GT(bytes.size(), 40u);
    const std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + 22);
    EXPECT_EQ(header, (std::vector<std::uint8_t>{0xD7, 0xCD, 0xC6, 0x9A, 0,    0, 0, 0, 0, 0,    0xAD,
                                                 0x2D, 0x4C, 0x20, 0xE8, 0x03, 0, 0, 0, 0, 0x18, 0x59}));
    EXPECT_EQ(bytes[22], 1); // the standard metafile follows
    // The page of 297 by 210 mm is 11.693 by 8.268 inches at 25.4 mm each, hence these extents in
    // thousandths.
    EXPECT_EQ(f.mappings, (std::vector<platform::rect>{{0, 0, 11693, 8268}}));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.path()))
        names.push_back(e.path().filename());
    EXPECT_EQ(names, (std::vector<std::string>{"diagram.wmf"})) << "no temporary parts left behind";
}

TEST_F(field_test, the_simple_metafile_maps_3000_by_2000_units)
{
    zento_test::temp_folder folder;
    sample_field f;
    const std::string path = folder.file("simple.wmf");
    f.write_simple_metafile(path);
    const auto bytes = read_all(path);
    ASSERT_GT(bytes.size(), 18u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[2], 9);
    // 3000 by 2000 is a ratio of 1.5 against the page's 1.414, so this output stretches the
    // diagram slightly in width.
    EXPECT_EQ(f.mappings, (std::vector<platform::rect>{{0, 0, 3000, 2000}}));
    // SetWindowExt: 5 words, function 020C, height 2000, width 3000
    const std::vector<std::uint8_t> ext = {5, 0, 0, 0, 0x0C, 0x02, 0xD0, 0x07, 0xB8, 0x0B};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), ext.begin(), ext.end()), bytes.end());
}

TEST_F(field_test, the_metafile_commands_ask_for_the_file_first)
{
    zento_test::temp_folder folder;
    sample_field f;
    // One file name is queued and the first command uses it up. The second command finds no
    // answer, counts as cancelled and must not draw, so the number of mappings stays at 1.
    host().script_text(folder.file("asked.wmf"));
    ASSERT_TRUE(platform::click_menu(f, {"Graphics", "to placeable metafile"}));
    EXPECT_TRUE(std::filesystem::exists(folder.file("asked.wmf")));
    ASSERT_TRUE(platform::click_menu(f, {"Graphics", "to simple metafile"})); // unscripted: Cancel
    EXPECT_EQ(f.mappings.size(), 1u);
}

TEST_F(field_test, an_independent_reader_shows_the_diagram_of_the_metafile)
{
    if (std::system("command -v wmf2svg >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "wmf2svg (libwmf-bin) not installed";
    zento_test::temp_folder folder;
    sample_field f;
    f.record.title.set("Reflectance");
    const std::string wmf = folder.file("diagram.wmf"), svg = folder.file("diagram.svg");
    f.write_placeable_metafile(wmf);
    // The quotes keep a path with spaces in one piece for the shell, and the redirection keeps the
    // tool's output out of the test log.
    const std::string command = "wmf2svg -o '" + svg + "' '" + wmf + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string text = zento_test::temp_folder::read(svg);
    EXPECT_NE(text.find("Reflectance"), std::string::npos);
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 100) << "a curve of many segments";
}

} // namespace

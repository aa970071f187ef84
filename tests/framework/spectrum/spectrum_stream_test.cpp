/*
 * Checks the two stream levels of a spectrum: the block with grid, plot record and column formats,
 * and the formula text. The tests write to a memory stream, open a second stream on its bytes and
 * read them back into objects holding other values. The block does not store the number of points,
 * so the target grid must have the right size before reading. Damaged input has to throw
 * stream_error and leave the target as it was. The formula layout depends on the version passed to
 * both writer and reader.
 */
#include "framework/spectrum/spectrum_stream.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "framework/spectrum/spectrum_plot.h"
#include "framework/spectrum/spectrum_test_support.h"
#include "platform/errors.h"
#include "support/numeric_compare.h"

namespace {

TEST(SpectrumStream, NewSpectrumLevelRoundTripsByteForByte)
{
    const framework::equidistant_grid grid;
    const framework::plot_parameters plot = framework::default_spectrum_plot();
    platform::config_stream out;
    framework::write_spectrum_level(out, grid, plot, {});
    // Two limits of 4 bytes, 20 values of 4 bytes, the plot record, four column numbers of 2 bytes
    // and the end byte make 2477 bytes.
    ASSERT_EQ(out.size(), 4u + 4 + 80 + 2380 + 8 + 1);
    EXPECT_EQ(out.bytes().back(), 1); // the section end

    platform::config_stream in(out.bytes());
    // The targets start with values unlike the written ones, so a field that the reader skips
    // would show up in the second write.
    framework::equidistant_grid read_grid = zento_test::make_grid(0, 1, std::vector<float>(20, 7.0f));
    framework::plot_parameters read_plot;
    framework::column_format read_columns{1, 2, 3, 4};
    framework::read_spectrum_level(in, read_grid, read_plot, read_columns);
    EXPECT_TRUE(in.at_end());
    platform::config_stream again;
    framework::write_spectrum_level(again, read_grid, read_plot, read_columns);
    EXPECT_EQ(again.bytes(), out.bytes());
}

TEST(SpectrumStream, ValuesAndColumnFormatsComeBack)
{
    // The values cover both signs and very small and large exponents; they are compared with
    // tolerance 0 because storing floats must not round them.
    const auto grid = zento_test::make_grid(-3.5f, 7.25f, {1.5f, -2e-20f, 3e30f});
    framework::plot_parameters plot = framework::default_spectrum_plot();
    plot.title.set("Reflectance");
    platform::config_stream out;
    // The -1 checks that the column numbers keep their sign.
    framework::write_spectrum_level(out, grid, plot, {8, -1, 12, 3});
    platform::config_stream in(out.bytes());
    framework::equidistant_grid read_grid;
    read_grid.change_no_points(3); // the field level sized the values
    framework::plot_parameters read_plot;
    framework::column_format columns;
    framework::read_spectrum_level(in, read_grid, read_plot, columns);
    EXPECT_EQ(read_grid.xmin, -3.5f);
    EXPECT_EQ(read_grid.xmax, 7.25f);
    EXPECT_TRUE(zento_test::values_near(read_grid.y_values, grid.y_values, 0));
    EXPECT_EQ(read_plot.title.get(), "Reflectance");
    EXPECT_EQ(columns.x_column_size, 8);
    EXPECT_EQ(columns.x_column_decimals, -1);
    EXPECT_EQ(columns.y_column_size, 12);
    EXPECT_EQ(columns.y_column_decimals, 3);
}

TEST(SpectrumStream, AShortStreamChangesNothing)
{
    platform::config_stream out;
    framework::write_spectrum_level(out, zento_test::make_grid(1, 2, {1, 2, 3}),
                                    framework::default_spectrum_plot(), {});
    // The cuts leave nothing at all, one byte of the second limit, and everything but the end
    // byte. The last one shows that the grid is not assigned until the whole block has been read.
    for (const std::size_t cut : {std::size_t{0}, std::size_t{5}, out.size() - 1}) {
        SCOPED_TRACE(cut);
        std::vector<std::uint8_t> bytes(out.bytes().begin(),
                                        out.bytes().begin() + static_cast<std::ptrdiff_t>(cut));
        platform::config_stream in(bytes);
        framework::equidistant_grid grid = zento_test::make_grid(5, 6, {9, 9, 9});
        framework::plot_parameters plot;
        framework::column_format columns;
        EXPECT_THROW(framework::read_spectrum_level(in, grid, plot, columns), platform::stream_error);
        EXPECT_EQ(grid.xmin, 5.0f);
        EXPECT_EQ(grid.y_values, (std::vector<float>{9, 9, 9}));
        // The position goes back to the start, so the caller finds the stream as it was before the
        // attempt.
        EXPECT_EQ(in.position(), 0u);
    }
    // A count far beyond the stream is refused before anything is allocated.
    platform::config_stream in(out.bytes());
    framework::equidistant_grid huge;
    // The size of y_values decides how much is read: 2^20 floats need 4 MiB, while this stream
    // holds 2409 bytes.
    huge.y_values.resize(1u << 20);
    framework::plot_parameters plot;
    framework::column_format columns;
    EXPECT_THROW(framework::read_spectrum_level(in, huge, plot, columns), platform::stream_error);
}

TEST(SpectrumStream, AStoredRangeThatIsNoNumberIsDamage)
{
    // A configuration holding such a range would fail every later computation: it is refused.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Each limit is broken on its own, with the other one valid, so a check of just one of them
    // would fail here. Writing accepts such a range; reading is what refuses it.
    const struct
    {
        float xmin, xmax;
    } ranges[] = {{nan, 2}, {1, nan}, {inf, 2}, {1, -inf}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(std::to_string(r.xmin) + " .. " + std::to_string(r.xmax));
        platform::config_stream out;
        framework::write_spectrum_level(out, zento_test::make_grid(r.xmin, r.xmax, {1, 2, 3}),
                                        framework::default_spectrum_plot(), {});
        platform::config_stream in(out.bytes());
        framework::equidistant_grid grid = zento_test::make_grid(5, 6, {9, 9, 9});
        framework::plot_parameters plot;
        framework::column_format columns;
        EXPECT_THROW(framework::read_spectrum_level(in, grid, plot, columns), platform::stream_error);
        EXPECT_EQ(grid.xmin, 5.0f);
        EXPECT_EQ(grid.xmax, 6.0f);
        EXPECT_EQ(grid.y_values, (std::vector<float>{9, 9, 9}));
    }
}

TEST(SpectrumStream, FormulaTextInBothEncodings)
{
    const std::string formula = "Y*2+SIN(X/1000)";
    struct version_case
    {
        float version;
        std::size_t bytes;
    };
    // 1.62 as a float lies just above 1.62: it already writes the chunked string (4 + 256 bytes).
    for (const auto& v : {version_case{1.5f, 256}, version_case{1.61f, 256}, version_case{1.62f, 260},
                          version_case{2.31001f, 260}}) {
        SCOPED_TRACE(v.version);
        platform::config_stream out;
        framework::write_formula_level(out, formula, v.version);
        EXPECT_EQ(out.size(), v.bytes);
        platform::config_stream in(out.bytes());
        // The version must be the one used for writing, as it selects the layout to expect.
        EXPECT_EQ(framework::read_formula_level(in, v.version), formula);
        EXPECT_TRUE(in.at_end());
    }
    // The old field holds 255 characters; the chunked string any length.
    const std::string long_text(300, 'X');
    platform::config_stream old_out, new_out;
    framework::write_formula_level(old_out, long_text, 1.5f);
    framework::write_formula_level(new_out, long_text, 2.31001f);
    platform::config_stream old_in(old_out.bytes()), new_in(new_out.bytes());
    EXPECT_EQ(framework::read_formula_level(old_in, 1.5f), std::string(255, 'X'));
    EXPECT_EQ(framework::read_formula_level(new_in, 2.31001f), long_text);
}

} // namespace

// The material: its record at the version thresholds, the derived quantities, the requests, the
// previous generation's files, SOPRA files and the property dialogs.
#include <cmath>
#include <fstream>
#include <iterator>

#include "framework/objects/stream_version.h"
#include "materials/core/dielectric_function.h"
#include "materials/material_fixture.h"
#include "platform/files.h"
#include <cstring>

namespace {

using materials::TDielectric_function;

class material_window : public zento_test::material_test
{
  protected:
    void TearDown() override
    {
        // read_version is global; a test that sets it would otherwise change how later tests read
        // their records.
        framework::read_version = 0.0f;
        material_test::TearDown();
    }
    /// A grid in 1/cm from 1000 to 2000 with ε at every point.
    static void set_constant(TDielectric_function& m, float e1, float e2)
    {
        m.spectral_unit = framework::spectral_units::wavenumber;
        m.xmin = 1000;
        m.xmax = 2000;
        // The resize comes before the loop so that the values land in arrays of the final size.
        // With 11 points from 1000 to 2000, point i lies at 1000 + 100 * i.
        m.change_no_points(11);
        for (std::size_t i = 0; i < 11; ++i) {
            m.data.re_values()[i] = e1;
            m.data.im_values()[i] = e2;
        }
    }
    // Puts the bytes into the build directory and returns the path. The prefix becomes part of the
    // file name, which is why the SOPRA test expects the caption "materials_glass.nk". Calling it
    // again with the same name overwrites the file.
    std::string temp_file(const std::string& name, const std::string& bytes)
    {
        const std::string path = std::string(ZENTO_BINARY_DIR) + "/materials_" + name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller opens the path.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

// Lowest byte first, whatever the byte order of the machine: 0x11223344 gives 44 33 22 11.
std::vector<std::uint8_t> le32(std::uint32_t v)
{
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}
std::vector<std::uint8_t> le_float(float f)
{
    std::uint32_t u;
    // memcpy carries the bit pattern over without converting the number: 1000.0f becomes
    // 0x447A0000, stored as 00 00 7A 44.
    std::memcpy(&u, &f, 4);
    return le32(u);
}

TEST_F(material_window, a_new_material_is_vacuum_like_on_one_electronvolt)
{
    TDielectric_function m;
    EXPECT_EQ(m.type_name, "Imported dielectric function");
    EXPECT_EQ(m.caption(), "Dielectric function");
    EXPECT_EQ(m.spectral_unit, framework::spectral_units::electronvolt);
    EXPECT_EQ(m.no_points, 20);
    EXPECT_EQ(m.n_values.size(), 20u);
    // The plot settings of the property view start out equal to those of the real part.
    EXPECT_EQ(m.plotpara_property.to_bytes(), m.plotpara_re.to_bytes());
    EXPECT_EQ(m.plotpara_re.y.text.get(), "Dielectric function");
    EXPECT_EQ(m.plotpara_im.line_mode, 3);
    const auto n = m.evaluate_request("n at 1 eV", -1);
    EXPECT_TRUE(n.answered());
    EXPECT_FLOAT_EQ(n.value, 1.0f);
    const auto k = m.evaluate_request("k at 1 eV", -1);
    EXPECT_FLOAT_EQ(k.value, 0.0f);
    EXPECT_FALSE(m.Range1->visible);
}

TEST_F(material_window, the_record_holds_the_fields_of_its_version)
{
    TDielectric_function m;
    m.display_mode = 1;
    m.plotpara_property.title.set("Property");
    // The seven properties get seven different values, so two fields swapped in the record would
    // show in the byte comparison.
    m.thermal_conductivity = 1;
    m.reserved_property = 2;
    m.etch_rate = 3;
    m.deposition_rate = 4;
    m.specific_heat = 5;
    m.density = 6;
    m.dynamic_viscosity = 7;
    // The oldest addition is the display mode as a 32-bit integer, followed by the plot settings
    // of the property view.
    std::vector<std::uint8_t> level_2_1 = le32(1);
    const auto property = m.plotpara_property.to_bytes();
    level_2_1.insert(level_2_1.end(), property.begin(), property.end());
    std::vector<std::uint8_t> level_2_11;
    // Thermal conductivity, the reserved value, etch rate and deposition rate, in the order they
    // are stored.
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f}) {
        const auto b = le_float(v);
        level_2_11.insert(level_2_11.end(), b.begin(), b.end());
    }
    std::vector<std::uint8_t> level_2_12;
    // Specific heat, density and dynamic viscosity, again in stored order.
    for (float v : {5.0f, 6.0f, 7.0f}) {
        const auto b = le_float(v);
        level_2_12.insert(level_2_12.end(), b.begin(), b.end());
    }
    // The floats of 2.1, 2.11 and 2.12 lie just below their decimals: each counts as older.
    struct
    {
        float version;
        bool v2_1, v2_11, v2_12;
    } const cases[] = {
        {1.0f, false, false, false},    {2.1f, false, false, false},   {2.10001f, true, false, false},
        {2.11f, true, false, false},    {2.11001f, true, true, false}, {2.12f, true, true, false},
        {2.12001f, true, true, true},   {2.31001f, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        std::vector<std::uint8_t> expected;
        // The additions are cumulative and keep their order: a version that has the floats of 2.12
        // also has the two groups before them.
        if (c.v2_1) expected.insert(expected.end(), level_2_1.begin(), level_2_1.end());
        if (c.v2_11) expected.insert(expected.end(), level_2_11.begin(), level_2_11.end());
        if (c.v2_12) expected.insert(expected.end(), level_2_12.begin(), level_2_12.end());
        {
            // The guard sits in its own block, so the write version set for this step ends with
            // it.
            framework::scoped_write_version v(c.version);
            platform::config_stream level;
            m.store_material_level(level);
            EXPECT_EQ(level.bytes(), expected);
        }
        // A whole record read back at the same version: absent fields keep what the reader had.
        platform::config_stream whole;
        {
            framework::scoped_write_version v(c.version);
            m.store_config(whole);
        }
        TDielectric_function back;
        // A fresh material has density 0, which could not be told from a field read as 0. With -9,
        // a record without the field has to leave -9 behind.
        back.density = -9;
        // The reader must be told the version the record was written at; it cannot work out from
        // the bytes which groups are absent.
        framework::read_version = c.version;
        back.load_config(whole);
        EXPECT_TRUE(whole.at_end());
        EXPECT_EQ(back.display_mode, c.v2_1 ? 1 : 0);
        EXPECT_EQ(back.Refractiveindex1->checked, c.v2_1);
        EXPECT_EQ(back.etch_rate, c.v2_11 ? 3.0f : 0.0f);
        EXPECT_EQ(back.density, c.v2_12 ? 6.0f : -9.0f);
    }
}

TEST_F(material_window, a_display_mode_out_of_range_checks_no_item_and_draws_nothing)
{
    TDielectric_function m;
    m.display_mode = 7;
    platform::config_stream s;
    m.store_config(s);
    TDielectric_function back;
    framework::read_version = framework::program_version;
    back.load_config(s);
    // The value 7 survives storing and loading unchanged; it is not clamped to a valid mode, so
    // code that chooses by display_mode has to cope with unknown numbers.
    EXPECT_EQ(back.display_mode, 7);
    for (auto* item : {back.Dielectricfunction1, back.Refractiveindex1, back.Absorptioncoefficient1,
                       back.Energylossfunction1})
        EXPECT_FALSE(item->checked);
    // This is a copy of the axis, not a reference, so the comparison below is with the limits
    // before auto-scaling.
    const auto y = back.plotpara_re.y;
    back.auto_scale_graphics();
    EXPECT_EQ(back.plotpara_re.y.minimum, y.minimum);
    EXPECT_EQ(back.plotpara_re.y.maximum, y.maximum);
}

TEST_F(material_window, n_k_alpha_and_loss_come_from_the_dielectric_function)
{
    TDielectric_function m;
    struct
    {
        float e1, e2, n, k, loss;
    } const cases[] = {
        {-4, 0, 0, 2, 0},
        {2.25f, 0, 1.5f, 0, 0},
        {3, 4, 2, 1, 4.0f / 25},
        {0, 2, 1, 1, 0.5f},
    };
    for (const auto& c : cases) {
        set_constant(m, c.e1, c.e2);
        // Neither -1 can be a right answer, so an output left unwritten fails the checks.
        float n = -1, k = -1;
        m.get_n_kappa(n, k, 1500);
        EXPECT_NEAR(n, c.n, 1e-6) << c.e1 << " " << c.e2;
        EXPECT_NEAR(k, c.k, 1e-6);
        // With k = 2 at 1500 the result is about 37699, where neighbouring floats are about 0.004
        // apart; hence the coarse tolerance of 1e-2.
        EXPECT_NEAR(m.intensity_absorption(1500), 12.566370614359172954 * c.k * 1500, 1e-2);
        EXPECT_NEAR(m.energy_loss(1500), c.loss, 1e-7);
    }
    set_constant(m, 0, 0);
    // The divisor e1² + e2² is zero here, and the function throws instead of returning an infinite
    // or undefined number.
    EXPECT_THROW(m.energy_loss(1500), platform::computation_error) << "ε = 0 has no loss function";

    set_constant(m, -4, 0);
    m.data.re_values()[10] = 9; // the last point: n = 3 beyond the grid
    float n = 0, k = 0;
    m.get_n_kappa(n, k, 5000);
    EXPECT_FLOAT_EQ(n, 3.0f) << "beyond the grid: the end point";

    m.set_display_mode(materials::display_modes::absorption);
    // The first point still has ε = -4 and so k = 2; only the last point was changed above. At
    // 1000 1/cm the value is about 25133.
    EXPECT_NEAR(m.alpha_values[0], 12.566370614359172954 * 2 * 1000, 1e-1);
    EXPECT_EQ(m.n_values[0], 0.0f) << "only the array of the mode is computed";
    EXPECT_TRUE(m.Absorptioncoefficient1->checked);
    EXPECT_FALSE(m.Dielectricfunction1->checked);
}

TEST_F(material_window, requests_take_a_number_and_a_unit)
{
    TDielectric_function m;
    set_constant(m, 2.25f, 0);
    m.data.im_values()[5] = 0; // ε = 2.25: n = 1.5 everywhere
    struct
    {
        const char* request;
        bool found, failed;
        float value;
        std::vector<std::string> messages;
    } const cases[] = {
        {"n at 1500 1/cm", true, false, 1.5f, {}},
        {"N AT 6666.6667 nm", true, false, 1.5f, {}},
        {"k at 1500 1/cm", true, false, 0.0f, {}},
        {"alpha at 1500 1/cm", true, false, 0.0f, {}},
        {"kappa at 1500 1/cm", false, false, -7.0f, {}},
        {"n at 500 NM",
         true,
         true,
         -7.0f,
         {"Error identifying spectral unit from string \"NM\" !",
          "Error in function evaluation! Argument:n at 500 NM"}},
        {"n at  500 nm",
         true,
         true,
         -7.0f,
         {"Error in function argument! \"n at\" must be followed by a number!",
          "Error in function evaluation! Argument:n at  500 nm"}},
        {"n at five nm",
         true,
         true,
         -7.0f,
         {"Error in function argument! \"n at\" must be followed by a number!",
          "Error in function evaluation! Argument:n at five nm"}},
    };
    for (const auto& c : cases) {
        // Messages pile up in the host, so each case starts from an empty list before the exact
        // comparison.
        host().clear_messages();
        const auto r = m.evaluate_request(c.request, -7.0f);
        EXPECT_EQ(r.found, c.found) << c.request;
        EXPECT_EQ(r.failed, c.failed) << c.request;
        EXPECT_NEAR(r.value, c.value, 1e-6) << c.request;
        EXPECT_EQ(message_texts(), c.messages) << c.request;
    }
    // The same n for a wavelength and for its wavenumber.
    set_constant(m, 2, 0);
    // The limits move to 10000 and 30000, so point 5 lies at 20000 1/cm, which is also 1e7 / 500
    // nm.
    m.xmin = 10000;
    m.xmax = 30000;
    for (std::size_t i = 0; i < 11; ++i)
        m.data.re_values()[i] = 1 + 0.1f * static_cast<float>(i);
    EXPECT_FLOAT_EQ(m.evaluate_request("n at 500 nm", 0).value, m.evaluate_request("n at 20000 1/cm", 0).value);
}

TEST_F(material_window, property_answers_must_be_positive_numbers)
{
    TDielectric_function m;
    // The scripted text answers the next dialog, so it has to be set before property_dialog is
    // called.
    host().script_text("1.8");
    m.property_dialog(2); // dynamic viscosity, shown in 1e-5 kg/(m s)
    EXPECT_NEAR(m.dynamic_viscosity, 1.8e-5, 1e-12);
    // Zero is refused like a negative number: both density answers leave the density at 0 and add
    // a message each, and "x" for the specific heat adds the third.
    host().script_text("0");
    m.property_dialog(1);
    host().script_text("-1");
    m.property_dialog(1);
    host().script_text("x");
    m.property_dialog(3);
    EXPECT_EQ(m.density, 0.0f);
    EXPECT_EQ(m.specific_heat, 0.0f);
    const auto texts = message_texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Illegal density value: 0   Current setting is not changed. Try again!");
    EXPECT_EQ(texts[2], "Illegal specific heat value: x   Current setting is not changed. Try again!");
    host().script_text("2.5");
    m.property_dialog(3);
    // The specific heat is entered in thousands of the stored unit: 2.5 is kept as 2500.
    EXPECT_FLOAT_EQ(m.specific_heat, 2500.0f);
}

// Builds a file of the previous generation: 31 bytes of type text, 8 zero bytes, the point count,
// 512 zero bytes, the first and last x, one pair of floats per point and the plot settings of the
// real and the imaginary part. The count is written as given, even if negative, and cut drops
// bytes from the end, so damaged files come from the same layout.
std::string old_material_bytes(const char* type_text, std::int32_t n, std::size_t cut = 0)
{
    std::string b(31, '\0');
    // The text must fit into the 31 bytes; the longest one used here has 28 characters. The rest
    // stays zero.
    std::memcpy(b.data(), type_text, std::strlen(type_text));
    b += std::string(8, '\0');
    const auto put = [&b](const std::vector<std::uint8_t>& v) { b.append(v.begin(), v.end()); };
    put(le32(static_cast<std::uint32_t>(n)));
    b += std::string(512, '\0');
    put(le_float(1000));
    put(le_float(2000));
    // A negative count writes no pairs. Otherwise point i has the real part i and the imaginary
    // part 0.5.
    for (std::int32_t i = 0; i < std::max(n, 0); ++i) {
        put(le_float(static_cast<float>(i)));
        put(le_float(0.5f));
    }
    framework::plot_parameters re;
    // The only trace of the unit in these files is this axis text; reading "1/cm" sets the
    // spectral unit to wavenumber.
    re.x.unit.set("1/cm");
    const auto rb = re.to_bytes();
    b.append(rb.begin(), rb.end());
    framework::plot_parameters im;
    const auto ib = im.to_bytes();
    b.append(ib.begin(), ib.end());
    if (cut) b.resize(b.size() - cut);
    return b;
}

TEST_F(material_window, old_material_files_are_read_and_damaged_ones_change_nothing)
{
    TDielectric_function m;
    m.OpenDialog1.file_name = temp_file("old.idf", old_material_bytes("fixed", 3));
    m.load_configuration();
    EXPECT_EQ(m.OpenDialog1.filter_index, 2);
    ASSERT_EQ(m.no_points, 3);
    EXPECT_EQ(m.n_values.size(), 3u);
    EXPECT_EQ(m.xmin, 1000.0f);
    EXPECT_EQ(m.data.re_values()[2], 2.0f);
    EXPECT_EQ(m.data.im_values()[1], 0.5f);
    EXPECT_EQ(m.spectral_unit, framework::spectral_units::wavenumber);

    // Three kinds of damage: a count of 100000 in a file cut to 700 bytes, of which 137 are left
    // for the pairs; a negative count; and a file whose last byte is missing.
    for (const auto& damaged : {old_material_bytes("Imported dielectric function", 100000, 0).substr(0, 700),
                                old_material_bytes("Imported dielectric function", -5),
                                old_material_bytes("Imported dielectric function", 3, 1)}) {
        host().clear_messages();
        TDielectric_function d;
        d.OpenDialog1.file_name = temp_file("damaged.idf", damaged);
        d.load_configuration();
        EXPECT_EQ(message_texts(), std::vector<std::string>{materials::damaged_material_file_text});
        EXPECT_EQ(d.no_points, 20) << "the material keeps its data";
        EXPECT_EQ(d.xmax, 1.0f);
    }

    // Grids that cannot be computed on: refused with their reason, the material as it was.
    const auto patched = [](std::string b, std::size_t at, float v) {
        const auto bytes = le_float(v);
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    // The offsets follow old_material_bytes: the first x at 555, the last x at 559 and the pairs
    // from 563. Adding 12 to the last one skips a pair and a real part and reaches the imaginary
    // part of the second point. A change of the layout there has to be repeated here.
    constexpr std::size_t lo_at = 31 + 8 + 4 + 512, hi_at = lo_at + 4, values_at = hi_at + 4;
    const std::string three = old_material_bytes("fixed", 3);
    // These files are complete in length, so they get the message about the grid and not the one
    // about damage. A grid needs at least two points, finite and different ends and finite values.
    const struct
    {
        const char* what;
        std::string file;
    } no_grid[] = {
        {"one point", old_material_bytes("fixed", 1)},
        {"no point", old_material_bytes("fixed", 0)},
        {"first x = last x", patched(three, lo_at, 2000)},
        {"first x NaN", patched(three, lo_at, std::nanf(""))},
        {"last x infinite", patched(three, hi_at, INFINITY)},
        {"a value NaN", patched(three, values_at + 12, std::nanf(""))},
    };
    for (const auto& c : no_grid) {
        SCOPED_TRACE(c.what);
        host().clear_messages();
        TDielectric_function d;
        d.OpenDialog1.file_name = temp_file("no_grid.idf", c.file);
        EXPECT_FALSE(d.load_configuration());
        EXPECT_EQ(message_texts(), std::vector<std::string>{materials::old_material_no_grid_text});
        EXPECT_EQ(d.no_points, 20);
        EXPECT_EQ(d.xmax, 1.0f);
    }
}

TEST_F(material_window, an_object_file_cut_at_any_eighth_leaves_the_material_and_its_file_as_they_were)
{
    TDielectric_function source;
    set_constant(source, 2.25f, 0.125f);
    source.set_caption("source");
    // The empty file only serves to get a path; save_configuration writes the real content to it.
    source.SaveDialog1.file_name = temp_file("whole.df", "");
    source.save_configuration();
    std::ifstream in(source.SaveDialog1.file_name, std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // More than 64 bytes ensures that even the shortest cut still holds at least 8 bytes.
    ASSERT_GT(whole.size(), 64u);

    TDielectric_function open;
    set_constant(open, 4, 1);
    open.set_caption("open");
    // Both dialogs get a name beforehand, so a failed load that replaced either of them would
    // show.
    open.OpenDialog1.file_name = "open.df";
    open.SaveDialog1.file_name = "open.df";
    const auto record = [](TDielectric_function& m) {
        platform::config_stream s;
        m.store_config(s);
        return s.bytes();
    };
    const auto before = record(open);
    for (std::size_t eighth = 1; eighth < 8; ++eighth) {
        SCOPED_TRACE(eighth);
        // Multiplying before dividing loses only the final fraction: of 1000 bytes, three eighths
        // are 375. The cut goes to a file of its own, since the whole one is still needed at the
        // end.
        const std::string cut = temp_file("cut.df", whole.substr(0, whole.size() * eighth / 8));
        bool loaded = true;
        // A cut file may be refused by the return value or by an exception; both count as not
        // loaded, and in both cases the material has to be unchanged.
        try {
            loaded = open.open_file(cut);
        } catch (const std::exception&) {
            loaded = false;
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(record(open), before);
        EXPECT_EQ(open.caption(), "open");
        EXPECT_EQ(open.OpenDialog1.file_name, "open.df");
        EXPECT_EQ(open.SaveDialog1.file_name, "open.df");
    }
    // The whole file loads and becomes the material's file.
    EXPECT_TRUE(open.open_file(source.SaveDialog1.file_name));
    EXPECT_EQ(open.caption(), "source");
    EXPECT_EQ(open.data.re_values()[3], 2.25f);
    EXPECT_EQ(open.OpenDialog1.file_name, source.SaveDialog1.file_name);
}

TEST_F(material_window, an_object_file_of_a_newer_program_is_refused)
{
    TDielectric_function m;
    m.thermal_conductivity = 3;
    platform::config_stream s;
    // An object file begins with the version of the program that wrote it. 2.5 is newer than this
    // program, so the record behind it, valid in itself, is not applied and the conductivity of 3
    // does not arrive.
    s.write_float32(2.5f);
    m.store_config(s);
    TDielectric_function back;
    back.OpenDialog1.file_name = temp_file("newer.df", std::string(s.bytes().begin(), s.bytes().end()));
    back.load_configuration();
    EXPECT_EQ(message_texts(), std::vector<std::string>{materials::younger_object_file_text});
    EXPECT_EQ(back.thermal_conductivity, 0.0f);
}

TEST_F(material_window, sopra_files_set_grid_unit_caption_and_values)
{
    TDielectric_function m;
    // The header gives the unit code, the first x, the last x and the number of intervals, so 2
    // intervals need three lines of n and k. Text after the expected numbers is ignored, and
    // Windows line ends are accepted.
    m.importdialog.file_name = temp_file("glass.nk", "4 400 500 2 rest of line\r\n1.5 0\r\n1.5 0.1 x\r\n2 1\r\n");
    m.import_sopra();
    EXPECT_TRUE(message_texts().empty());
    EXPECT_EQ(m.no_points, 3);
    EXPECT_EQ(m.spectral_unit, framework::spectral_units::nanometre);
    EXPECT_EQ(m.caption(), "materials_glass.nk");
    EXPECT_EQ(m.xmin, 400.0f);
    // ε = n² - k² + 2nk i: n = 1.5 and k = 0.1 give 2.25 - 0.01 = 2.24 and 0.3.
    EXPECT_FLOAT_EQ(m.data.re_values()[1], 2.24f);
    EXPECT_FLOAT_EQ(m.data.im_values()[1], 0.3f);
    EXPECT_FLOAT_EQ(m.data.re_values()[2], 3.0f);
    EXPECT_EQ(m.changed, 1);

    TDielectric_function five;
    five.importdialog.file_name = temp_file("five.nk", "5 1 2 1\n2 0\n3 0\n");
    five.import_sopra();
    EXPECT_EQ(five.no_points, 2);
    EXPECT_EQ(five.spectral_unit, framework::spectral_units::electronvolt) << "code 5 keeps the unit";

    // A grid without extent: a single point, or a minimum equal to the maximum.
    for (const char* flat : {"5 1 1 0\n2 0\n", "4 400 500 0\n2 0\n", "4 400 400 2\n1 0\n1 0\n1 0\n"}) {
        host().clear_messages();
        TDielectric_function d;
        d.importdialog.file_name = temp_file("flat.nk", flat);
        d.import_sopra();
        EXPECT_EQ(message_texts(), std::vector<std::string>{materials::sopra_no_grid_text}) << flat;
        EXPECT_EQ(d.no_points, 20) << flat;
        EXPECT_EQ(d.changed, 0) << flat;
    }

    // An interval count that the lines cannot fill, one line too few, a value that is no number, a
    // negative count and a unit code that is no number. In each case the grid stays at its 20
    // points and the material is not marked as changed.
    for (const char* bad : {"4 400 500 1000000000\n1 0\n", "4 400 500 2\n1 0\n1 0\n", "4 400 500 1\n1 0\nx 0\n",
                            "4 400 500 -1\n", "four 400 500 1\n1 0\n1 0\n"}) {
        host().clear_messages();
        TDielectric_function d;
        d.importdialog.file_name = temp_file("bad.nk", bad);
        d.import_sopra();
        EXPECT_EQ(message_texts(), std::vector<std::string>{"Input error"}) << bad;
        EXPECT_EQ(d.no_points, 20) << bad;
        EXPECT_EQ(d.changed, 0) << bad;
    }
}

TEST_F(material_window, the_workbook_export_writes_ten_columns)
{
    TDielectric_function m;
    set_constant(m, -4, 0);
    // The export starts at the current cell, so it is set to the first one to make the positions
    // below fixed.
    workbook_window.book().current().set_current(1, 1);
    m.export_all_to_workbook();
    auto& sheet = workbook_window.book().current();
    EXPECT_EQ(sheet.text(1, 1), "1/cm");
    EXPECT_EQ(sheet.text(1, 8), "alpha [1/cm]");
    EXPECT_EQ(sheet.text(1, 10), "energy loss");
    EXPECT_EQ(sheet.number(2, 1), 1000.0);
    // The headings take row 1 and the 11 points rows 2 to 12; afterwards the current row is 13,
    // ready for a next block.
    EXPECT_EQ(sheet.number(12, 1), 2000.0);
    // The 2 in the sixth column is k, the imaginary part of the root of -4.
    EXPECT_NEAR(sheet.number(2, 6), 2.0, 1e-6);
    EXPECT_EQ(sheet.row(), 13);
}

} // namespace

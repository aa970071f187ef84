// The material's files: object files and the previous generation's material files, the SOPRA n,k
// files and the n,k imports of standard files and tables.
#include <cmath>
#include <cstring>
#include <optional>

#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "framework/spectrum/spectrum_plot.h"
#include "materials/core/dielectric_function.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/float32.h"
#include "platform/strict_number.h"

namespace materials {

namespace {

constexpr std::size_t old_header_size = 563;
constexpr std::size_t plot_record_size = framework::plot_parameters::size;

framework::plot_parameters read_plot_record(platform::config_stream& stream)
{
    const auto bytes = stream.read_bytes(plot_record_size);
    return framework::plot_parameters::from_bytes(
        std::span<const std::uint8_t, plot_record_size>(bytes.data(), plot_record_size));
}

// Free-format reading of a text: numbers separated by blanks, tabs and line ends, and the skip to the
// next line.
class free_format_reader
{
  public:
    explicit free_format_reader(std::string text) : text_(std::move(text)) {}

    std::optional<double> real()
    {
        const std::string word = next_word();
        return platform::parse_double(word);
    }
    std::optional<std::int64_t> integer()
    {
        const std::string word = next_word();
        return platform::parse_int(word);
    }
    void next_line()
    {
        const auto end = text_.find('\n', pos_);
        pos_ = end == std::string::npos ? text_.size() : end + 1;
    }
    /// The lines from the read position on that hold anything but blanks.
    std::size_t lines_left() const
    {
        std::size_t n = 0;
        bool filled = false;
        for (std::size_t i = pos_; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '\n') {
                n += filled;
                filled = false;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                filled = true;
            }
        }
        return n + filled;
    }

  private:
    std::string next_word()
    {
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        while (pos_ < text_.size() && blank(text_[pos_]))
            ++pos_;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !blank(text_[pos_]))
            ++pos_;
        return text_.substr(start, pos_ - start);
    }

    std::string text_;
    std::size_t pos_ = 0;
};

std::optional<framework::spectral_unit> sopra_unit(std::int64_t code)
{
    switch (code) {
    case 1:
        return framework::spectral_units::electronvolt;
    case 2:
        return framework::spectral_units::micron;
    case 3:
        return framework::spectral_units::wavenumber;
    case 4:
        return framework::spectral_units::nanometre;
    default:
        return std::nullopt;
    }
}

} // namespace

std::string leading_type_text(platform::config_stream& stream)
{
    const std::size_t start = stream.position();
    const std::size_t n = std::min<std::size_t>(framework::type_name_field, stream.remaining());
    std::string bytes = stream.read_string_bytes(n);
    stream.seek(start);
    const auto zero = bytes.find('\0');
    if (zero != std::string::npos) bytes.resize(zero);
    return bytes;
}

bool TDielectric_function::is_old_file_text(const std::string& text) const
{
    return text == "Model dielectric function" || text == "Imported dielectric function" ||
           text == "KKR dielectric function" || text == "fixed";
}

// Both forms of the window's Open: the previous generation's files by their leading type text, object
// files by their version, which must not be newer than the program's.
bool TDielectric_function::load_configuration()
{
    platform::hourglass busy;
    auto stream = platform::config_stream::from_file(OpenDialog1.file_name);
    if (is_old_file_text(leading_type_text(stream))) {
        OpenDialog1.filter_index = 2;
        return read_all_or_nothing([&] { return load_old_format(stream); });
    }
    OpenDialog1.filter_index = 1;
    framework::read_version = stream.read_float32();
    if (!framework::readable_version(framework::read_version)) {
        platform::message_box(framework::version_refusal_text(framework::read_version, younger_object_file_text));
        return false;
    }
    load_config_all_or_nothing(stream);
    return true;
}

bool TDielectric_function::load_old_format(platform::config_stream& stream)
{
    return read_old_material(stream);
}

// The layout: type text (31 bytes), four int16, int32 N, two 256-byte blocks, xmin, xmax, N pairs
// (ε1, ε2), the plot records of the real and the imaginary part.
bool TDielectric_function::read_old_material(platform::config_stream& stream)
{
    if (stream.remaining() < old_header_size) {
        platform::message_box(damaged_material_file_text);
        return false;
    }
    stream.skip(31 + 8);
    const std::int32_t n = stream.read_int32();
    stream.skip(512);
    const float lo = stream.read_float32();
    const float hi = stream.read_float32();
    if (n < 0 || stream.remaining() < 8 * static_cast<std::size_t>(n) + 2 * plot_record_size) {
        platform::message_box(damaged_material_file_text);
        return false;
    }
    // A grid needs two points and an extent, and every value must be a number: anything else fails
    // every later computation.
    if (n < 2 || !std::isfinite(lo) || !std::isfinite(hi) || lo == hi) {
        platform::message_box(old_material_no_grid_text);
        return false;
    }
    std::vector<float> re(static_cast<std::size_t>(n)), im(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < re.size(); ++i) {
        re[i] = stream.read_float32();
        im[i] = stream.read_float32();
        if (!std::isfinite(re[i]) || !std::isfinite(im[i])) {
            platform::message_box(old_material_no_grid_text);
            return false;
        }
    }
    const framework::plot_parameters plot_re = read_plot_record(stream);
    const framework::plot_parameters plot_im = read_plot_record(stream);

    change_no_points(n);
    xmin = lo;
    xmax = hi;
    std::copy(re.begin(), re.end(), data.re_values().begin());
    std::copy(im.begin(), im.end(), data.im_values().begin());
    plotpara_re = plotpara_re_backup = plot_re;
    plotpara_im = plotpara_im_backup = plot_im;
    spectral_unit = framework::spectral_unit_code(plotpara_re.x.unit.get());
    return true;
}

void TDielectric_function::convert_nk_to_eps()
{
    auto re = data.re_values();
    auto im = data.im_values();
    for (std::size_t i = 0; i < re.size(); ++i)
        nk_to_eps(re[i], im[i], re[i], im[i]);
}

void TDielectric_function::import_nk_standard(const std::string& file_name)
{
    import_standard(file_name);
    convert_nk_to_eps();
    full_redraw();
}

void TDielectric_function::import_nk_table(const std::string& file_name, std::int32_t points)
{
    import_table(file_name, points);
    convert_nk_to_eps();
    full_redraw();
}

// The whole file is read before anything changes: a count that the file does not hold, or a number
// that cannot be read, gives "Input error" and leaves the material as it was.
void TDielectric_function::import_sopra()
{
    platform::hourglass busy;
    const std::string file_name = importdialog.file_name;
    std::string text;
    try {
        const auto stream = platform::config_stream::from_file(file_name);
        text.assign(stream.bytes().begin(), stream.bytes().end());
    } catch (const platform::stream_error&) {
        platform::message_box("Input error");
        return;
    }
    free_format_reader reader(std::move(text));
    const auto code = reader.integer();
    const auto lo = reader.real();
    const auto hi = reader.real();
    const auto m = reader.integer();
    reader.next_line();
    const auto fits = [](const std::optional<double>& v) { return v && platform::fits_float32(*v); };
    if (!code || !fits(lo) || !fits(hi) || !m || *m < 0 || static_cast<std::uint64_t>(*m) >= reader.lines_left()) {
        platform::message_box("Input error");
        return;
    }
    // One interval at least, between two different limits: a grid without extent has no spacing.
    if (*m < 1 || *lo == *hi) {
        platform::message_box(sopra_no_grid_text);
        return;
    }
    const auto count = static_cast<std::size_t>(*m + 1);
    std::vector<float> e1(count), e2(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto n = reader.real();
        const auto k = reader.real();
        reader.next_line();
        try {
            if (!fits(n) || !fits(k)) throw platform::computation_error("no number");
            nk_to_eps(static_cast<float>(*n), static_cast<float>(*k), e1[i], e2[i]);
        } catch (const platform::computation_error&) {
            platform::message_box("Input error");
            return;
        }
    }
    change_no_points(static_cast<std::int32_t>(count));
    xmin = static_cast<float>(*lo);
    xmax = static_cast<float>(*hi);
    if (const auto unit = sopra_unit(*code)) spectral_unit = *unit;
    set_spectrum_axis();
    set_caption(platform::extract_file_name(file_name));
    std::copy(e1.begin(), e1.end(), data.re_values().begin());
    std::copy(e2.begin(), e2.end(), data.im_values().begin());
    changed = 1;
    full_redraw();
}

} // namespace materials

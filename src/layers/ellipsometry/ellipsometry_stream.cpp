// The stream record of an ellipsometry spectrum: the simulated spectrum's record with both formulas in
// its formula field, the second graph, both simulated curves and the measured grid.
#include <span>

#include "framework/objects/stream_version.h"
#include "layers/ellipsometry/ellipsometry_spectrum.h"
#include "platform/errors.h"

namespace layers {

namespace {

constexpr char curve_separator = '\n';

// A text up to its first LF and the rest after it (a text without LF stays whole in the first).
void split_at_lf(const std::string& both, std::string& first, std::string& second)
{
    const auto lf = both.find(curve_separator);
    first = both.substr(0, lf);
    second = lf == std::string::npos ? std::string() : both.substr(lf + 1);
}

} // namespace

void TEllipsometry::store_config(platform::config_stream& stream)
{
    // The base record writes the manipulation and weight texts; for the time of the write they hold
    // both curves' texts, joined by an LF.
    const std::string psi_formula = manipulation_text, psi_weight = weight_text;
    manipulation_text = psi_formula + curve_separator + delta_manipulation_text;
    weight_text = psi_weight + curve_separator + delta_weight_text;
    try {
        TSpectrum_simulation::store_config(stream);
    } catch (...) {
        manipulation_text = psi_formula, weight_text = psi_weight;
        throw;
    }
    manipulation_text = psi_formula, weight_text = psi_weight;
    stream.write_bytes(std::span<const std::uint8_t>(delta_plotpara.to_bytes()));
    for (std::int32_t i = 0; i < no_points; ++i) {
        stream.write_float32(y_values[std::size_t(i)]);
        stream.write_float32(value2_array[std::size_t(i)]);
    }
    stream.write_float32(exp_min);
    stream.write_float32(exp_max);
    stream.write_int32(exp_count);
    for (std::int32_t k = 0; k < exp_count; ++k) {
        stream.write_float32(psi_exp[std::size_t(k)]);
        stream.write_float32(delta_exp[std::size_t(k)]);
    }
    stream.write_byte(lock_graphics->checked() ? 1 : 0);
    if (framework::version_at_least(framework::write_version, 2.18L)) stream.write_int32(reserved_value);
    framework::write_section_end(stream);
}

void TEllipsometry::load_config(platform::config_stream& stream)
{
    TSpectrum_simulation::load_config(stream);
    const std::string formulas = manipulation_text, weights = weight_text;
    split_at_lf(formulas, manipulation_text, delta_manipulation_text);
    split_at_lf(weights, weight_text, delta_weight_text);
    const std::vector<std::uint8_t> plot = stream.read_bytes(framework::plot_parameters::size);
    const auto read_plot = framework::plot_parameters::from_bytes(
        std::span<const std::uint8_t, framework::plot_parameters::size>(plot.data(), plot.size()));
    const auto n = std::size_t(no_points < 0 ? 0 : no_points);
    if (stream.remaining() / 8 < n)
        throw platform::stream_error("The ellipsometry spectrum's data are cut short.");
    std::vector<float> first(n), second(n);
    for (std::size_t i = 0; i < n; ++i) {
        first[i] = stream.read_float32();
        second[i] = stream.read_float32();
    }
    const float lo = stream.read_float32();
    const float hi = stream.read_float32();
    const std::int32_t count = stream.read_int32();
    // Each measured point takes 8 bytes: a count the rest of the stream cannot hold is a damaged record.
    if (count < 0 || stream.remaining() / 8 < std::size_t(count))
        throw platform::stream_error("The ellipsometry spectrum's measured point count is wrong.");
    const auto m = static_cast<std::size_t>(count);
    std::vector<float> psi(m), delta(m);
    for (std::size_t k = 0; k < psi.size(); ++k) {
        psi[k] = stream.read_float32();
        delta[k] = stream.read_float32();
    }
    const bool lock = stream.read_byte() != 0;
    const std::int32_t reserved =
        framework::version_at_least(framework::read_version, 2.18L) ? stream.read_int32() : 0;
    framework::read_section_end(stream);
    delta_plotpara = delta_plotpara_backup = read_plot;
    y_values = std::move(first);
    value2_array = std::move(second);
    exp_min = lo;
    exp_max = hi;
    exp_count = count;
    psi_exp = std::move(psi);
    delta_exp = std::move(delta);
    lock_graphics->set_checked(lock);
    reserved_value = reserved;
    parameters_to_controls();
}

} // namespace layers

// The spectrum product and its input spectrum window.
#include "quantities/light/spectrum_product.h"

#include "quantities/base/checked_math.h"

namespace quantities {

// Integrates the bound spectrum against a curve held in a window of its own. The constructor
// labels that window, edit shows it, and compute samples the bound spectrum at the window's grid
// points; the record stores the curve after the base data.
spectrum_product::spectrum_product() : integral_quantity("Spectrum product"), input(std::make_unique<framework::Ty_field>())
{
    input->set_caption("Input spectrum");
    input->plotpara.title.set("Input spectrum");
    input->plotpara.y.text.set("Value");
    input->backup_plotparas();
}

spectrum_product::~spectrum_product() = default;

void spectrum_product::compute()
{
    const framework::Tgeneric_y_field* field = bound_values();
    if (!field) return;
    const spectrum_reader s = spectrum_reader::of(*field);
    const std::int32_t n = std::int32_t(input->y_values.size());
    // One point has no interval, and the step below would divide by n - 1 = 0.
    if (n < 2) {
        value = 0;
        return;
    }
    const std::vector<float>& w = input->y_values;
    // The end points count half: products 2, 4, 6 with a step of 5 give (1 + 4 + 3) * 5 = 40.
    float sum = 0.5f * s(input->wavenumber_from_point(0)) * w[0];
    sum += 0.5f * s(input->wavenumber_from_point(n - 1)) * w[std::size_t(n - 1)];
    for (std::int32_t j = 1; j < n - 1; ++j) sum += s(input->wavenumber_from_point(j)) * w[std::size_t(j)];
    value = stored(static_cast<long double>(sum) * divide(input->xmax - input->xmin, n - 1));
}

void spectrum_product::edit()
{
    input->show();
}

void spectrum_product::store_config(platform::config_stream& stream)
{
    integral_quantity::store_config(stream);
    input->store_config(stream);
}

void spectrum_product::load_config(platform::config_stream& stream)
{
    // Reads in the order store_config writes.
    integral_quantity::load_config(stream);
    input->load_config(stream);
}

} // namespace quantities

// Test support of the integral-quantity list: the list over a spectra list of simulated spectra on
// air-on-glass stacks, with the grid answers and the list's record written and read back.
#pragma once
#include <string>
#include <vector>

#include "layers/spectra/spectrum_fixture.h"
#include "platform/config_stream.h"
#include "quantities/base/integral_quantity.h"
#include "quantities/list/int_quant_list.h"

namespace zento_test {

class quantity_list_test : public spectrum_test
{
  protected:
    void SetUp() override
    {
        spectrum_test::SetUp();
        quantities.spectra_list = &list;
    }
    void TearDown() override
    {
        quantities.clear();
        spectrum_test::TearDown();
    }

    /// A spectrum of the list with that caption (five points, reflectance at normal incidence).
    layers::TSpectrum_simulation& spectrum_named(const std::string& caption)
    {
        layers::TSpectrum_simulation& s = spectrum_on(air_on_glass(), layers::spectrum_types::reflectance, 0, 0);
        s.set_caption(caption);
        return s;
    }
    /// A new quantity at the end of the list: the row after the last quantity is selected first.
    quantities::integral_quantity& add(const std::string& key)
    {
        platform::draw_grid& g = *quantities.grid;
        const int n = quantities.item_count();
        if (g.row_count() < n + 2) g.set_row_count(n + 2);
        g.set_row(n + 1);
        quantities.new_item(key);
        return *quantities.quantity(quantities.item_count() - 1);
    }
    std::string cell(int row, int column) { return quantities.cell_name(row, column); }

    quantities::Tint_quant_list quantities;
};

/// The record of a list as its store_config writes it.
inline platform::config_stream stored(quantities::Tint_quant_list& l)
{
    platform::config_stream out;
    l.store_config(out);
    return out;
}

} // namespace zento_test

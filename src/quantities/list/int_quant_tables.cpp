// The "Tables" menu of the integral-quantity list: the standard weighting tables, one line per row,
// into the current sheet of the global workbook.
#include <string>

#include "framework/text/number_text.h"
#include "framework/workbook/report_window.h"
#include "quantities/list/int_quant_list.h"
#include "quantities/tables/color_factors.h"

namespace quantities {

namespace {

// One menu position selects one standard table, and every table goes through the same line helper:
// the wavelength without decimals, a space, then one value or three joined values. The numbers are
// read from the shared color_factors object; nothing is computed here.
std::string number(float v, int width, int decimals)
{
    return framework::real_to_string(v, std::uint8_t(width), decimals);
}

} // namespace

void Tint_quant_list::write_table(int entry)
{
    framework::Treport_window* book = framework::report_window;
    // Without a workbook the call ends before the tables are fetched.
    if (!book) return;
    const color_factors& t = the_color_factors();
    const auto line = [book](float wavelength, const std::string& rest) {
        book->line(number(wavelength, 10, 0) + " " + rest);
    };
    switch (entry) {
    case 0:
        // Row 0 holds the wavelengths and row 2 the weights; row 1, the wavenumbers, is skipped.
        // The loop bounds are literals, so a table that changes length needs its bound changed
        // here too.
        for (int i = 0; i < 20; ++i) line(t.solar_din67507[0][i], number(t.solar_din67507[2][i], 7, 4));
        break;
    case 1:
        for (int i = 0; i < 41; ++i) line(t.wavelength_10nm[i], number(t.light_weights[illuminant_d65][i], 7, 4));
        break;
    case 2:
    case 3: {
        // Entry 2 lists the 2-degree observer, entry 3 the 10-degree one, with the same loop.
        const int o = entry == 2 ? observer_2deg : observer_10deg;
        for (int i = 0; i < 81; ++i)
            line(t.wavelength[i],
                 number(t.x_bar[o][i], 7, 4) + number(t.y_bar[o][i], 7, 4) + number(t.z_bar[o][i], 7, 4));
        break;
    }
    case 4:
    case 5:
    case 6: {
        const int k = entry == 4 ? illuminant_a : entry == 5 ? illuminant_d65 : illuminant_c;
        for (int i = 0; i < 81; ++i) line(t.wavelength[i], number(t.illuminant[k][i], 7, 1));
        break;
    }
    case 7:
        // The first 52 of the 56 rows.
        for (int i = 0; i < 52; ++i) line(t.solar_en410[0][i], number(t.solar_en410[2][i], 7, 4));
        break;
    default: break;
    }
}

} // namespace quantities

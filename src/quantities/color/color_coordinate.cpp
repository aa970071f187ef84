// The colour-coordinate quantities.
#include "quantities/color/color_coordinate.h"

#include "quantities/base/quantity_windows.h"
#include "quantities/color/tristimulus.h"

namespace quantities {

// Reduces a bound spectrum to one colour number. Both quantities hand a reader of their bound
// field to the same function, which weights the spectrum into tristimulus sums and derives one of
// twelve coordinates from them. The selectable quantity takes type, illuminant and observer from
// its stored fields; the fixed one gets type and observer at construction and uses D65. Without a
// bound field, compute returns early and the value stays as it was.
bool color_coordinate_value(const spectrum_reader& spectrum, std::int32_t type, std::int32_t illuminant,
                            std::int32_t observer, float& out)
{
    // Tested before any sums are formed: a bad type answers false, while a bad illuminant or
    // observer throws from the calls below.
    if (type < 0 || type >= coordinate_types::count) return false;
    const tristimulus sums = tristimulus_sums(spectrum, illuminant, observer);
    const xyz white = white_point(illuminant, observer);
    switch (type) {
    case 0: out = cielab(normalised(sums), white).l; break;
    case 1: out = cielab(normalised(sums), white).a; break;
    case 2: out = cielab(normalised(sums), white).b; break;
    case 3: out = normalised(sums).x; break;
    case 4: out = normalised(sums).y; break;
    case 5: out = normalised(sums).z; break;
    // x, y and z are ratios of the sums, so the factor 100 / N would cancel and the raw sums serve
    // directly.
    case 6: out = chromaticity(sums).x; break;
    case 7: out = chromaticity(sums).y; break;
    case 8: out = chromaticity(sums).z; break;
    case 9: out = hunter_lab(normalised(sums), white).l; break;
    case 10: out = hunter_lab(normalised(sums), white).a; break;
    default: out = hunter_lab(normalised(sums), white).b; break;
    }
    return true;
}

color_coordinate::color_coordinate() : integral_quantity("Color coordinate") {}

void color_coordinate::compute()
{
    const framework::Tgeneric_y_field* field = bound_values();
    if (!field) return;
    color_coordinate_value(spectrum_reader::of(*field), coordinate_type, illuminant, observer, value);
}

void color_coordinate::store_config(platform::config_stream& stream)
{
    // The base part comes first, then type, illuminant and observer. load_config reads in this
    // same order, so a change here needs the same change there.
    integral_quantity::store_config(stream);
    stream.write_int32(coordinate_type);
    stream.write_int32(illuminant);
    stream.write_int32(observer);
}

void color_coordinate::load_config(platform::config_stream& stream)
{
    integral_quantity::load_config(stream);
    coordinate_type = stream.read_int32();
    illuminant = stream.read_int32();
    observer = stream.read_int32();
}

std::string color_coordinate::get_type_name() const
{
    static const char* const types[] = {"L* / ", "a* / ", "b* / ", "X / ", "Y / ", "Z / ",
                                        "x / ",  "y / ",  "z / ",  "L / ", "a / ", "b / "};
    static const char* const illuminants[] = {"A / ", "D65 / ", "C / "};
    std::string name;
    // An index outside its range just drops its part of the name. Type 3, illuminant 1 and
    // observer 1 give "X / D65 / 10°".
    if (coordinate_type >= 0 && coordinate_type < coordinate_types::count) name += types[coordinate_type];
    if (illuminant >= 0 && illuminant <= 2) name += illuminants[illuminant];
    if (observer == 0) name += "2°";
    else if (observer == 1) name += "10°";
    return name;
}

void color_coordinate::edit()
{
    base_edit();
    // Without an installed maker only the base edit runs and the three choices stay as they are.
    if (quantity_window_maker* maker = window_maker())
        maker->run_color_coordinate_dialog(coordinate_type, illuminant, observer);
}

fixed_color_coordinate::fixed_color_coordinate(std::string name, std::int32_t type, std::int32_t observer)
    : integral_quantity(std::move(name)), type_(type), observer_(observer)
{
}

void fixed_color_coordinate::compute()
{
    const framework::Tgeneric_y_field* field = bound_values();
    if (!field) return;
    color_coordinate_value(spectrum_reader::of(*field), type_, 1, observer_, value);
}

} // namespace quantities

// The integral-quantity family. A class adds itself with one line here.
#include "quantities/base/quantity_factory.h"
#include "quantities/color/color_coordinate.h"
#include "quantities/color/color_view.h"
#include "quantities/color/dominant_wavelength.h"
#include "quantities/color/virtual_tower_object.h"
#include "quantities/glazing/emissivity.h"
#include "quantities/glazing/g_value.h"
#include "quantities/glazing/u_value.h"
#include "quantities/light/spectrum_product.h"
#include "quantities/light/weighted_means.h"
#include "quantities/rendering/r_a.h"

namespace quantities {

// The order of these lines is the order in which type_names() lists the classes. No quantity is
// built here: each line stores a function that makes a new one on request. A key used twice would
// silently redirect the earlier class's key, so each name and alias must be unique.
void register_integral_quantities(quantity_factory& f)
{
    using q = quantity_factory;
    // The alias without an illuminant leads to the D65 class; the A and C variants need their full
    // names.
    f.add("Light transmittance (D65)", q::of<light_t_d65>(), {"Light transmittance"});
    f.add("Light transmittance (A)", q::of<light_t_a>());
    f.add("Light transmittance (C)", q::of<light_t_c>());
    // Both spellings are listed because keys are compared with regard to case.
    f.add("Light reflectance (D65)", q::of<light_r_d65>(), {"Light reflectance", "Light Reflectance"});
    f.add("Light reflectance (A)", q::of<light_r_a>());
    f.add("Light reflectance (C)", q::of<light_r_c>());
    // The names with DIN 67507 are aliases of the plain solar classes here, while the EN 410 and
    // P.Moon variants below are classes of their own.
    f.add("Solar direct transmittance", q::of<solar_light_t>(), {"Solar transmittance (DIN 67507)"});
    f.add("Solar direct reflectance", q::of<solar_light_r>(), {"Solar reflectance (DIN 67507)"});
    f.add("Solar transmittance (EN 410)", q::of<solar_light_t_en410>());
    f.add("Solar reflectance (EN 410)", q::of<solar_light_r_en410>());
    f.add("Solar transmittance (P.Moon)", q::of<solar_light_t_pm>());
    f.add("Solar reflectance (P.Moon)", q::of<solar_light_r_pm>());
    f.add("Spectrum product", q::of<spectrum_product>());
    f.add("Color coordinate", q::of<color_coordinate>());
    f.add("Color coordinate L*", q::of<color_L>());
    f.add("Color coordinate a*", q::of<color_a>());
    f.add("Color coordinate b*", q::of<color_b>());
    f.add("Color coordinate X", q::of<color_x>());
    f.add("Color coordinate Y", q::of<color_y>());
    f.add("Color coordinate Z", q::of<color_z>());
    f.add("Color coordinate X10", q::of<color_x10>());
    f.add("Color coordinate Y10", q::of<color_y10>());
    f.add("Color coordinate Z10", q::of<color_z10>());
    f.add("Color view", q::of<color_view>());
    f.add("Virtual tower", q::of<tvirtual_tower_object>());
    f.add("Dominant wavelength", q::of<dominant_wavelength>());
    f.add("Purity", q::of<purity>());
    // For g, unlike the solar quantities, the DIN 67507 name is a canonical name with its own
    // class.
    f.add("g (EN 410)", q::of<g_en410>());
    f.add("g (DIN 67507)", q::of<g_din67507>());
    // A short key such as this is no prefix match: lookup compares whole keys, so "g" and "g (EN
    // 410)" stay apart, as do "U" and "U (10 deg)".
    f.add("g", q::of<g>());
    f.add("Front pane absorption", q::of<front_pane_absorption>());
    f.add("U", q::of<u>());
    f.add("U (10 deg)", q::of<u_10deg>());
    f.add("Emissivity (normal)", q::of<emissivity_n>());
    f.add("Emissivity (effective)", q::of<emissivity_e>());
    // Either name creates the same class, but type_names() lists just the first.
    f.add("Color rendering index", q::of<r_a>(), {"Color matching index"});
}

} // namespace quantities

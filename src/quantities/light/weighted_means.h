// Light and solar transmittance and reflectance: a spectrum reduced to one weighted mean over a standard
// table. The transmittance and reflectance classes of a pair compute alike; the bound spectrum decides
// which of the two a quantity gives.
#pragma once
#include "quantities/base/integral_quantity.h"
#include "quantities/tables/color_factors.h"

namespace quantities {

/// Sum over 380, 390, ..., 780 nm of S x the light weight of one illuminant, divided by the row's sum.
class light_quantity : public integral_quantity
{
  public:
    light_quantity(std::string type_name, illuminant_index illuminant);
    void compute() override;

  private:
    illuminant_index illuminant_;
};

/// The solar tables: DIN 67507 (20 points), EN 410 (56 points) and the Parry Moon spectrum.
enum class solar_table { din67507, en410, parry_moon };

/// The sum of S x weight over a solar table (the Parry Moon sum weighted by 1 nm up to 319 nm, 10 nm
/// from 320 nm, and divided by its total).
class solar_quantity : public integral_quantity
{
  public:
    solar_quantity(std::string type_name, solar_table table);
    void compute() override;

  private:
    solar_table table_;
};

/// The solar direct transmittance (or reflectance) of a spectrum over a solar table.
float solar_weighted_sum(const spectrum_reader& spectrum, solar_table table);

struct light_t_d65 : light_quantity {
    light_t_d65() : light_quantity("Light transmittance (D65)", illuminant_d65) {}
};
struct light_t_a : light_quantity {
    light_t_a() : light_quantity("Light transmittance (A)", illuminant_a) {}
};
struct light_t_c : light_quantity {
    light_t_c() : light_quantity("Light transmittance (C)", illuminant_c) {}
};
struct light_r_d65 : light_quantity {
    light_r_d65() : light_quantity("Light reflectance (D65)", illuminant_d65) {}
};
struct light_r_a : light_quantity {
    light_r_a() : light_quantity("Light reflectance (A)", illuminant_a) {}
};
struct light_r_c : light_quantity {
    light_r_c() : light_quantity("Light reflectance (C)", illuminant_c) {}
};
struct solar_light_t : solar_quantity {
    solar_light_t() : solar_quantity("Solar direct transmittance", solar_table::din67507) {}
};
struct solar_light_r : solar_quantity {
    solar_light_r() : solar_quantity("Solar direct reflectance", solar_table::din67507) {}
};
struct solar_light_t_en410 : solar_quantity {
    solar_light_t_en410() : solar_quantity("Solar transmittance (EN 410)", solar_table::en410) {}
};
struct solar_light_r_en410 : solar_quantity {
    solar_light_r_en410() : solar_quantity("Solar reflectance (EN 410)", solar_table::en410) {}
};
struct solar_light_t_pm : solar_quantity {
    solar_light_t_pm() : solar_quantity("Solar transmittance (P.Moon)", solar_table::parry_moon) {}
};
struct solar_light_r_pm : solar_quantity {
    solar_light_r_pm() : solar_quantity("Solar reflectance (P.Moon)", solar_table::parry_moon) {}
};

} // namespace quantities

// The total solar energy transmittance g of single, double and triple glazing after EN 410, and the
// solar absorptance of the outer pane.
#pragma once
#include "quantities/glazing/u_value.h"

namespace quantities {

/// The table points a glazing computation sums over.
struct solar_points
{
    const float* wavenumbers;
    const float* weights;
    std::int32_t count;
};
solar_points en410_points();
solar_points din67507_points();

/// Per-point optics of one pane: R and T from the outside, R from the room side.
struct pane_values
{
    table_values r{}, t{}, r_room{};
};

class g_en410 : public u
{
  public:
    g_en410();
    std::uint8_t use_en410 = 1;
    /// g; the emissivities computed on the way are stored in `emissivity`.
    void compute() override;

  protected:
    g_en410(std::string type_name, std::uint8_t en410);

  private:
    pane_values whole_, pane1_, pane2_, pane3_;
};

class g_din67507 : public g_en410
{
  public:
    g_din67507() : g_en410("g (DIN 67507)", 0) {}
};

/// g with a thermal conductance Lambda that the user enters, DIN 67507 table; single and double glazing.
class g : public integral_quantity
{
  public:
    g();
    float thermal_conductance = 1.0f; ///< W/(m^2 K)
    void compute() override;
    void store_config(platform::config_stream& stream) override;
    void load_config(platform::config_stream& stream) override;
    /// The base edit, then "Enter thermal conductance Delta:" until the answer is a number.
    void edit() override;
    views::quantity_look look() const override { return views::quantity_look::g_or_u_value; }

  private:
    layers::prepared_layer_list own_list_;
    pane_values whole_, pane1_, pane2_;
};

/// The solar absorptance of the outer pane, DIN 67507 table.
class front_pane_absorption : public integral_quantity
{
  public:
    front_pane_absorption();
    void compute() override;

  private:
    layers::prepared_layer_list own_list_;
    pane_values pane1_;
    table_values r2_{}, t2_{};
};

} // namespace quantities

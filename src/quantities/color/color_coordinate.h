// Colour coordinates of a spectrum: the selectable coordinate with its illuminant and observer, and the
// fixed D65 coordinates.
#pragma once
#include "quantities/base/integral_quantity.h"

namespace quantities {

/// Coordinate types: 0 L*, 1 a*, 2 b*, 3 X, 4 Y, 5 Z, 6 x, 7 y, 8 z, 9 Hunter L, 10 Hunter a, 11 Hunter b.
namespace coordinate_types {
inline constexpr std::int32_t count = 12;
}

/// The coordinate of `type` of a spectrum; false (and `out` unchanged) for a type outside 0 .. 11.
bool color_coordinate_value(const spectrum_reader& spectrum, std::int32_t type, std::int32_t illuminant,
                            std::int32_t observer, float& out);

class color_coordinate : public integral_quantity
{
  public:
    color_coordinate();
    std::int32_t coordinate_type = 0;
    std::int32_t illuminant = 1; ///< D65
    std::int32_t observer = 0;   ///< 2 degree

    void compute() override;
    void store_config(platform::config_stream& stream) override;
    void load_config(platform::config_stream& stream) override;
    /// "L* / D65 / 2°" and the like; the stored type name stays "Color coordinate".
    std::string get_type_name() const override;
    /// The base edit, then the colour-coordinate dialog.
    void edit() override;
};

/// A coordinate with D65 and a fixed observer.
class fixed_color_coordinate : public integral_quantity
{
  public:
    fixed_color_coordinate(std::string type_name, std::int32_t type, std::int32_t observer);
    void compute() override;

  private:
    std::int32_t type_, observer_;
};

struct color_L : fixed_color_coordinate {
    color_L() : fixed_color_coordinate("Color coordinate L*", 0, 0) {}
};
struct color_a : fixed_color_coordinate {
    color_a() : fixed_color_coordinate("Color coordinate a*", 1, 0) {}
};
struct color_b : fixed_color_coordinate {
    color_b() : fixed_color_coordinate("Color coordinate b*", 2, 0) {}
};
struct color_x : fixed_color_coordinate {
    color_x() : fixed_color_coordinate("Color coordinate X", 3, 0) {}
};
struct color_y : fixed_color_coordinate {
    color_y() : fixed_color_coordinate("Color coordinate Y", 4, 0) {}
};
struct color_z : fixed_color_coordinate {
    color_z() : fixed_color_coordinate("Color coordinate Z", 5, 0) {}
};
struct color_x10 : fixed_color_coordinate {
    color_x10() : fixed_color_coordinate("Color coordinate X10", 3, 1) {}
};
struct color_y10 : fixed_color_coordinate {
    color_y10() : fixed_color_coordinate("Color coordinate Y10", 4, 1) {}
};
struct color_z10 : fixed_color_coordinate {
    color_z10() : fixed_color_coordinate("Color coordinate Z10", 5, 1) {}
};

} // namespace quantities

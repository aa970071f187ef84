// The Gervais term: a dielectric background times up to ten factorised TO/LO pairs,
//   eps(x) = eps_inf · Π_i (LO_i² − x² − i x gLO_i) / Π_i (TO_i² − x² − i x gTO_i)
// over the pairs in use (the named ones), each product and the final checked quotient on 32-bit parts.
// Parameters: eps_inf (no unit, default 1); per pair the TO position (1/cm, 1000), TO damping (1/cm, 10),
// LO position (1/cm, 1200), LO damping (1/cm, 10). A TO damping 0 at x = TO position divides by zero.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "materials/core/susceptibility.h"

namespace materials {

inline constexpr const char* gervais_osc_type_name = "Gervais oscillators";
inline constexpr std::size_t gervais_pairs = 10;

class gervais_osc : public susceptibility
{
  public:
    gervais_osc();

    // Fields, in the order of the term.
    std::array<float, gervais_pairs> to_position, to_damping, lo_position, lo_damping;
    /// A pair is in use exactly when its name is not empty (set whenever names are read).
    std::array<std::uint8_t, gervais_pairs> in_use{};
    std::array<std::string, gervais_pairs> pair_name;
    float eps_inf = 1.0f;

    /// Sets the pair's name and its in-use flag.
    void set_pair_name(std::size_t pair, std::string text);

    void calculate(float& re, float& im, float x) override;
    void add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im) override
    {
        add_over_grid(*this, x, re, im);
    }
    /// 1 + 4 per pair in use: the background, then TO, TO damping, LO, LO damping of each pair in use,
    /// in pair order (so naming or clearing a pair renumbers the pairs after it).
    std::int32_t no_of_fit_parameters() override;
    void get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value) override;
    void name_of_fit_parameter(std::int32_t index, std::string& text) override;
    void set_fit_parameter(std::int32_t index, float value) override;
    void update_info_text() override;
    /// The dialog "Gervais oscillator parameters", captioned with the term's name.
    void edit(platform::form* owner) override;

  protected:
    void store_parameters(platform::config_stream& stream) override;
    void load_parameters(platform::config_stream& stream) override;

  private:
    /// The field of fit parameter `index` (> 1) and its pair, or nullptr beyond the pairs in use.
    float* parameter_field(std::int32_t index, std::size_t& pair, std::int32_t& which);
};

} // namespace materials

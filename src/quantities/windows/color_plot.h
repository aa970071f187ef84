// The chromaticity diagram "Color plot" of a dominant wavelength or purity: the CIE 1931 spectral locus
// from 380 to 700 nm with a mark for the sample and one for the white point.
#pragma once
#include <atomic>
#include <cstdint>

#include "framework/plot/graphic_objects.h"
#include "framework/xy_table/generic_xy_field.h"
#include "platform/choice_controls.h"

namespace quantities {

class Tcolor_plot : public framework::Tgeneric_xy_field
{
  public:
    /// The 65 locus points, the illuminant box at D65, both marks of radius 2 mm at their first places
    /// (sample 100/100 mm in pen 4, white point 150/150 mm in pen 1) and the diagram's axes: 0 to 0.9,
    /// ticks 0.2, one decimal, x from 70 mm and y from 35 mm, both 150 mm long.
    explicit Tcolor_plot(platform::form* owner = nullptr);

    /// "A", "D65", "C": the illuminant whose white point the quantity uses.
    platform::combo_box* illu_choice = nullptr;
    /// "2°", "10°"; hidden.
    platform::combo_box* angle_choice = nullptr;
    framework::tcircle sample_mark{4, 100, 100, 2};
    framework::tcircle white_point_mark{1, 150, 150, 2};

    /// The index chosen in illu_choice, kept at every change so that a computation on the fit thread
    /// reads no control.
    std::int32_t illuminant() const { return illuminant_.load(); }

    /// The locus, then the sample mark, then the white-point mark.
    void do_plot() override;

  private:
    std::atomic<std::int32_t> illuminant_{1};
};

} // namespace quantities

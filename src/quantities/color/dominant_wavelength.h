// Dominant (or complementary) wavelength and excitation purity of a spectrum's colour, with their
// chromaticity plot.
#pragma once
#include <memory>

#include "quantities/base/integral_quantity.h"
#include "quantities/base/quantity_windows.h"
#include "quantities/tables/color_factors.h"

namespace quantities {

/// Where a chromaticity lies on the spectral locus as seen from a white point.
struct locus_position
{
    float wavelength = 0; ///< nm; negative: the complementary wavelength of a purple
    float purity = 0;     ///< excitation purity
};

class dominant_wavelength : public integral_quantity
{
  public:
    dominant_wavelength();
    ~dominant_wavelength() override;

    /// Per illuminant, the hue angles of the 65 locus points 380, 385, ..., 700 nm.
    float hue_table[3][spectral_locus_points];
    std::unique_ptr<color_plot_link> plot;

    /// The angle (degrees, 0 to 360) of (x, y) around (xw, yw), clockwise from straight below.
    static float hue_angle(float x, float y, float xw, float yw);
    /// The dominant wavelength and purity of (x, y) under an illuminant's 2-degree white point.
    locus_position locate(float x, float y, std::int32_t illuminant) const;

    void compute() override;
    /// Moves the plot's marks to the last sample and white point and redraws.
    void show_results() override;
    /// Shows the plot window only.
    void edit() override;

  protected:
    dominant_wavelength(std::string type_name);
    virtual float chosen(const locus_position& p) const { return p.wavelength; }

  private:
    float sample_x_ = 0, sample_y_ = 0, white_x_ = 0, white_y_ = 0;
};

class purity : public dominant_wavelength
{
  public:
    purity() : dominant_wavelength("Purity") {}

  protected:
    float chosen(const locus_position& p) const override { return p.purity; }
};

} // namespace quantities

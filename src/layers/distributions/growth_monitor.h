// The optical growth monitors: the reflectance at a few spectral positions while the layers of a stack
// grow one after the other from the substrate up, over the deposited thickness (TVardon) or the
// deposition time (TVardon_time, with per-material rates from the sheet "Deposition rates").
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "layers/distributions/electric_field_distribution.h"
#include "layers/distributions/monitor_copy.h"

namespace layers {

inline constexpr const char* growth_monitor_type_name = "Optical growth monitor";
inline constexpr const char* time_monitor_type_name = "Opt. growth mon. (time)";
inline constexpr const char* deposition_rates_sheet = "Deposition rates";

class TVardon : public TElectric_field_distribution
{
  public:
    explicit TVardon(platform::form* owner = nullptr);

    /// The reflectance curves; nothing without a stack, when its preparation fails or (time monitor) a
    /// rate is missing where it cannot be asked.
    void recalc() override;

  protected:
    /// One inner layer of the copy, index 0 the layer on the substrate.
    struct inner_layer
    {
        std::size_t element = 0; ///< its element in the copy (0 the exit medium)
        std::string material;
        double full = 0;     ///< µm
        double span = 0;     ///< its extent on the x axis: µm, or s for the time monitors
        double per_unit = 1; ///< µm per unit of the x axis: 1, or the rate in µm/s
    };

    /// The rates and extents in time of the inner layers; false when one is missing.
    virtual bool take_rates() { return true; }
    /// The thicknesses of the copy at abscissa t; the index of the layer being grown (or etched), or -1.
    virtual std::int32_t set_state(double t);
    /// The report's column 1 for abscissa t.
    virtual double report_abscissa(double t) const { return t * 1000; }
    /// The interface lines at the abscissae where a layer is complete.
    virtual void find_interfaces();

    /// Whether a layer that ends at `end` is through before abscissa t. Thicknesses are stored as 32-bit
    /// floats: an abscissa within their precision of the end counts as the end itself.
    static bool through_before(double end, double t);

    std::vector<inner_layer> inner_;
    monitor_copy copy_;
};

class TVardon_time : public TVardon
{
  public:
    explicit TVardon_time(platform::form* owner = nullptr);

    platform::menu_item* Rates1 = nullptr;

    /// The rate of a material in µm/s from the rate sheet of `workbook`. A missing rate (no row, or a
    /// value of 0 or less) is asked on the GUI thread until the answer is a number above 0 and written to
    /// the sheet; elsewhere, and without a workbook, it stays missing (nothing).
    virtual std::optional<double> rate(const std::string& material);
    /// Shows the rate sheet.
    void Rates1Click();

  protected:
    virtual const char* rate_sheet() const { return deposition_rates_sheet; }
    virtual const char* rate_title() const { return "Deposition rate"; }
    virtual const char* rate_prompt() const { return "Set the deposition rate for "; }

    bool take_rates() override;
    double report_abscissa(double t) const override { return t; }
};

} // namespace layers

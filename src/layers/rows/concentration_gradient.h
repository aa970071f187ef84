// A layer whose composition changes with depth: its material's first fit parameter (for a mixture the
// volume fraction) follows the profile of its gradient definition over `sublayer_count` homogeneous
// sublayers, which take the row's place in the prepared list.
#pragma once
#include <memory>
#include <vector>

#include "layers/rows/gradient_definition.h"
#include "layers/rows/simple_layer.h"

namespace layers {

/// The most sublayers a gradient makes; a larger count (only from a damaged record) prepares nothing.
inline constexpr std::int32_t max_sublayer_count = 10000;

class concentration_gradient : public simple_layer
{
  public:
    /// Thickness 0, incoherent, the order weights 0, three sublayers, a definition window of its own
    /// owned by `window_owner`.
    explicit concentration_gradient(platform::form* window_owner = nullptr);
    ~concentration_gradient() override;

    std::unique_ptr<Tgradient_definition> definition;
    std::int32_t sublayer_count = 3;
    /// Uppermost first; rebuilt by make_sublayers.
    std::vector<std::unique_ptr<simple_layer>> sublayers;

    std::int32_t no_of_fit_parameters() override { return 7; }
    void get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value) override;
    void name_of_fit_parameter(std::int32_t index, std::string& text) override;
    /// 1 the thickness (micron); 2 to 7 the constants, after which the profile is recomputed (no
    /// control is touched: the stack's update_plot redraws the definition window).
    void set_fit_parameter(std::int32_t index, float value) override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    /// ε of every sublayer: the material computed with its parameter 1 at the sublayer's fraction;
    /// the parameter is put back afterwards, also when the computation throws.
    void prepare_wavenumber(float x) override;
    std::string cell_text(std::int32_t column) override;
    bool is_complete() override { return df != nullptr && sublayer_count <= max_sublayer_count; }
    bool set_cell_text(std::int32_t column, const std::string& text) override;
    /// Shows the definition window.
    void edit() override;

    /// Sublayers of thickness / n each; new ones only when the count changed (nothing allocated
    /// otherwise). A count below 1 or above the limit leaves no sublayers.
    void make_sublayers();
    /// The profile at the middle of sublayer i (1-based); 0.5 without sublayers.
    float fraction_at(std::int32_t i);

  private:
    std::int32_t usable_count() const;
};

} // namespace layers

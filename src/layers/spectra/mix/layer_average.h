// The layer mix: a surface of patches with different layer stacks side by side, whose spectrum is the
// weighted sum of the stacks' spectra, added incoherently.
#pragma once
#include <memory>
#include <vector>

#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack_list/layer_list.h"

namespace framework {
class list_item_factory;
}

namespace layers {

inline constexpr const char* layer_average_type = "Layer mix";
inline constexpr const char* layer_average_caption = "Layer mix";

class Tlayer_average : public TSpectrum_simulation
{
  public:
    explicit Tlayer_average(platform::form* owner = nullptr);
    ~Tlayer_average() override;

    /// The weighted stacks; `layer_stack` is only the stack being computed during a recalculation.
    std::unique_ptr<Tlayer_list> layer_list;
    platform::button* stack_list_button = nullptr;

    /// Shows the layer list, captioned after the spectrum.
    void show_layer_list();

    /// The weighted sum of the entries' spectra in list order (weights as they stand), then the
    /// differences and the deviation. A stack that cannot be prepared adds nothing (one message).
    void recalc() override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    std::int32_t no_of_fit_parameters() override;
    std::string name_of_fit_parameter(std::int32_t index) override;
    framework::fit_parameter_value get_fit_parameter(std::int32_t index) override;
    void set_fit_parameter(std::int32_t index, float value) override;
    /// Refuses also the deletion of any stack of the layer list.
    bool delete_ok(const framework::list_object* object) override;

  private:
    /// The layer list refers to the stacks of the spectrum's stack list.
    void follow_stack_list();
    std::vector<float> sum_; ///< the weighted sum per point, reused
};

void register_layer_average(framework::list_item_factory& factory);

} // namespace layers

// The ellipsometry stack average: a sample of laterally different regions, whose two curves are the
// weighted sums of the curves of several stacks, each in the representation before it is added.
#pragma once
#include <memory>
#include <vector>

#include "layers/ellipsometry/ellipsometry_spectrum.h"
#include "layers/stack_list/layer_list.h"

namespace layers {

inline constexpr const char* ellipsometry_average_type = "Ellipsometry stack average";
inline constexpr const char* ellipsometry_average_caption = "Ellipsometry_layer_average";

class TEllipsometry_layer_average : public TEllipsometry
{
  public:
    explicit TEllipsometry_layer_average(platform::form* owner = nullptr);
    ~TEllipsometry_layer_average() override;

    /// The weighted stacks; `layer_stack` is the last entry's stack after a recalculation.
    std::unique_ptr<Tlayer_list> layer_list;
    platform::button* Button2 = nullptr;

    /// Shows the layer list, captioned after the spectrum.
    void Button2Click();

    /// The weighted sums of the entries' curves in list order (weights as they stand), then the
    /// deviation. A stack that cannot be prepared adds nothing (one message).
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
    void follow_stack_list();
    std::vector<float> sum1_, sum2_; ///< the weighted sums per point, reused
};

} // namespace layers

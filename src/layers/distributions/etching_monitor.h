// The etching monitor: the reflectance at a few spectral positions while the layers of a complete
// stack are etched away from the top, each at the rate of its material from the sheet "Etch rates".
#pragma once
#include "layers/distributions/growth_monitor.h"

namespace layers {

inline constexpr const char* etching_monitor_type_name = "KAVO etching monitor";
inline constexpr const char* etch_rates_sheet = "Etch rates";

class Tkavo : public TVardon_time
{
  public:
    explicit Tkavo(platform::form* owner = nullptr);

  protected:
    const char* rate_sheet() const override { return etch_rates_sheet; }
    const char* rate_title() const override { return "Etch rate"; }
    const char* rate_prompt() const override { return "Set the etch rate for "; }
    std::int32_t set_state(double t) override;
    void find_interfaces() override;
};

} // namespace layers

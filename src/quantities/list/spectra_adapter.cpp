#include "quantities/list/spectra_adapter.h"

#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"

namespace quantities {

std::string spectrum_adapter::caption() const { return spectrum_.caption(); }
std::uint32_t spectrum_adapter::object_color() const { return spectrum_.object_color; }
framework::Tgeneric_y_field& spectrum_adapter::values(bool measured)
{
    return measured && spectrum_.experiment ? *spectrum_.experiment : spectrum_;
}
layers::Tlayer_controller* spectrum_adapter::layer_stack() { return spectrum_.layer_stack; }
bool spectrum_adapter::simulate_at_angle(float, std::span<float>) { return false; }

std::int32_t spectra_list_adapter::count() const { return list_ ? list_->item_count() : 0; }
quantity_spectrum* spectra_list_adapter::at(std::int32_t index) const
{
    layers::TSpectrum_simulation* s = list_ ? list_->spectrum(index) : nullptr;
    if (!s) return nullptr;
    auto& a = adapters_[s];
    if (!a) a = std::make_unique<spectrum_adapter>(*s);
    return a.get();
}

} // namespace quantities

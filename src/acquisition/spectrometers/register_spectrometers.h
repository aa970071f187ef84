#pragma once
// The spectrometer family: type names mapped to constructors, and the order the type selection shows.
#include <array>

#include "framework/objects/list_item_factory.h"

namespace acquisition {

/// The type names the list offers, in this order, as far as they are registered (the dummy is known
/// to the factory but not offered).
inline constexpr std::array<const char*, 7> offered_spectrometer_types = {
    "File import",           "Qvalumina reflectance",    "Qvalumina transmittance",   "MiniScan",
    "MiniScan (customer 1)", "Ocean Optics reflectance", "Ocean Optics transmittance"};

/// The members of the family, one line each.
void register_spectrometers(framework::list_item_factory& factory);

/// The factory of the spectrometer list (filled by register_spectrometers on first use).
const framework::list_item_factory& spectrometer_factory();

} // namespace acquisition

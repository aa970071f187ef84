// What a drag of a spectrum from the spectra list carries, and what its drop targets create from it:
// fit parameters, parameter views and user functions. The targets' own windows handle the drop.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/fitting/fit_parameter.h"
#include "platform/drag_drop.h"

namespace layers {

class Tspectra_list;
class TSpectrum_simulation;

/// The type name of the drag data of a spectrum drag (its object is a spectrum_drag).
inline constexpr const char* spectrum_drag_type = "Tspectra_list";

struct spectrum_drag
{
    Tspectra_list* list = nullptr;
    TSpectrum_simulation* spectrum = nullptr;
    std::int32_t index = -1; ///< the spectrum's 0-based position in the list
};

/// The spectrum drag a drop carries, or nullptr.
const spectrum_drag* spectrum_drag_of(const platform::drag_data& data);

/// A new fit parameter of kind 3 as the fit-parameter list receives it: object index, parameter number.
struct spectrum_parameter_reference
{
    std::int32_t kind = framework::fit_parameter_kinds::spectrum;
    std::int32_t object_index = -1;
    std::int32_t term_index = -1;
    std::int32_t reserved = -1;
    std::int32_t parameter = 0;
    bool operator==(const spectrum_parameter_reference&) const = default;
};

/// One per fit parameter of the spectrum, numbered 1 to its count (also the bindings of parameter views).
std::vector<spectrum_parameter_reference> fit_parameters_of_spectrum(const spectrum_drag& drag);

/// The two user-function texts of a drop on the function list.
std::array<std::string, 2> function_texts_of_spectrum(const spectrum_drag& drag);

} // namespace layers

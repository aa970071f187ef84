// One entry of a stack's prepared layer list: a homogeneous layer and the rough interface between it
// and the entry above it (none for a sharp interface). The list runs from the exit medium (element 0)
// to the incidence medium (the last element); one layer may stand in several entries (superlattices).
#pragma once
#include <vector>

namespace layers {

class simple_layer;
class roughness_layer;

struct prepared_layer
{
    simple_layer* layer = nullptr;        ///< never null in a prepared list; not owned
    roughness_layer* roughness = nullptr; ///< not owned
};

/// Contiguous; a preparation reuses its storage, so that preparing again allocates nothing.
using prepared_layer_list = std::vector<prepared_layer>;

/// How the stack's optics are computed after a preparation.
namespace calc_modes {
inline constexpr int isotropic = 0;
inline constexpr int anisotropic = 2;
} // namespace calc_modes

/// The longest prepared list; a stack that would need more entries (only a damaged record's repeat
/// count can ask for that) prepares to false.
inline constexpr std::size_t max_prepared_layers = 100000;

} // namespace layers

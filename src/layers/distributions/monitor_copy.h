// The monitors' own copy of a computation list: the media of the stack's front list at one
// wavenumber, each roughness link at its interface, with thicknesses of their own, and the reflectance
// of that copy through the stack optics' kernel. The stack's list is never touched.
#pragma once
#include <cstdint>
#include <vector>

#include "layers/optics/grid_stack.h"
#include "layers/optics/plain_kernel.h"
#include "layers/stack/prepared_layer.h"

namespace layers {

class monitor_copy
{
  public:
    /// Takes the elements of `front` (element 0 the exit medium) with the rows' current ε and roughness
    /// factors; every thickness is the row's own.
    void take(const prepared_layer_list& front);
    std::size_t size() const { return elements_.size(); }
    /// The thickness (cm) of element k (0 the exit medium).
    void set_thickness(std::size_t k, double cm) { elements_[k].g.thickness = cm; }
    double thickness(std::size_t k) const { return elements_[k].g.thickness; }
    /// R of the copy at wavenumber x (1/cm), angle (degrees) and polarisation (0 s, 1 p). Allocates
    /// nothing once the storage has the list's size.
    double reflectance(double x, double angle, std::int32_t polarization);

  private:
    struct element
    {
        optics::grid_layer g;
        double eps_re = 0;
        double eps_im = 0;
        bool rough = false;
        double factor_r = 1;
        double factor_t = 1;
    };
    std::vector<element> elements_;
    optics::grid_stack grid_;
    optics::optics_workspace ws_;
};

} // namespace layers

// Work areas of the grid form.
#include "layers/optics/grid_area.h"

#include "layers/optics/material_on_grid.h"
#include "layers/optics/stack_grid.h"
#include "layers/rows/simple_layer.h"
#include "layers/stack/layer_controller.h"

namespace layers::optics {

bool computes_on_areas(const Tlayer_controller& stack)
{
    if (stack.calc_mode != calc_modes::isotropic || stack.var_thick_count != 0) return false;
    if (stack.prepared_list.size() < 2 || !stack_optics_state::plain_materials(stack)) return false;
    for (const prepared_layer& e : stack.prepared_list)
        if (!material_on_grid::tabulated(*e.layer->df)) return false;
    return true;
}

void build_area(stack_optics_handle& area, const prepared_layer_list& list, std::int32_t n, bool atr,
                std::uint64_t inputs)
{
    // The state is created on the first call only; later calls rebuild in the same object and can
    // reuse its storage.
    if (!area) area.reset(new stack_optics_state);
    area->build_prepared(list, n, true, atr, false, inputs);
}

// The area must have been built before, as it is dereferenced unchecked. Its points count from 0:
// for first = 20 and last = 50 it holds 30 points, and grid point 0 takes wavenumber 20 of the
// request.
void compute_on_area(stack_optics_handle& area, const grid_request& request, const rt_arrays& out)
{
    stack_optics_state& st = *area;
    const std::int32_t n = request.last - request.first;
    for (std::int32_t i = 0; i < n; ++i)
        st.grid.wavenumbers()[i] = request.wavenumbers[request.first + i];
    st.fill_from_materials();
    // Follows the fill so that the caller's incidence values are the ones in place for plain_rt;
    // without them the filled ones stay.
    if (request.incidence_eps_re)
        st.set_incidence(request.incidence_eps_re, request.incidence_eps_im, request.first);
    plain_rt(st.grid, request.angle, 0, n, request.polarization_code, out, st.ws);
}

} // namespace layers::optics

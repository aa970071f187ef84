// The optics operations of a layer stack: the dispatch on the last preparation, the per-point entry
// points and the grid form, all running the grid calculations.
#include <cmath>

#include "layers/optics/anisotropic_optics.h"
#include "layers/optics/ellipsometry_optics.h"
#include "layers/optics/stack_grid.h"
#include "layers/optics/var_thick_optics.h"
#include "layers/rows/simple_layer.h"
#include "layers/stack/layer_controller.h"
#include "platform/dialogs.h"

namespace layers {
namespace {

// Each calculation here goes through one grid state per controller, in a fixed order: build the
// entries, write the wavenumbers, fill in ε, run the kernel, read the results. Isotropic modes
// build from the prepared list, the anisotropic mode from the raw rows, turned over when back_side
// is set. The single-point methods use a grid of one point and read point 0 back; the grid form
// writes to the caller's arrays. Filling by point reads whatever ε the rows hold at that moment,
// so the rows must be brought to the wavenumber first.
optics::stack_optics_state& state_of(optics::stack_optics_handle& h)
{
    if (!h) h.reset(new optics::stack_optics_state);
    return *h;
}

/// The results of point 0 of the state as the polarisation code asks.
bool point_result(optics::stack_optics_state& st, std::uint8_t code, float& R, float& T)
{
    switch (code) {
    case 0:
        R = float(st.rs()[0]);
        T = float(st.ts()[0]);
        return true;
    case 1:
        R = float(st.rp()[0]);
        T = float(st.tp()[0]);
        return true;
    case 2:
        // Equal-weight mean of both polarisations, formed in double before narrowing: R_s = 0.10
        // and R_p = 0.02 give R = 0.06.
        R = float((st.rs()[0] + st.rp()[0]) / 2);
        T = float((st.ts()[0] + st.tp()[0]) / 2);
        return true;
    default:
        return false;
    }
}

// Tested before any build, so that an unknown code leaves the state as well as R and T unchanged.
bool known_code(std::uint8_t code)
{
    return code <= 2;
}

} // namespace

bool Tlayer_controller::basic_multilayer_calculation(std::uint8_t polarization_code, float& R, float& T,
                                                     float angle, float x)
{
    if (calc_mode == calc_modes::isotropic && var_thick_count == 0)
        return plain_multilayer_calculation(polarization_code, R, T, angle, x);
    if (calc_mode == calc_modes::isotropic && var_thick_count == 1)
        return var_thick_multilayer_calculation(polarization_code, R, T, angle, x);
    if (calc_mode == calc_modes::anisotropic)
        return anisotropic2_calculation(polarization_code, R, T, angle, x);
    // Reached, for example, in isotropic mode with two or more variable layers, which neither
    // branch above accepts; R and T keep their old values.
    return false;
}

bool Tlayer_controller::plain_multilayer_calculation(std::uint8_t polarization_code, float& R, float& T,
                                                     float angle, float x)
{
    // Two entries, the exit and the incidence medium with one interface between them, are the
    // least that can be calculated.
    if (!known_code(polarization_code) || prepared_list.size() < 2) return false;
    auto& st = state_of(optics_state_);
    // Not by material: fill_point then takes the rows' current ε, so the caller must already have
    // called prepare_wavenumber(x).
    st.build_prepared(prepared_list, 1, false, false);
    st.grid.wavenumbers()[0] = x;
    st.fill_point(0);
    optics::plain_rt(st.grid, angle, 0, 1, polarization_code, st.all(), st.ws);
    return point_result(st, polarization_code, R, T);
}

bool Tlayer_controller::var_thick_multilayer_calculation(std::uint8_t polarization_code, float& R, float& T,
                                                         float angle, float x)
{
    if (!known_code(polarization_code) || var_thick_count != 1 || prepared_list.size() < 2) return false;
    auto& st = state_of(optics_state_);
    st.build_prepared(prepared_list, 1, false, false);
    st.grid.wavenumbers()[0] = x;
    st.fill_point(0);
    // False when no variable entry lies strictly between the two outer media; a result that is not
    // finite throws instead.
    if (!optics::var_thick_rt(st.grid, angle, 0, 1, polarization_code, st.all())) return false;
    return point_result(st, polarization_code, R, T);
}

bool Tlayer_controller::anisotropic2_calculation(std::uint8_t polarization_code, float& R, float& T,
                                                 float angle, float x)
{
    if (!known_code(polarization_code)) return false;
    auto& st = state_of(optics_state_);
    st.build_rows(*this, 1, back_side != 0);
    // Counted on the grid after the build, because build_rows leaves out markers and rough
    // interfaces and the number of rows can be larger.
    if (st.grid.layer_count() < 2) return false;
    st.grid.wavenumbers()[0] = x;
    st.fill_point(0);
    optics::anisotropic_rt(st.grid, angle, 0, 1, polarization_code, st.all());
    return point_result(st, polarization_code, R, T);
}

bool Tlayer_controller::calculate_rt(std::uint8_t polarization_code, float& R, float& T, float angle, float x)
{
    // basic_multilayer_calculation does not bring the rows to x itself, so this has to come before
    // it.
    prepare_wavenumber(x);
    if (prepare_layer_list(1)) return basic_multilayer_calculation(polarization_code, R, T, angle, x);
    platform::message_box("Check layer parameters");
    return false;
}

// Unlike calculate_rt, this does not prepare the layer list: outside the anisotropic mode the
// caller must have done so, for the side the angle refers to. With fewer than two entries it
// returns with the three outputs untouched.
void Tlayer_controller::calculate_ellipse(float& tan_psi, float& cos_delta, float& sin_delta, float angle,
                                          float x)
{
    prepare_wavenumber(x);
    auto& st = state_of(optics_state_);
    optics::ellipse e;
    // Beyond 90 degrees the light comes from the other side, for which the caller prepared the list
    // (back_side): the angle is then measured from the other normal, 180 degrees - angle.
    if (angle > 90) angle = 180 - angle;
    if (calc_mode == calc_modes::anisotropic) {
        st.build_rows(*this, 1, back_side != 0);
        if (st.grid.layer_count() < 2) return;
        st.grid.wavenumbers()[0] = x;
        st.fill_point(0);
        e = optics::anisotropic_ellipse(st.grid, angle, 0);
    } else {
        if (prepared_list.size() < 2) return;
        st.build_prepared(prepared_list, 1, false, false);
        st.grid.wavenumbers()[0] = x;
        st.fill_point(0);
        e = optics::stack_ellipse(st.grid, angle, 0);
    }
    tan_psi = float(e.tan_psi);
    cos_delta = float(e.cos_delta);
    sin_delta = float(e.sin_delta);
}

void Tlayer_controller::set_incidence_eps(float eps_re, float eps_im)
{
    simple_layer* medium = nullptr;
    if (calc_mode == calc_modes::anisotropic) {
        // The raw rows: the incidence medium is the first simple-family row, from the back the last.
        const std::size_t n = row_count();
        // With 5 rows and back_side set, the search looks at row 4 first, then 3; the cast gives
        // null for rows of other kinds, and the first match ends the loop.
        for (std::size_t k = 0; k < n && !medium; ++k)
            medium = dynamic_cast<simple_layer*>(row(back_side ? n - 1 - k : k));
    } else if (!prepared_list.empty()) {
        // Prepared entries run from the exit medium up, so the incidence medium is the last one.
        medium = prepared_list.back().layer;
    }
    if (!medium) return;
    medium->eps_re = eps_re;
    medium->eps_im = eps_im;
}

bool Tlayer_controller::basic_multilayer_grid(const optics::grid_request& request,
                                              const optics::rt_arrays& out)
{
    const std::int32_t n = request.last - request.first;
    if (!known_code(request.polarization_code)) return false;
    const bool plain = calc_mode == calc_modes::isotropic && var_thick_count == 0;
    const bool variable = calc_mode == calc_modes::isotropic && var_thick_count == 1;
    const bool anisotropic = calc_mode == calc_modes::anisotropic;
    if (!plain && !variable && !anisotropic) return false;
    // An empty range succeeds without touching the output, but only after the code and mode have
    // been accepted.
    if (n <= 0) return true;
    auto& st = state_of(optics_state_);
    const bool atr = request.incidence_eps_re != nullptr;
    // A list built from its materials before and alike now takes them still, without a look at
    // every row.
    bool kept = false, by_material = false;
    if (!anisotropic) {
        if (prepared_list.size() < 2) return false;
        // Asked with by_material true, so a build made from the rows' current ε is not kept here.
        kept = st.keeps_build(prepared_list, n, true, atr);
        by_material = kept || optics::stack_optics_state::plain_materials(*this);
    }
    if (anisotropic)
        st.build_rows(*this, n, back_side != 0);
    else if (!kept)
        st.build_prepared(prepared_list, n, by_material, atr);
    // The grid counts from 0 while the request's indices are absolute: with first = 100, grid
    // point 3 takes wavenumber 103. This must precede fill_from_materials, which reads the
    // wavenumbers from the grid.
    for (std::int32_t i = 0; i < n; ++i)
        st.grid.wavenumbers()[i] = request.wavenumbers[request.first + i];
    if (!by_material) {
        for (std::int32_t i = 0; i < n; ++i) {
            // The rows hold ε for one wavenumber at a time, so each point is copied into the grid
            // before the rows move on to the next.
            prepare_wavenumber(request.wavenumbers[request.first + i]);
            st.fill_point(i);
        }
    } else {
        st.fill_from_materials();
    }
    if (st.grid.layer_count() < 2) return false;
    // Must follow the fill, which would otherwise overwrite these values. In a prepared list the
    // incidence medium was built as its own medium, so a layer of the same material keeps its ε.
    if (atr) st.set_incidence(request.incidence_eps_re, request.incidence_eps_im, request.first);
    // The kernels get points 0 to n, so element 0 of the output arrays belongs to wavenumber
    // request.first.
    if (plain)
        optics::plain_rt(st.grid, request.angle, 0, n, request.polarization_code, out, st.ws);
    else if (variable)
        return optics::var_thick_rt(st.grid, request.angle, 0, n, request.polarization_code, out);
    else
        optics::anisotropic_rt(st.grid, request.angle, 0, n, request.polarization_code, out);
    return true;
}

} // namespace layers

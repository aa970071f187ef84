/*
 * Fills the model's grid with ε: the terms are brought up to date, the grid's wavenumbers are
 * collected, and then either the plain sum or the transform writes the real and imaginary values.
 * Both variants share compute_values and set the changed mark themselves once their values are
 * final. The transform needs a power of two as point count; on any other grid the values are still
 * filled, and the user is told.
 */
#include "materials/kkr/kkr_df.h"

#include "framework/text/user_messages.h"
#include "materials/kkr/fft.h"
#include "materials/model/computation_place.h"
#include "platform/float32.h"
#include "platform/threads.h"

namespace materials {

TKKR_df::TKKR_df(platform::form* owner) : Tdf_model(owner)
{
    name = "KKR_dielectric_function";
    type_name = kkr_df_type_name;
    set_caption("KKR dielectric function");
}

// The comparison must precede the base call, which changes the stored count. A new grid size may
// report its failure again.
void TKKR_df::change_no_points(std::int32_t n)
{
    if (n != data.no_points()) failure_reported_ = false;
    Tdf_model::change_no_points(n);
}

void TKKR_df::calculate_explicitly(float& re, float& im, float wavenumber)
{
    in_material(caption(), [&] { suscept_controller->calculate_suscept(re, im, wavenumber); });
}

void TKKR_df::recalc()
{
    compute_values();
    changed = 1;
}

void TKKR_df::compute_values()
{
    in_material(caption(), [this] { compute_terms(); });
}

void TKKR_df::compute_terms()
{
    // The terms are updated first, since the check and the sums below read them.
    auto& list = *suscept_controller;
    list.update_terms();
    const std::int32_t n = data.no_points();
    x_.resize(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) x_[static_cast<std::size_t>(i)] = wavenumber_from_point(i);
    if (list.kkr_check())
        kkr_transform();
    else
        list.calculate_suscept_grid(x_, data.re_values(), data.im_values());
}

void TKKR_df::report_failed_transform()
{
    // The flag is set before the box is shown or posted, so recalculations in the meantime add no
    // second one. The posted function captures nothing and does not depend on this model still
    // existing.
    if (failure_reported_) return;
    failure_reported_ = true;
    if (platform::is_gui_thread())
        framework::message_box(fft_failed_text);
    else
        platform::post_to_gui([] { framework::message_box(fft_failed_text); });
}

void TKKR_df::kkr_transform()
{
    auto& list = *suscept_controller;
    const std::size_t n = x_.size();
    auto eps1 = data.re_values();
    auto eps2 = data.im_values();
    // ε2 keeps f until the last loop, which adds the other terms to it.
    for (std::size_t j = 0; j < n; ++j) eps2[j] = list.kkr_imag_part(x_[j]);

    // The odd periodic extension of f over 2N points; only the real part of the transform is used, so
    // the elements at 0 and N carry no weight.
    const std::size_t n2 = 2 * n;
    kkr_work_re_.resize(n2, 0.0f);
    kkr_work_im_.resize(n2, 0.0f);
    auto& wr = kkr_work_re_;
    auto& wi = kkr_work_im_;
    // The buffers still hold the previous run's results, so the real parts must be cleared.
    for (std::size_t j = 0; j < n; ++j) {
        wr[j] = 0.0f;
        wr[n2 - 1 - j] = 0.0f;
        wi[j] = eps2[j];
    }
    // For N = 4, elements 7, 6 and 5 become -f(1), -f(2) and -f(3); element 4 only changes its own
    // sign.
    for (std::size_t k = 0; k < n; ++k) wi[n2 - 1 - k] = -wi[k + 1];

    std::int32_t error = 0;
    bool failed = false;
    fft(static_cast<std::int32_t>(n2), wr, wi, false, error);
    failed = failed || error != 0;
    // The real part at l is twice the sine sum over the N points. Doubling it and clearing the
    // upper half lets the inverse, which divides by 2N, produce the factor 2/N. The second call
    // overwrites error, hence the separate flag.
    for (std::size_t l = 0; l < n; ++l) {
        wi[l] = 0.0f;
        wi[l + n] = 0.0f;
        wr[l] = platform::to_float32(2.0L * wr[l]);
        wr[l + n] = 0.0f;
    }
    fft(static_cast<std::int32_t>(n2), wr, wi, true, error);
    failed = failed || error != 0;
    if (failed) report_failed_transform();

    // After a failed transform wr is 0 here, so ε1 consists of the other terms' real parts alone.
    for (std::size_t m = 0; m < n; ++m) {
        float r = 0.0f;
        float i = 0.0f;
        list.calculate_non_kkr_suscept(r, i, x_[m]);
        eps1[m] = platform::to_float32(static_cast<long double>(wr[m]) + r);
        eps2[m] = platform::to_float32(static_cast<long double>(eps2[m]) + i);
    }
}

TKKR_df_zero::TKKR_df_zero(platform::form* owner) : TKKR_df(owner)
{
    name = "KKR_dielectric_function_II";
    type_name = kkr_df_zero_type_name;
    set_caption("KKR dielectric function (II)");
}

void TKKR_df_zero::recalc()
{
    compute_values();
    auto eps1 = data.re_values();
    // The first value is copied before the loop overwrites it: 5, 7, 4 becomes 0, 2, -1.
    if (!eps1.empty()) {
        const long double e0 = eps1[0];
        for (auto& v : eps1) v = platform::to_float32(static_cast<long double>(v) - e0);
    }
    changed = 1;
}

} // namespace materials

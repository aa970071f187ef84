// The value requests of a stack: reflectance, transmittance and absorption at one wavenumber.
#include <utility>

#include "framework/text/request_text.h"
#include "framework/text/spectral_units.h"
#include "framework/text/user_messages.h"
#include "layers/stack/layer_controller.h"

namespace layers {

namespace {

enum class requested { reflectance, transmittance, absorption };

struct request_prefix
{
    const char* text;
    requested what;
};
constexpr request_prefix request_prefixes[] = {
    {"Reflectance at", requested::reflectance},
    {"Transmittance at", requested::transmittance},
    {"Absorption at", requested::absorption},
};

} // namespace

framework::evaluation_result Tlayer_controller::evaluate_request(const std::string& request)
{
    const request_prefix* prefix = nullptr;
    for (const auto& p : request_prefixes)
        if (request.starts_with(p.text)) prefix = &p;
    if (!prefix) return {false, false, 0.0f};
    float x = 0;
    if (!framework::wavenumber_from_text(framework::word_of(request, 3), framework::word_of(request, 4), x)) {
        framework::message_box("Error in function evaluation! Argument:" + request);
        return {true, true, 0.0f};
    }
    // The request prepares a front-side list of its own: what the last recalculation prepared (a
    // back-side spectrum's flipped list, a fit's list) is put back as it was.
    std::swap(prepared_list, request_list_);
    const auto saved_mode = calc_mode;
    const auto saved_var_thick = var_thick_count;
    const auto saved_back_side = std::exchange(back_side, std::uint8_t{0});
    const auto saved_messages = shown_messages_;
    float R = 0, T = 0;
    prepare_wavenumber(x);
    const bool ok = prepare_layer_list(0) && basic_multilayer_calculation(0, R, T, 0.0f, x);
    std::swap(prepared_list, request_list_);
    calc_mode = saved_mode;
    var_thick_count = saved_var_thick;
    back_side = saved_back_side;
    shown_messages_ = saved_messages;
    if (!ok) {
        framework::message_box("Error in function evaluation! Argument:" + request);
        return {true, true, 0.0f};
    }
    switch (prefix->what) {
    case requested::reflectance:
        return {true, false, R};
    case requested::transmittance:
        return {true, false, T};
    case requested::absorption:
        break;
    }
    return {true, false, 1 - R - T};
}

} // namespace layers

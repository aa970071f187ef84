/*
 * Starts the two studies that need a quantity and a range from the user, and connects the study
 * items of the menu to their commands. Both studies bind a free fit parameter owned by the main
 * window in the selection dialog, then read the range from the same dialog, which therefore has to
 * stay alive until that is done. The range goes into fields of the main window, where the study
 * code finds it, since that code receives only the window. The variation then runs within the
 * call, while the animation only arms a timer and returns.
 */
#include "application/studies/study_selection.h"

#include <limits>
#include <optional>

#include "application/commands/main_menu.h"
#include "application/main_window/zento_98_main.h"
#include "application/sliders/about_box.h"
#include "application/studies/parameter_animation.h"
#include "application/studies/parameter_fluctuation.h"
#include "application/studies/parameter_variation.h"
#include "framework/fitting/fit_parameter_selector.h"
#include "framework/objects/main_window_services.h"
#include "framework/text/user_messages.h"
#include "platform/basic_controls.h"
#include "platform/strict_number.h"

namespace application {

namespace {

struct study_range
{
    float minimum = 0, maximum = 1;
    std::int32_t points = 0;
};

/// The range editors of the dialog; nothing when a text does not convert or the points are below 2.
std::optional<study_range> read_range(const framework::Tfit_parameter_selector& selector)
{
    const auto lo = platform::parse_double(platform::trim_blanks(selector.min_editor->text()));
    const auto hi = platform::parse_double(platform::trim_blanks(selector.max_editor->text()));
    const auto n = platform::parse_int(platform::trim_blanks(selector.no_points_editor->text()));
    constexpr double float_max = std::numeric_limits<float>::max();
    // The count needs at least 2, so 1 is refused and 2 accepted. The upper bound keeps the
    // narrowing to 32 bits below from changing the number.
    if (!lo || !hi || !n || *n < 2 || *n > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    // Converting a double outside the float range is undefined in C++, so 1e39 is refused here
    // while 1e38 goes on to the cast.
    if (*lo < -float_max || *lo > float_max || *hi < -float_max || *hi > float_max) return std::nullopt;
    return study_range{static_cast<float>(*lo), static_cast<float>(*hi), static_cast<std::int32_t>(*n)};
}

/// The selection dialog in its single mode; the parameter bound on OK (false on Cancel).
bool select_quantity(TZENTO_98_main& main, free_fit_parameter& parameter, const char* caption,
                     std::unique_ptr<framework::Tfit_parameter_selector>& selector)
{
    // The caller owns the dialog, so its editors can still be read after select has returned.
    selector = std::make_unique<framework::Tfit_parameter_selector>(&main);
    selector->set_caption(caption);
    selector->range_flag = 1;
    return parameter.select(*selector);
}

} // namespace

void parameter_variation(TZENTO_98_main& main)
{
    // The refusal comes before the dialog opens, so the bound parameter and the stored range stay
    // as they were.
    if (main.sequence_running || main.fitting()) {
        framework::message_box(framework::fit_running_refusal);
        return;
    }
    std::unique_ptr<framework::Tfit_parameter_selector> selector;
    free_fit_parameter& p = *main.variation_parameter;
    if (select_quantity(main, p, "Parameter variation", selector)) {
        // An unusable range leaves the three stored values untouched and starts nothing.
        if (const auto range = read_range(*selector)) {
            main.variation_min = range->minimum;
            main.variation_max = range->maximum;
            main.variation_no_points = range->points;
            repeat_parameter_variation(main);
        } else {
            framework::message_box(study_parameters_error_text);
        }
    }
    // Cancel and a range error also arrive here, so the workbook is shown in every case except the
    // refusal at the top.
    selector.reset();
    main.workbook->show();
}

void parameter_animation(TZENTO_98_main& main)
{
    // A running animation ends first, so that the value it saved comes back before a new one is bound.
    stop_parameter_animation(main);
    std::unique_ptr<framework::Tfit_parameter_selector> selector;
    free_fit_parameter& p = *main.animation_parameter;
    if (!select_quantity(main, p, "Parameter variation: Animation", selector)) return;
    // The value can be read only once the parameter is bound, and it has to be taken before the
    // first tick changes it.
    main.animation_saved_value = p.value();
    const auto range = read_range(*selector);
    // The range was copied out of the editors, so the dialog can go before a message appears.
    selector.reset();
    if (!range) {
        framework::message_box(animation_parameters_error_text);
        return;
    }
    main.animation_min = range->minimum;
    main.animation_max = range->maximum;
    main.animation_no_points = range->points;
    // This test comes after the range is stored, so a refusal here keeps the new binding and range
    // but leaves the timer off.
    if (main.sequence_running) {
        framework::message_box(animation_while_fitting_text);
        return;
    }
    // Step and handler are set before the timer is enabled, so the first tick finds step 0 and the
    // right handler.
    main.animation_step = 0;
    main.animation_timer.on_timer = [&main] { parameter_animation_tick(main); };
    main.animation_timer.set_enabled(true);
}

void bind_study_commands(TZENTO_98_main& main, main_menu& menu)
{
    const auto bind = [](platform::menu_item* item, std::function<void()> click) {
        if (item) item->on_click = std::move(click);
    };
    // The handlers copy this pointer and run long after this function has returned, so the main
    // window must outlive them.
    TZENTO_98_main* w = &main;
    bind(menu.Parametervariation1, [w] { parameter_variation(*w); });
    bind(menu.Repeatparametervariation1, [w] { repeat_parameter_variation(*w); });
    bind(menu.Parameterfluctuation1, [w] { parameter_fluctuation(*w); });
    bind(menu.Repeatparameterfluctuation1, [w] { repeat_parameter_fluctuation(*w); });
    bind(menu.Parameteranimation1, [w] { parameter_animation(*w); });
    bind(menu.Repeatparameteranimation1, [w] { repeat_parameter_animation(*w); });
    bind(menu.Animationinterval1, [w] { parameter_animation_interval(*w); });
    bind(menu.AboutZENTO1, [] { show_about_box(about_program_lines()); });
}

} // namespace application

// The recalculation and redraw of the model, the rating, the drawing of the current view page, requests
// of the form name(argument), automation commands, the deletion check and the forwarding operations.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

#include "application/main_window/view_scales.h"
#include "application/main_window/zento_98_main.h"
#include "application/studies/parameter_animation.h"
#include "framework/text/number_text.h"
#include "framework/text/request_text.h"
#include "framework/text/user_messages.h"
#include "layers/distributions/distribution_list.h"
#include "layers/ellipsometry/ellipsometry_spectrum.h"
#include "layers/rows/anisotropic_layer.h"
#include "layers/rows/simple_layer.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/list/df_list.h"
#include "platform/desktop.h"
#include "platform/threads.h"

namespace application {

// Pixels per view unit, shared by drawing and mouse handling. A picture side is divided into 10000
// units, so a client width of 800 pixels gives 0.08. Each drawing sets both scales for its own
// output first, and external_view_update puts back those of the main picture afterwards.
double view_scale_x = 1.0;
double view_scale_y = 1.0;

namespace {
// A failure on the fit thread is shown once on the GUI thread; the fit thread does not wait for it.
std::atomic<bool> computation_message_pending{false};
} // namespace

// Works from either thread. On the GUI thread the box opens directly. From another thread it is
// posted, with at most one message waiting: exchange returns the previous flag, so a failure that
// finds it already true adds nothing.
void report_computation_error()
{
    if (platform::is_gui_thread()) {
        framework::message_box(computation_error_text);
        return;
    }
    if (computation_message_pending.exchange(true)) return;
    platform::post_to_gui([] {
        // Cleared before the box opens, not after it: a new failure that arrives while the user is
        // still reading can then post its own message instead of being swallowed.
        computation_message_pending = false;
        framework::message_box(computation_error_text);
    });
}

// The first exception ends recompute_model, so the steps behind it are skipped and their parts
// keep what they held before. The caller is not told and may go on to update_plot. Exceptions not
// derived from std::exception pass through.
void TZENTO_98_main::update_data()
{
    try {
        recompute_model();
    } catch (const std::exception&) {
        report_computation_error();
    }
}

// The order follows the dependencies: formula parameters are compiled and send their values into
// the model first, then the materials are recalculated, then the spectra, then the distributions.
// A step moved forward would work with values of the previous pass. Nothing is caught here;
// update_data does that for its callers.
void TZENTO_98_main::recompute_model()
{
    fit_parameters->prepare_formulas();
    fit_parameters->compute_slaves();
    materials->update_all_df();
    spectra->update_data();
    distributions->update_data();
}

// Refreshes windows, captions and the view picture from results that already exist, without
// recalculating the model. Callers that changed model values run update_data first, as
// Update1Click does; otherwise the deviation and the rating shown are those of the last
// calculation.
void TZENTO_98_main::update_plot()
{
    // The player may have no display, hence the null test; the player itself is hidden in both
    // cases.
    if (platform::control* display = the_player->display()) display->hide();
    the_player->hide();
    materials->update_plot();
    materials->update_lists();
    layer_stacks->update_lists();
    fit_parameters->window().update_lists();
    master_parameters->window().update_lists();
    spectra->update_plot();
    deviation_string->set_caption(framework::real_to_string(fit_deviation(), 10, 7));
    compute_rating();
    view_update();
    framework::Treport_window& batch = batch_control->window();
    const platform::size screen = platform::screen_size();
    // The batch window fills the rest of the screen beside the main window. With a screen 1920
    // wide and a main window at left 100 and 1200 wide, it starts at 1300 and gets 620. When both
    // flags are set, the right side wins.
    if (sync_batch_right) {
        const int l = left() + width();
        batch.set_bounds(l, top(), screen.width - l, height());
        batch.show();
    } else if (sync_batch_bottom) {
        const int t = top() + height();
        batch.set_bounds(left(), t, width(), screen.height - t);
        batch.show();
    }
    set_active_control(nullptr);
}

float TZENTO_98_main::fit_deviation()
{
    return spectra->deviation();
}

bool TZENTO_98_main::deviation_compares_data()
{
    return spectra->item_count() > 0;
}

// The first threshold strictly above the deviation decides, so the thresholds must ascend for the
// later levels to be reachable. With 1, 2, 3, 4, 5 a deviation of 2 is not below the second
// threshold and gets the third description. At 5 or more, and for NaN, where each comparison is
// false, the text is empty.
std::string rating_for(float deviation, const std::array<float, 5>& thresholds,
                       const std::array<std::string, 5>& descriptions)
{
    for (std::size_t i = 0; i < thresholds.size(); ++i)
        if (deviation < thresholds[i]) return descriptions[i];
    return {};
}

void TZENTO_98_main::compute_rating()
{
    sample_label->set_caption(sample_id);
    // With nothing measured to compare, a deviation of 0 would rate as the best level: no rating then.
    rating_text = rating_shown && deviation_compares_data()
                      ? rating_for(fit_deviation(), rating_thresholds, rating_descriptions)
                      : std::string{};
    rating_label->set_caption(rating_text);
}

// The toolbar always takes its height from the picture, the status panel only while visible. A
// client height of 840 with a toolbar of 40 and a visible panel of 50 leaves 750 pixels, a scale
// of 0.075.
double TZENTO_98_main::picture_scale_y(int client_height) const
{
    int h = client_height - toolbar->height();
    if (status_panel->visible()) h -= status_panel->height();
    return h * 1e-4;
}

// The pages keep no scales, so they must receive them before draw. Without any page the method
// returns before clearing, and the old picture stays.
void TZENTO_98_main::view_update()
{
    if (views->page_count() == 0) return;
    Image1->clear_picture();
    Image1->stretch = true;
    view_scale_x = Image1->client_width() * 1e-4;
    view_scale_y = picture_scale_y(Image1->client_height());
    views->set_view_scales(view_scale_x, view_scale_y);
    views->draw(Image1->picture());
    Image1->invalidate();
}

// Draws the current page into another picture, using its full height because no toolbar or status
// panel covers it. The scales are global, so they are recomputed for Image1 at the end; without
// that, mouse positions in the main window would be converted with the other picture's size.
void TZENTO_98_main::external_view_update(platform::image& picture)
{
    if (views->page_count() == 0) return;
    picture.clear_picture();
    picture.stretch = true;
    view_scale_x = picture.client_width() * 1e-4;
    view_scale_y = picture.client_height() * 1e-4;
    views->set_view_scales(view_scale_x, view_scale_y);
    views->draw(picture.picture());
    picture.invalidate();
    // The mouse acts on the main window's picture again.
    view_scale_x = Image1->client_width() * 1e-4;
    view_scale_y = picture_scale_y(Image1->client_height());
    views->set_view_scales(view_scale_x, view_scale_y);
}

bool TZENTO_98_main::function_evaluation(const std::string& request, float& value)
{
    const std::string name = framework::function_name_part(request);
    const std::string argument = framework::function_argument_part(request);
    // The order matters for a name known to several lists: materials answer before layer stacks,
    // and these before spectra. The casts give the three pointers one common type, which the
    // braced list needs for its element type to be deduced.
    for (framework::Tgeneric_list* list : {static_cast<framework::Tgeneric_list*>(materials.get()),
                                           static_cast<framework::Tgeneric_list*>(layer_stacks.get()),
                                           static_cast<framework::Tgeneric_list*>(spectra.get())}) {
        const framework::evaluation_result r = list->evaluate_string(name, argument, value);
        // A list that knew the name ends the search, also when its answer failed.
        if (r.found) {
            if (r.failed) return false;
            value = r.value;
            return true;
        }
    }
    return false;
}

// The text must match exactly, including case; an unknown command is ignored without a message.
void TZENTO_98_main::execute_command(const std::string& text)
{
    // Items that are not windows are skipped by the cast.
    const auto each_spectrum = [this](bool show) {
        for (auto& item : spectra->items)
            if (auto* w = dynamic_cast<platform::form*>(item.get())) show ? w->show() : w->hide();
    };
    if (text == "show_spectra") each_spectrum(true);
    else if (text == "hide_spectra") each_spectrum(false);
    else if (text == "show_fit_parameters") fit_parameters->window().show();
    else if (text == "hide_fit_parameters") fit_parameters->window().hide();
}

// The checks run from left to right and stop at the first refusal, so the lists behind it are not
// asked.
bool TZENTO_98_main::delete_ok(const framework::list_object* object)
{
    // The distributions last: a distribution keeps the layer stack it computes from.
    return materials->delete_ok(object) && layer_stacks->delete_ok(object) && spectra->delete_ok(object) &&
           fit_parameters->window().delete_ok(object) && views->window().delete_ok(object) &&
           distributions->delete_ok(object);
}

void TZENTO_98_main::objects_deleted(std::span<const framework::list_object* const> objects)
{
    // Compares addresses only and never reads the deleted objects, whose memory may be gone
    // already. A null pointer counts as not deleted, so unset references stay unset.
    const auto gone = [&](const framework::list_object* o) {
        return o && std::find(objects.begin(), objects.end(), o) != objects.end();
    };
    // Layer rows fall back to the vacuum; the parts let go of what they bound.
    for (std::int32_t i = 0; i < layer_stacks->item_count(); ++i) {
        layers::Tlayer_controller* stack = layer_stacks->stack(static_cast<std::size_t>(i));
        for (auto& row : stack->items) {
            auto* layer = dynamic_cast<layers::simple_layer*>(row.get());
            if (!layer) continue;
            materials::TDielectric_function* vacuum = layers::last_vacuum(materials.get());
            if (gone(layer->df)) layer->df = vacuum;
            // An anisotropic layer has two more references besides the inherited df, so all three
            // are tested one by one.
            if (auto* a = dynamic_cast<layers::anisotropic_layer*>(layer)) {
                if (gone(a->df_xy())) a->set_df_xy(vacuum);
                if (gone(a->df_z())) a->set_df_z(vacuum);
            }
        }
    }
    fit_parameters->objects_deleted(objects);
    views->objects_deleted(objects);
}

// While a fit runs, neither the model nor the display is touched. Otherwise the data come first,
// since update_plot shows the deviation and rating calculated from them.
void TZENTO_98_main::Update1Click()
{
    if (framework::refused_while_fitting()) return;
    update_data();
    update_plot();
}

void TZENTO_98_main::update_fit_para_list()
{
    fit_parameters->get_values_from_sources();
}

void TZENTO_98_main::create_view_element(const std::string& type_name, framework::list_object* source, int x,
                                         int y)
{
    views->create_view_element(type_name, source, x, y);
}

void TZENTO_98_main::update_spectrometer_pointers()
{
    for (std::int32_t i = 0; i < spectra->item_count(); ++i)
        if (layers::TSpectrum_simulation* s = spectra->spectrum(i)) {
            // Numbers count from 1; 0 or less means no spectrometer. The pointer is cleared then,
            // so that no earlier binding survives a change of the number.
            if (s->spectrometer_number >= 1) s->bind_spectrometer(*spectrometers);
            else s->spectrometer = nullptr;
        }
}

std::string TZENTO_98_main::current_view_name() const
{
    return views->current_view();
}

// The sheet is read with a running row that only spectra marked for import advance. For an
// ordinary spectrum, an ellipsometry spectrum and another ordinary one, all marked, the first
// reads row 2, the second takes rows 3 and 4 unread, and the third reads row 5.
void TZENTO_98_main::smooth_data_like_batch_control()
{
    framework::Treport_window& book = batch_control->window();
    int r = 0;
    for (std::int32_t i = 0; i < spectra->item_count(); ++i) {
        layers::TSpectrum_simulation* s = spectra->spectrum(i);
        if (!s || !s->import_option) continue;
        // An ellipsometry spectrum (and its stack average) takes two rows of the sheet.
        if (dynamic_cast<const layers::TEllipsometry*>(s)) {
            r += 2;
            continue;
        }
        const int row = r + 2;
        // Each group of three columns (6 to 8, then 9 to 11 and so on) is one smoothing pass:
        // lower end, upper end, repetitions. The passes run in sheet order until the first cell of
        // a group is empty, and the spectrum keeps the settings of the last pass.
        for (int col = 6; !book.read_cell_text("Input options", row, col).empty(); col += 3) {
            s->smooth_min = static_cast<float>(book.read_cell_number("Input options", row, col));
            s->smooth_max = static_cast<float>(book.read_cell_number("Input options", row, col + 1));
            // Rounded and limited while still a double, because converting a value beyond the
            // int32 range is undefined: 2.6 becomes 3, and 5e12 becomes 1e9.
            const double repeat = std::round(book.read_cell_number("Input options", row, col + 2));
            s->smooth_repeat = static_cast<std::int32_t>(std::clamp(repeat, -1e9, 1e9));
            s->do_data_smoothing();
        }
        r += 1;
    }
    update_plot();
}

// Fit control: the fit family's part does the work.
// A fit moves the model's values: a running animation ends first and gives its value back.
void TZENTO_98_main::start()
{
    stop_parameter_animation(*this);
    fit_control->start();
}
void TZENTO_98_main::stop()
{
    fit_control->stop();
}
void TZENTO_98_main::global_start()
{
    stop_parameter_animation(*this);
    fit_control->global_start();
}
void TZENTO_98_main::global_stop()
{
    fit_control->global_stop();
}
void TZENTO_98_main::global_fit_finished()
{
    fit_control->global_fit_finished();
}
void TZENTO_98_main::load_fp_set()
{
    fit_control->load_fp_set();
}
// Goes through acquire_spectra, so the click and a direct call take the same path.
void TZENTO_98_main::AcquireClick()
{
    acquire_spectra();
}
void TZENTO_98_main::acquire_spectra()
{
    fit_control->acquire_spectra();
}
void TZENTO_98_main::grid_test()
{
    fit_control->grid_test();
}

} // namespace application

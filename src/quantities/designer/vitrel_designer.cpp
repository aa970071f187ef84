/*
 * Extends the main window with a list of integral quantities and hooks it into loading, saving,
 * recalculation, redraw, fitting and formulas. When a configuration is read or stored, the main
 * window's part comes first and the list follows, and both directions must keep that order. For
 * the fit deviation the list is asked first, and the spectra count only while no quantity is a fit
 * target. The list exists from the middle of the constructor until the destructor drops it, which
 * is why several methods test it for null.
 */
#include "quantities/designer/vitrel_designer.h"

#include <cctype>
#include <exception>

#include "application/sliders/about_box.h"
#include "framework/objects/stream_version.h"
#include "framework/text/number_text.h"
#include "framework/text/request_text.h"
#include "framework/text/user_messages.h"
#include "layers/spectra/spectra_list.h"
#include "platform/files.h"
#include "platform/programs.h"
#include "quantities/base/integral_quantity.h"
#include "quantities/designer/designer_views.h"
#include "quantities/list/int_quant_list.h"

namespace quantities {

namespace {

platform::menu_item& named_item(platform::menu_item& parent, const char* name, const char* caption)
{
    platform::menu_item& item = parent.add(caption);
    item.name = name;
    return item;
}

} // namespace

bool is_designer_file_name(const std::string& name)
{
    return platform::has_file_ext(name, ".vtl");
}

// The base receives *this before it is built, which works because with_designer_views only
// captures the reference. deferred_start leaves the start handling to run_start() below, once the
// list exists.
TVitrel_designer::TVitrel_designer(const application::main_window_parts_registry& parts,
                                   application::start_options options)
    : TZENTO_98_main(with_designer_views(parts, *this), std::move(options), deferred_start{})
{
    set_caption(designer_caption);
    OpenDialog1.default_ext = "vtl";
    OpenDialog1.file_name = "*.vtl";
    OpenDialog1.filter = designer_open_filter;
    SaveDialog1.default_ext = "vtl";
    SaveDialog1.file_name = "*.vtl";
    SaveDialog1.filter = designer_save_filter;
    build_commands();

    // The list exists before any configuration is read: the start files and the command line that the
    // main window's start handling loads already reach it.
    previous_windows_ = window_maker();
    set_window_maker(&windows_);
    int_quant_list = std::make_unique<Tint_quant_list>(this);
    int_quant_list->set_spectra_list(spectra.get());

    run_start();
    run_designer_start();
    rating_shown = 1;
    if (options_menu.rating_show) options_menu.rating_show->checked = true;
}

TVitrel_designer::~TVitrel_designer()
{
    // A running fit calls this window's recalculation: it ends before the list goes.
    fit_control->stop_if_running();
    // windows_ is declared after the list and would be destroyed before it; the explicit reset
    // lets the quantities go while their window maker is still alive and installed.
    int_quant_list.reset();
    set_window_maker(previous_windows_);
}

void TVitrel_designer::build_commands()
{
    platform::menu_item& bar = menu();
    platform::menu_item* objects = bar.find_name("Objects1");
    // Without an "Objects1" menu the command goes straight onto the menu bar, with no separator.
    platform::menu_item& list_parent = objects ? *objects : bar;
    if (objects) objects->add_separator();
    Integralquantities1 = &named_item(list_parent, "Integralquantities1", "Integral quantities");
    Integralquantities1->on_click = [this] { show_int_quant_list(); };

    int_quant_button = &toolbar->add<platform::tool_button>("int_quant_button");
    int_quant_button->set_caption("Integral quantities");
    int_quant_button->on_click = [this] { show_int_quant_list(); };
    int_quant_button->hide();

    // An existing help menu is emptied and reused; otherwise one captioned "?" is added to the
    // bar.
    platform::menu_item* help = bar.find_name("Helpmenu1");
    if (help)
        help->clear();
    else
        help = &named_item(bar, "Helpmenu1", "?");
    Vitrelhelp1 = &named_item(*help, "Vitrelhelp1", "Vitrel help");
    Vitrelhelp1->on_click = [this] { open_help("vtl.hlp"); };
    Zentohelp1 = &named_item(*help, "Zentohelp1", "ZENTO help");
    Zentohelp1->on_click = [this] { open_help("zento2.hlp"); };
    Graphicshelp2 = &named_item(*help, "Graphicshelp2", "Graphics help");
    Graphicshelp2->on_click = [this] { open_help("graphics.hlp"); };
    help->add_separator();
    About1 = &named_item(*help, "About1", "&About ...");
    About1->on_click = [this] { About1Click(); };
    bar.changed();

    // The guide buttons speak of the design of a coating.
    const char* const guides[] = {"Optical constants", "Layer stack", "Computed spectra",
                                  "Parameters to be optimized", "Start optimization ..."};
    for (std::size_t i = 0; i < guide_buttons.size(); ++i)
        if (guide_buttons[i]) guide_buttons[i]->set_caption(guides[i]);
}

void TVitrel_designer::run_designer_start()
{
    const std::vector<std::string>& args = start_arguments();
    if (args.empty()) {
        const std::string start_file = program_folder() + "start.vtl";
        if (platform::file_exists(start_file)) load_old_configuration(start_file);
        return;
    }
    // COM passes -Embedding when it starts a program as an automation server; no file is loaded
    // then.
    if (args.front() == "-Embedding") return;
    std::string file_name = args.front();
    // A path with blanks arrives as several arguments: "my" and "house.vtl" become "my house.vtl"
    // again, so the command line names one file only.
    for (std::size_t i = 1; i < args.size(); ++i)
        file_name += " " + args[i];
    // A missing file was reported by the main window's start handling already.
    if (platform::file_exists(file_name) && is_designer_file_name(file_name))
        load_old_configuration(file_name);
}

bool TVitrel_designer::load_configuration()
{
    if (!open_configuration()) return false;
    set_caption("VITREL " + OpenDialog1.file_name);
    return true;
}

void TVitrel_designer::save_configuration()
{
    if (write_configuration()) set_caption("VITREL " + SaveDialog1.file_name);
}

void TVitrel_designer::read_configuration_record(platform::config_stream& stream)
{
    TZENTO_98_main::read_configuration_record(stream);
    // Cleared for every file type, so that a configuration without a quantity record does not keep
    // the previous quantities.
    int_quant_list->clear();
    const bool vtl = is_designer_file_name(OpenDialog1.file_name);
    // The copy taken before a load always holds the list, whatever file is being loaded.
    if (reading_snapshot() || vtl || platform::has_file_ext(OpenDialog1.file_name, ".vto"))
        int_quant_list->load_config(stream);
    // Slider blocks follow the list only in vtl files below version 1.8: a 1.7 file has them read,
    // a 1.8 file or a snapshot does not.
    if (!reading_snapshot() && vtl && framework::version_below(framework::read_version, 1.8L))
        read_slider_blocks(stream, true, true);
    // Comes last, because the views must be bound to the quantities just loaded and not to those
    // cleared above.
    update_int_quant_pointers();
}

void TVitrel_designer::update_int_quant_pointers()
{
    // Does nothing when views is null or holds another type, since the cast then gives null.
    if (auto* pages = dynamic_cast<views::Tviews_list*>(views.get())) pages->update_int_quant_pointers();
}

void TVitrel_designer::store_config(platform::config_stream& stream)
{
    // Same order as in read_configuration_record; swapping the two records here alone would make
    // stored files unreadable.
    TZENTO_98_main::store_config(stream);
    int_quant_list->store_config(stream);
}

// When recompute_model() throws, compute_all() is skipped, so no quantity is derived from a
// half-finished model.
void TVitrel_designer::update_data()
{
    // One protected block for the model and the quantities: a failure is reported once.
    try {
        recompute_model();
        if (int_quant_list) int_quant_list->compute_all();
    } catch (const std::exception&) {
        application::report_computation_error();
    }
}

void TVitrel_designer::update_plot()
{
    TZENTO_98_main::update_plot();
    if (int_quant_list) int_quant_list->update_plot();
}

bool TVitrel_designer::deviation_compares_data()
{
    return (int_quant_list && int_quant_list->fit_target()) || TZENTO_98_main::deviation_compares_data();
}

// A fit target among the quantities replaces the spectra's deviation, it is not added to it.
// Without a list the result is 0.
float TVitrel_designer::fit_deviation()
{
    if (!int_quant_list) return 0.0f;
    if (int_quant_list->fit_target()) return int_quant_list->fit_deviation();
    return TZENTO_98_main::fit_deviation();
}

bool TVitrel_designer::function_evaluation(const std::string& request, float& value)
{
    // The main window's names win: the quantities are searched only when the base does not answer
    // the request.
    if (TZENTO_98_main::function_evaluation(request, value)) return true;
    if (!int_quant_list) return false;
    return int_quant_list->evaluate_string(framework::function_name_part(request),
                                           framework::function_argument_part(request), value);
}

void TVitrel_designer::New1Click()
{
    const std::string file = program_folder() + "new.vtl";
    if (platform::file_exists(file)) load_old_configuration(file);
}

std::vector<std::string> TVitrel_designer::about_lines() const
{
    return {"VITREL 2.3", "Object generation " + framework::real_to_string(framework::program_version, 0, 4)};
}

void TVitrel_designer::About1Click()
{
    application::show_about_box(about_lines());
}

void TVitrel_designer::open_help(const std::string& file)
{
    help_file = program_folder() + file;
    const platform::start_result opened = platform::open_file_in(program_folder(), file);
    if (!opened) framework::message_box(opened.message);
}

void TVitrel_designer::show_int_quant_list()
{
    int_quant_list->show();
}

std::int32_t TVitrel_designer::quantity_count() const
{
    // Reports no quantities before the list is created and after it is dropped, in step with the
    // null from quantity_at().
    return int_quant_list ? int_quant_list->quantity_count() : 0;
}

views::view_quantity* TVitrel_designer::quantity_at(std::int32_t index) const
{
    return int_quant_list ? int_quant_list->quantity_at(index) : nullptr;
}

} // namespace quantities

/*
 * Builds the application's main window, connects its lists with each other, and handles start,
 * recent files, closing, resizing and the database root. Construction goes from the workbooks over
 * the picture area and the lists to the fit parts, then lets the commands fill in menu items and
 * hooks, and only then shows state in those menus. The start handling follows as a separate step,
 * because loading a file needs the finished window. Lists refer to one another by raw pointers
 * into members this window owns, so the order of creation and of destruction matters. Two
 * framework globals point at this window and its workbook while it lives.
 */
#include "application/main_window/zento_98_main.h"

#include <algorithm>
#include <cctype>

#include "application/main_window/main_window_standins.h"
#include "framework/complex_field/complex_field_registration.h"
#include "framework/objects/database_root.h"
#include "framework/objects/list_item_factory.h"
#include "framework/spectrum/spectrum_fields.h"
#include "framework/text/user_messages.h"
#include "framework/xy_table/generic_xy_field.h"
#include "layers/distributions/distribution_list.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/list/df_list.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/registry.h"

namespace application {

namespace {

/// The spectrum fields, complex fields and x-y tables that lists create from the base factory.
void register_base_list_families()
{
    // The static makes the registration run once per process, so a second main window does not add
    // the same types to the shared base factory again.
    static const bool done = [] {
        framework::list_item_factory& base = framework::base_list_factory();
        framework::register_spectrum_fields(base);
        framework::register_complex_fields(base);
        framework::register_xy_table(base);
        return true;
    }();
    (void)done;
}

// Counts from 0, unlike the menu entries: OldFilename0 holds what the menu shows as entry 1.
std::string recent_value_name(int index)
{
    return "OldFilename" + std::to_string(index);
}

} // namespace

bool is_configuration_file_name(const std::string& name)
{
    return platform::has_file_ext(name, ".z98") || platform::has_file_ext(name, ".zn2");
}

// Virtual calls made from run_start here reach this class's versions, since a subclass is not
// constructed yet. A subclass therefore uses the deferred constructor and calls run_start itself.
TZENTO_98_main::TZENTO_98_main(const main_window_parts_registry& given, start_options options)
    : TZENTO_98_main(given, std::move(options), deferred_start{})
{
    run_start();
}

TZENTO_98_main::TZENTO_98_main(const main_window_parts_registry& given, start_options options, deferred_start)
    : options_(std::move(options))
{
    if (options_.program_folder.empty()) options_.program_folder = platform::program_folder();
    // File names are appended directly to the folder, so "C:/zento" must become "C:/zento/" before
    // "start.zn2" is added. A folder that is still empty stays empty and gives relative names.
    if (!options_.program_folder.empty() && options_.program_folder.back() != '/')
        options_.program_folder += '/';
    register_base_list_families();
    const main_window_parts_registry parts = with_standins(given);

    // The workbooks first: the objects created below report into the global one.
    workbook = std::make_unique<framework::Treport_window>(this);
    workbook->set_caption("Workbook");
    framework::report_window = workbook.get();
    second_workbook = std::make_unique<framework::Treport_window>(this);
    batch_control = parts.batch_control(*this);
    the_player = platform::current_host().create_media_player();
    batch_control->window().set_caption("ZENTO batch fit control");

    set_caption("ZENTO");
    name = "ZENTO_98_main";
    OpenDialog1.title = "Load configuration from";
    OpenDialog1.filter = "ZENTO (version 2) configuration|*.zn2|ZENTO_98 configuration|*.z98|All files|*.*";
    OpenDialog1.default_ext = "zn2";
    SaveDialog1.title = "Save configuration to";
    SaveDialog1.filter =
        "ZENTO 2.3 configuration|*.zn2|ZENTO 2.2 configuration|*.zn2|ZENTO 2.0 configuration|*.zn2";
    SaveDialog1.default_ext = "zn2";
    SaveDialog1.overwrite_prompt = true;
    framework::set_main_window(this);
    build_picture_area();

    materials = std::make_unique<materials::Tdf_list>(this);
    materials->set_caption("Materials");
    layer_stacks = std::make_unique<layers::Tlayer_stack_list>(this);
    layer_stacks->set_caption("Layer stacks");
    // The lists are linked by plain pointers without ownership, so each target has to exist before
    // its address is handed over.
    layer_stacks->df_list = materials.get();
    layer_stacks->new_layer_stack();
    spectra = std::make_unique<layers::Tspectra_list>(this);
    spectra->set_caption(layers::spectra_list_caption);
    spectra->stack_list = layer_stacks.get();
    spectra->second_workbook = second_workbook.get();
    master_parameters = parts.master_parameters(*this);
    master_parameters->window().set_caption("Master parameters");
    views = parts.views(*this);
    views->window().set_caption("Views");
    fp_sets = parts.fp_sets(*this);
    fp_sets->window().set_caption("Fit parameter sets");
    distributions = std::make_unique<layers::TDistribution_list>(this);
    distributions->set_caption(layers::distribution_list_caption);
    distributions->workbook = second_workbook.get();
    spectrometers = parts.spectrometers(*this);
    spectrometers->window().set_caption("Spectrometers");
    spectra->spectrometers = spectrometers.get();
    functions = parts.functions(*this);
    functions->window().set_caption("Functions");
    distributions->stack_list = layer_stacks.get();
    // The first simulated spectrum comes only after the spectra list has its layer stacks,
    // workbook and spectrometers.
    spectra->new_item(layers::spectrum_simulation_type);
    fit_parameters = parts.fit_parameters(*this);
    fit_parameters->window().set_caption("Fit parameters");

    best_deviation = -1.0f;
    fit_tolerance = 1e-5f;
    fit_time_limit = 0.0f;
    target_deviation = 0.0f;
    import_format = 1;
    sequence_running = 0;
    clock = parts.clock(*this);
    fit_control = parts.fit_control(*this);
    password = parts.password(*this);
    // The tick uses fit_control without a null test, so the handler is attached after that part
    // exists.
    fp_set_timer.on_timer = [this] { fit_control->fp_set_timer_tick(); };
    help_file = options_.program_folder + framework::program_help_file;

    // The commands come after the lists and before the menu updates: they supply the recent
    // entries, the option items and set_menu_attached, which the steps below fill or call.
    if (parts.commands) parts.commands(*this);
    recent_count = 6;
    checkregistry();
    Update_Menus();
    for (platform::menu_item* item : recent_items)
        if (item) item->visible = true;

    // Two calls give two independent parameters, so binding one for a variation leaves the
    // animation's alone.
    variation_parameter = parts.free_fit_parameters(*this);
    animation_parameter = parts.free_fit_parameters(*this);
    // An empty path makes update_database_path choose the default folder, unless the start
    // handling sets another one first.
    database_path.clear();
    presentation_folder.clear();
    automation_locked = 0;
    if (set_menu_attached) set_menu_attached(true);
    show_option_checks();
}

// The database root is settled after the start file or command line, so that a database_path set
// by then is the one examined. The drag flags are reset last, whatever loading did to them.
void TZENTO_98_main::run_start()
{
    read_material_properties();
    run_command_line();
    update_database_path();
    move_active = resize_active = click_active = 0;
    views->select_first_field();
    button_action.clear();
}

TZENTO_98_main::~TZENTO_98_main()
{
    // Both timers stop first, so that no tick reaches a part that is already being destroyed.
    fp_set_timer.set_enabled(false);
    animation_timer.set_enabled(false);
    // The parts go before the lists they refer to (members die in reverse order); the globals first.
    if (framework::main_window() == this) framework::set_main_window(nullptr);
    // Cleared only while it still points to this workbook; a window created later keeps its own.
    if (framework::report_window == workbook.get()) framework::report_window = nullptr;
}

void TZENTO_98_main::build_picture_area()
{
    // The picture lies under the toolbar and the status panel and covers the whole client area.
    Image1 = &add<platform::image>("Image1");
    send_to_back(*Image1);
    Image1->stretch = true;
    // The status panel owns each label; the returned pointer only refers to it.
    const auto status_label = [this](const char* id, std::string caption, int left, int width) {
        auto& l = status_panel->add<platform::label>(id);
        l.set_caption(std::move(caption));
        l.set_bounds(left, 3, width, 16);
        return &l;
    };
    // The labels are placed by hand in one row: this one ends at 4 + 50 = 54 and the next starts
    // at 56. Widening one means moving those to its right.
    deviation_label = status_label("deviation_label", "Deviation:", 4, 50);
    deviation_string = status_label("deviation_string", "---", 56, 80);
    rating_label = status_label("rating_label", "No rating yet", 140, 90);
    sample_label = status_label("sample_label", "No sample ID", 234, 120);
    view_object_name = status_label("view_object_name", "---", 360, 100);
    cursor_position = status_label("cursor_position", {}, 464, 120);
    fit_label = &toolbar->add<platform::label>("fit_label");
    fit_label->set_bounds(220, 6, 200, 16);
    hint_label->set_bounds(588, 3, 200, 16);
    set_bounds(left(), top(), 800, 600);
    // The client area is the picture, which keeps the page and shows it in every paint: a paint draws
    // nothing anew. The page is drawn on request (update_plot) and for a new size (Onresize).
    on_paint = nullptr;
    // Attached after set_bounds, because Onresize redraws the plot and the lists and views are
    // created only after this function returns.
    on_resize = [this] { Onresize(); };
    lay_out_picture_area();
    on_close_query = [this](bool& can_close) { can_close = FormCloseQuery(); };
    on_close = [this](platform::close_action&) { FormClose(); };
}

// Without arguments a start.zn2 beside the program is loaded, and its absence is no error.
// Otherwise the arguments name a single file.
void TZENTO_98_main::run_command_line()
{
    const std::vector<std::string>& args = options_.arguments;
    if (args.empty()) {
        const std::string start_file = options_.program_folder + "start.zn2";
        if (platform::file_exists(start_file)) load_old_configuration(start_file);
        return;
    }
    // COM passes this switch when it starts a program as an automation server. It counts only as
    // the first argument, and no file is loaded then.
    if (args.front() == "-Embedding") {
        start_hidden_ = true;
        hide();
        return;
    }
    // A path with blanks given without quotes arrives in pieces and is joined again: "C:/my" and
    // "fit.zn2" become "C:/my fit.zn2".
    std::string file_name = args.front();
    for (std::size_t i = 1; i < args.size(); ++i)
        file_name += " " + args[i];
    if (!platform::file_exists(file_name)) {
        framework::message_box(missing_file_text);
        return;
    }
    // An existing file with another extension is ignored without a message.
    if (is_configuration_file_name(file_name)) load_old_configuration(file_name);
}

// Leaves recent_files with recent_file_slots entries either way: read from the existing key, or
// "----" placeholders that are also written under a newly created key.
void TZENTO_98_main::checkregistry()
{
    const std::string_view key = platform::program_registry_key;
    recent_files.clear();
    if (platform::registry_key_exists(key)) {
        for (int i = 0; i < recent_file_slots; ++i)
            recent_files.push_back(platform::registry_read_string(key, recent_value_name(i)));
        return;
    }
    platform::registry_create_key(key);
    recent_files.assign(recent_file_slots, "----");
    write_recent_files();
}

void TZENTO_98_main::write_recent_files()
{
    // The registry always gets exactly 20 values. A shorter list is padded with empty strings; of
    // a list grown to 21 by a save, the last name is not written.
    for (int i = 0; i < recent_file_slots; ++i)
        platform::registry_write_string(platform::program_registry_key, recent_value_name(i),
                                        i < static_cast<int>(recent_files.size()) ? recent_files[i]
                                                                                  : std::string{});
}

void TZENTO_98_main::Update_Menus()
{
    // Limited by both the wanted count and the array of menu entries, so a larger recent_count
    // cannot index past its end.
    const int n = std::min<int>(recent_count, static_cast<int>(recent_items.size()));
    for (int i = 0; i < n; ++i)
        if (recent_items[i]) recent_items[i]->caption = recent_caption(i + 1);
}

// With "a.zn2" first in the list, entry 1 gives "&1 a.zn2", where the ampersand makes the digit
// the menu's access key. An entry outside the list keeps its number with no name.
std::string TZENTO_98_main::recent_caption(int entry) const
{
    std::string caption = "&";
    caption += std::to_string(entry);
    caption += ' ';
    if (entry >= 1 && entry <= static_cast<int>(recent_files.size())) caption += recent_files[entry - 1];
    return caption;
}

// The result is dropped, so callers continue the same way after a failed load.
void TZENTO_98_main::load_old_configuration(const std::string& file_name)
{
    (void)open_file(file_name);
}

void TZENTO_98_main::SaveAs1Click()
{
    store_workbook = 1;
    store_batch_control = 1;
    if (!SaveDialog1.execute()) return;
    OpenDialog1.file_name = SaveDialog1.file_name;
    save_configuration();
    // The new name becomes entry 1 and the others move down by one, so the registry and the
    // captions are both rewritten.
    recent_files.insert(recent_files.begin(), SaveDialog1.file_name);
    write_recent_files();
    Update_Menus();
}

void TZENTO_98_main::New1Click()
{
    const std::string file = options_.program_folder + "new.zn2";
    if (platform::file_exists(file)) load_old_configuration(file);
}

bool TZENTO_98_main::FormCloseQuery()
{
    // rfind with position 0 tests only the start of the caption. Under such an owner the window is
    // hidden and stays alive, without a question and without stopping a fit.
    if (const platform::form* up = owner(); up && up->caption().rfind("Helixorium", 0) == 0) {
        hide();
        return false;
    }
    if (platform::message_box(close_question, "", platform::message_buttons::yes_no,
                              platform::message_kind::confirmation) != platform::message_answer::yes)
        return false;
    // A running fit is stopped only once the user has agreed; answering no leaves it undisturbed.
    fit_control->stop_if_running();
    return true;
}

void TZENTO_98_main::FormClose()
{
    write_material_properties();
    // Video views play into the_player, so the views are cleared before it is hidden and loses its
    // display.
    views->window().clear();
    the_player->hide();
    the_player->set_display(nullptr);
    Tgeneric_zento_object::FormClose();
}

void TZENTO_98_main::Onresize()
{
    lay_out_picture_area();
    update_plot();
}

void TZENTO_98_main::lay_out_picture_area()
{
    Image1->set_bounds(0, 0, client_width(), client_height());
    // Empty until the commands set it, which is the case during the first layout from
    // build_picture_area.
    if (arrange_toolbar) arrange_toolbar();
}

void TZENTO_98_main::show_option_checks()
{
    const auto check = [](platform::menu_item* item, bool on) {
        if (item) item->checked = on;
    };
    check(options_menu.rating_show, rating_shown != 0);
    // The panel's own visibility is the state here; the other checks read option fields.
    check(options_menu.statusbar, status_panel->visible());
    check(options_menu.menu_visible_at_start, menu_visible_at_start != 0);
    check(options_menu.show_sliders, show_sliders_after_loading != 0);
    check(options_menu.show_spectra, show_spectra_after_loading != 0);
    check(options_menu.save_acquired, save_acquired_spectra != 0);
    check(options_menu.start_fit_after_acquire, start_fit_after_acquire != 0);
    check(options_menu.sync_batch_right, sync_batch_right != 0);
    check(options_menu.sync_batch_bottom, sync_batch_bottom != 0);
    check(options_menu.batch_on_top, batch_on_top != 0);
}

std::string TZENTO_98_main::default_database_path() const
{
    return options_.program_folder + "database";
}

bool TZENTO_98_main::database_structure_ok() const
{
    // The names bring their own slash because the path ends without one: "C:/zento/database" gives
    // "C:/zento/database/materials". An empty path would look in the file system's root, so
    // update_database_path fills in the default first.
    for (const char* sub : {"/materials", "/coatings", "/substrates"})
        if (!platform::directory_exists(database_path + sub)) return false;
    return true;
}

void TZENTO_98_main::update_database_path()
{
    if (database_path.empty()) database_path = default_database_path();
    // An incomplete folder leaves the path empty for this call, with no second try at the default;
    // the next call starts from the default again.
    if (!database_structure_ok()) database_path.clear();
    // The root is set before the materials and layer stacks are told to update, since they re-read
    // it.
    framework::set_database_root(database_path);
    if (materials->df_database) materials->df_database->update_database_path();
    layer_stacks->update_database_path();
}

} // namespace application

// The main window's configuration: the record of everything it owns with the version tests of each
// row, the choice of the written version, and a load that either completes or leaves the open
// configuration exactly as it was.
#include <cctype>
#include <exception>
#include <memory>

#include "application/configuration/password_slot.h"
#include "application/main_window/zento_98_main.h"
#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "framework/text/stream_strings.h"
#include "framework/text/user_messages.h"
#include "layers/distributions/distribution_list.h"
#include "layers/spectra/spectra_list.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/list/df_list.h"
#include "platform/errors.h"
#include "platform/desktop.h"
#include "platform/files.h"

namespace application {

using framework::read_version;
using framework::version_above;
using framework::version_at_least;
using framework::version_below;
using framework::write_version;

namespace {

std::string upper_ascii(std::string text)
{
    // The detour through unsigned char is needed because std::toupper is undefined for negative
    // char values.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool is_z98_name(const std::string& name)
{
    return platform::has_file_ext(name, ".z98");
}

void hide_list(framework::Tgeneric_list& list)
{
    list.hide();
}

} // namespace

// The extension wins over the dialog's filter: a .z98 name gives 1.0 even with filter 2 selected.
// Any filter index other than 2 or 3 means the current program version.
float configuration_version_for(const std::string& file_name, int filter_index)
{
    if (is_z98_name(file_name)) return 1.0f;
    switch (filter_index) {
    case 2: return 2.20001f;
    case 3: return 2.0001f;
    default: return framework::program_version;
    }
}

// The order of writes is the file format. Each version test and field here has its counterpart in
// read_configuration_record, so a change on one side needs the same change on the other. Version
// 1.0 yields only the base record, materials, first stack, spectra, fit parameters and section
// end; 2.0001 also stops at the section end, but with the blocks between.
void TZENTO_98_main::store_config(platform::config_stream& stream)
{
    const float v = write_version;
    Tgeneric_zento_object::store_config(stream);
    materials->store_config(stream);
    // Versions from 1.5 up to 1.63 carry the first stack twice, here on its own and again inside
    // the stack list below.
    if (version_below(v, 1.63L)) {
        layers::Tlayer_controller* first = layer_stacks->stack(0);
        if (!first) throw platform::stream_error("Error exporting old file: No default layer stack found");
        first->store_config(stream);
    }
    if (version_at_least(v, 1.5L)) {
        master_parameters->window().store_config(stream);
        views->window().store_config(stream);
        layer_stacks->store_config(stream);
    }
    spectra->store_config(stream);
    fit_parameters->window().store_config(stream);
    // An old layout without sets: the sets are not written and stay in memory.
    if (version_above(v, 1.6399L)) {
        fp_sets->window().store_config(stream);
        stream.write_int32(fp_set_timer.interval());
    }
    if (version_above(v, 1.68L)) {
        write_password_slot(stream, edit_password);
        for (std::uint8_t b : {show_method_button, show_acquire_button, show_import_button, show_start_button,
                               show_export_button, show_workbook_button, show_view_button})
            stream.write_byte(b);
    }
    // This byte exists only above 1.69 but belongs between the seven button flags and the menu
    // flag, which is why the block for versions above 1.68 is split in two.
    if (version_above(v, 1.69L)) stream.write_byte(show_autoscale_button);
    if (version_above(v, 1.68L)) {
        // The check mark, where the menu item exists, is the current state, so it is copied to the
        // field before writing.
        if (options_menu.menu_visible_at_start)
            menu_visible_at_start = options_menu.menu_visible_at_start->checked ? 1 : 0;
        stream.write_byte(menu_visible_at_start);
    }
    if (version_above(v, 1.9L)) {
        stream.write_byte(show_sliders_after_loading);
        stream.write_byte(show_spectra_after_loading);
    }
    if (version_above(v, 1.8L)) {
        // The number of parameters is not written here; the reader relies on the fit parameters it
        // loaded earlier. Each parameter takes one integer, followed by two coordinates only if
        // its slider is shown: three parameters with just the second shown at 40, 60 give 0, 1,
        // 40, 60, 0.
        for (std::int32_t i = 0; i < fit_parameters->parameter_count(); ++i) {
            const bool shown = fit_parameters->slider_shown(i);
            stream.write_int32(shown ? 1 : 0);
            if (shown) {
                const platform::point p = fit_parameters->slider_position(i);
                stream.write_int32(p.x);
                stream.write_int32(p.y);
            }
        }
        distributions->store_config(stream);
    }
    framework::write_section_end(stream);
    if (version_at_least(v, 2.1L)) {
        stream.write_float32(variation_min);
        stream.write_float32(variation_max);
        stream.write_int32(variation_no_points);
    }
    if (version_at_least(v, 2.101L)) variation_parameter->store(stream);
    if (version_at_least(v, 2.1L)) {
        // The reader consumes this integer and discards it, but it must stay to keep the following
        // fields in position.
        stream.write_int32(0);
        stream.write_int32(fluctuation_repetitions);
        for (float t : rating_thresholds)
            stream.write_float32(t);
        for (const std::string& d : rating_descriptions)
            framework::write_long_string(d, stream);
        stream.write_byte(rating_shown);
        framework::write_long_string(sample_id, stream);
        framework::write_long_string(rating_text, stream);
        framework::write_long_string(user_name_text, stream);
        // Visibility travels as the sign of a float: the reader shows the panel for any value of 0
        // or more.
        stream.write_float32(status_panel->visible() ? 0.0f : -1.0f);
        for (std::int32_t r : reserved_values)
            stream.write_int32(r);
        stream.write_byte(store_workbook);
        // The flag byte written just before tells the reader whether a workbook record follows;
        // batch control works the same way.
        if (store_workbook == 1) workbook->store_config(stream);
        stream.write_byte(store_batch_control);
        if (store_batch_control == 1) batch_control->window().store_config(stream);
    }
    // A path equal to the default, ignoring case, is stored as an empty string, so the file does
    // not pin this machine's default folder.
    if (version_at_least(v, 2.11L))
        framework::write_long_string(
            upper_ascii(database_path) == upper_ascii(default_database_path()) ? std::string{} : database_path, stream);
    if (version_at_least(v, 2.18L)) {
        stream.write_int32(animation_timer.interval());
        stream.write_float32(animation_min);
        stream.write_float32(animation_max);
        stream.write_int32(animation_no_points);
        animation_parameter->store(stream);
        spectrometers->window().store_config(stream);
    }
    if (version_at_least(v, 2.2L)) stream.write_byte(save_acquired_spectra);
    show_option_checks();
    if (version_at_least(v, 2.21L)) functions->window().store_config(stream);
    if (version_at_least(v, 2.31L)) {
        stream.write_byte(sync_batch_right);
        stream.write_byte(sync_batch_bottom);
        stream.write_byte(batch_on_top);
    }
}

// Loads straight into the live objects and may throw halfway, leaving a mixture of old and new.
// Callers that need all or nothing must take a snapshot first, as read_configuration_file does.
// read_version has to be set before the call because it selects the fields to expect.
void TZENTO_98_main::read_configuration_record(platform::config_stream& stream)
{
    const float v = read_version;
    views->window().clear();
    views->window().hide();
    distributions->clear();
    distributions->hide();
    hide_list(*materials);
    hide_list(*layer_stacks);
    hide_list(*spectra);
    hide_list(fit_parameters->window());

    Tgeneric_zento_object::load_config(stream);
    materials->load_config(stream);
    layer_stacks->clear();
    layer_stacks->hide();
    // The separately stored stack of an old file is held here until the stack list has been read,
    // since only then is it known whether it is needed.
    std::unique_ptr<layers::Tlayer_controller> old_first;
    if (version_below(v, 1.63L)) {
        old_first = std::make_unique<layers::Tlayer_controller>(layer_stacks.get());
        old_first->set_caption("Standard");
        old_first->df_list = materials.get();
        old_first->stack_list = layer_stacks.get();
        old_first->load_config(stream);
    }
    if (version_at_least(v, 1.5L)) {
        master_parameters->window().load_config(stream);
        views->window().load_config(stream);
        layer_stacks->load_config(stream);
    }
    // The old stack joins the list only if the list came out empty, as with a 1.0 file. A 1.55
    // file with stacks in its list keeps those, and the separate copy is destroyed by the reset
    // below.
    if (old_first && layer_stacks->items.empty()) {
        layer_stacks->items.push_back(std::move(old_first));
        if (layer_stacks->grid->row_count() < 2) layer_stacks->grid->set_row_count(2);
    }
    old_first.reset();
    layer_stacks->update_after_loading();
    spectra->load_config(stream);
    fit_parameters->window().load_config(stream);
    if (version_above(v, 1.6399L)) {
        fp_sets->window().load_config(stream);
        fp_set_timer.set_interval(stream.read_int32());
    }
    if (version_above(v, 1.68L)) {
        edit_password = read_password_slot(stream, *password);
        for (std::uint8_t* b : {&show_method_button, &show_acquire_button, &show_import_button, &show_start_button,
                                &show_export_button, &show_workbook_button, &show_view_button})
            *b = stream.read_byte();
        if (version_above(v, 1.69L)) show_autoscale_button = stream.read_byte();
        menu_visible_at_start = stream.read_byte();
        if (set_menu_attached) set_menu_attached(menu_visible_at_start == 1);
    } else {
        // Files without this block get fixed defaults, the same as those of toolbar_options:
        // everything on except acquire. Otherwise the previous configuration's buttons would
        // linger.
        edit_password.clear();
        show_method_button = show_import_button = show_start_button = show_export_button = 1;
        show_workbook_button = show_view_button = show_autoscale_button = show_menu_button = 1;
        show_acquire_button = 0;
    }
    if (version_above(v, 1.9L)) {
        show_sliders_after_loading = stream.read_byte();
        show_spectra_after_loading = stream.read_byte();
    }
    if (version_above(v, 1.8L)) {
        // Needs the fit parameters loaded above for its loop count, and the two flags just read to
        // decide what becomes visible.
        read_slider_blocks(stream, show_spectra_after_loading != 0, show_sliders_after_loading != 0);
        distributions->load_config(stream);
    }
    framework::read_section_end(stream);
    if (version_at_least(v, 2.1L)) {
        variation_min = stream.read_float32();
        variation_max = stream.read_float32();
        variation_no_points = stream.read_int32();
        if (version_at_least(v, 2.101L)) variation_parameter->load(stream);
        else variation_parameter->unbind();
        (void)stream.read_int32();
        fluctuation_repetitions = stream.read_int32();
        for (float& t : rating_thresholds)
            t = stream.read_float32();
        for (std::string& d : rating_descriptions)
            d = framework::read_long_string(stream);
        rating_shown = stream.read_byte();
        sample_id = framework::read_long_string(stream);
        rating_text = framework::read_long_string(stream);
        user_name_text = framework::read_long_string(stream);
        status_panel->set_visible(stream.read_float32() >= 0.0f);
        for (std::int32_t& r : reserved_values)
            r = stream.read_int32();
        store_workbook = stream.read_byte();
        if (store_workbook == 1) workbook->load_config(stream);
        store_batch_control = stream.read_byte();
        if (store_batch_control == 1) batch_control->window().load_config(stream);
    }
    database_path = version_at_least(v, 2.11L) ? framework::read_long_string(stream) : std::string{};
    // Unbinding comes before the version test so that a file below 2.18 does not leave the
    // animation tied to a parameter of the previous configuration.
    animation_parameter->unbind();
    if (version_at_least(v, 2.18L)) {
        animation_timer.set_interval(stream.read_int32());
        animation_min = stream.read_float32();
        animation_max = stream.read_float32();
        animation_no_points = stream.read_int32();
        animation_parameter->load(stream);
        spectrometers->window().load_config(stream);
        update_spectrometer_pointers();
    } else {
        animation_timer.set_interval(200);
    }
    save_acquired_spectra = version_at_least(v, 2.2L) ? stream.read_byte() : 0;
    if (version_at_least(v, 2.21L)) functions->window().load_config(stream);
    if (version_at_least(v, 2.31L)) {
        sync_batch_right = stream.read_byte();
        sync_batch_bottom = stream.read_byte();
        batch_on_top = stream.read_byte();
    } else {
        sync_batch_right = sync_batch_bottom = batch_on_top = 0;
    }
    batch_control->set_on_top(batch_on_top == 1);
    show_option_checks();
}

void TZENTO_98_main::read_slider_blocks(platform::config_stream& stream, bool show_spectra, bool show_sliders)
{
    // Spectra get their own windows only when no view page was loaded; the cast passes over list
    // items that are not forms.
    if (views->page_count() == 0 && show_spectra)
        for (auto& item : spectra->items)
            if (auto* w = dynamic_cast<platform::form*>(item.get())) w->show();
    for (std::int32_t i = 0; i < fit_parameters->parameter_count(); ++i) {
        // Any value but 1 stands alone, so reading coordinates after it would shift the rest of
        // the stream.
        if (stream.read_int32() != 1) continue;
        const int l = stream.read_int32();
        const int t = stream.read_int32();
        fit_parameters->create_slider(i, l, t, show_sliders);
    }
}

// Finishing steps for a completed read. A configuration without view pages gets one built from its
// spectra before the first field is selected.
void TZENTO_98_main::after_loading()
{
    views->update_pointers();
    view_object_name->set_caption({});
    if (views->page_count() == 0) views->create_view_of_spectra();
    views->select_first_field();
    Onresize();
}

void TZENTO_98_main::load_config(platform::config_stream& stream)
{
    read_configuration_record(stream);
    after_loading();
}

// Serialises the whole configuration to memory as an undo copy. Both store flags are forced to 1
// so that the workbook and batch control are included even when the user does not save them; the
// real values return on success and on an exception alike. The bytes carry no leading version
// number.
std::vector<std::uint8_t> TZENTO_98_main::configuration_snapshot()
{
    const std::uint8_t workbook_flag = store_workbook, batch_flag = store_batch_control;
    store_workbook = store_batch_control = 1;
    platform::config_stream copy;
    try {
        framework::scoped_write_version version(framework::program_version);
        store_config(copy);
    } catch (...) {
        store_workbook = workbook_flag;
        store_batch_control = batch_flag;
        throw;
    }
    store_workbook = workbook_flag;
    store_batch_control = batch_flag;
    return copy.bytes();
}

// Undoes a failed load. The two flags and the database path come as arguments because the snapshot
// cannot supply them: it holds 1 for both flags and an empty string for a default path.
void TZENTO_98_main::restore_configuration(const std::vector<std::uint8_t>& snapshot, std::uint8_t workbook_flag,
                                           std::uint8_t batch_flag, const std::string& database)
{
    platform::config_stream copy(snapshot);
    const float file_version = read_version;
    // The snapshot is in the current program's layout, whatever version the failed file had; the
    // file's version is put back afterwards.
    read_version = framework::program_version;
    reading_snapshot_ = true;
    try {
        read_configuration_record(copy);
    } catch (const std::exception& e) {
        // The copy was written by this program a moment ago; it cannot fail but through a fault here.
        framework::message_box(e.what());
    }
    reading_snapshot_ = false;
    views->update_pointers();
    read_version = file_version;
    store_workbook = workbook_flag;
    store_batch_control = batch_flag;
    database_path = database;
}

// The version is checked and the snapshot taken before the record is read, so a file that cannot
// be opened or is too new changes none of the loaded objects. Once reading has begun, a
// std::exception leads to restore_configuration.
bool TZENTO_98_main::read_configuration_file(const std::string& file_name)
{
    platform::hourglass busy;
    std::vector<std::uint8_t> snapshot;
    try {
        platform::config_stream stream = platform::config_stream::from_file(file_name);
        read_version = stream.read_float32();
        if (!framework::readable_version(read_version)) {
            framework::message_box(framework::version_refusal_text(
                read_version, "Error: Object version in file younger than program version!"));
            return false;
        }
        // The flags and path are saved separately right after the snapshot, while they still hold
        // the open configuration's values.
        snapshot = configuration_snapshot();
        const std::uint8_t workbook_flag = store_workbook, batch_flag = store_batch_control;
        const std::string database = database_path;
        try {
            read_configuration_record(stream);
        } catch (const std::exception& e) {
            framework::message_box(e.what());
            restore_configuration(snapshot, workbook_flag, batch_flag, database);
            return false;
        }
    } catch (const std::exception& e) {
        framework::message_box(e.what());
        return false;
    }
    after_loading();
    return true;
}

bool TZENTO_98_main::load_configuration()
{
    return open_configuration();
}

// Expects OpenDialog1.file_name to be filled in already. A running fit is stopped first because
// loading replaces the parameters, stacks and spectra it works on. Caption, data and plot change
// only after a successful read.
bool TZENTO_98_main::open_configuration()
{
    fit_control->stop_if_running();
    if (!read_configuration_file(OpenDialog1.file_name)) return false;
    set_caption("ZENTO " + OpenDialog1.file_name);
    update_data();
    update_plot();
    materials->set_caption("Materials");
    update_database_path();
    return true;
}

// The result can be dropped because write_configuration reports a refusal itself; exceptions from
// writing still reach the caller.
void TZENTO_98_main::save_configuration()
{
    (void)write_configuration();
}

bool TZENTO_98_main::write_configuration()
{
    const std::string& file_name = SaveDialog1.file_name;
    const float version = configuration_version_for(file_name, SaveDialog1.filter_index);
    // Tests in advance for the case in which store_config would throw, so the user gets a message
    // and no stream is built.
    if (version_below(version, 1.63L) && layer_stacks->item_count() == 0) {
        framework::message_box("Error exporting old file: No default layer stack found");
        return false;
    }
    {
        platform::hourglass busy;
        framework::scoped_write_version scoped(version);
        platform::config_stream stream;
        // The version goes first because read_configuration_file reads it before choosing how to
        // interpret the rest; store_config does not write it.
        stream.write_float32(write_version);
        store_config(stream);
        // Written beside the target and renamed: a failed write leaves the old file as it was.
        stream.save_to_file(file_name);
    }
    set_caption("ZENTO " + file_name);
    return true;
}

} // namespace application

// The interface's table order: the groups' entries arranged as clients bound to the table expect them.
#include <sstream>
#include <stdexcept>

#include "application/automation/member_builders.h"

namespace application {

namespace {

// "g" get, "p" put; a name without a mark is a method.
constexpr const char* table_order =
    "configuration_file g p, number_of_fit_parameters g, fit_parameter_value g p, fit_parameter_name g p, "
    "hide, "
    "show, fit_deviation g p, number_of_dielectric_functions g p, number_of_spectra g p, "
    "dielectric_function_name "
    "g p, spectrum_name g p, update_data, fit_parameter_set g p, update_plot, start, stop, a_filename g p, "
    "load_experiment, file_format g p, measurement g p, fitting g p, print_fit, average_time g p, "
    "df_load_from_file, absorption_coefficient g p, refractive_index g p, tolerance g p, df_real_part g p, "
    "df_imag_part g p, simulated_spectrum_value g p, experimental_spectrum_value g p, fit_parameter_var_mode "
    "g p, "
    "acquire, export_reflectance, export_transmittance, send_message, incidence_angle g p, parameter g p, "
    "experimental_spectrum_comment g, searchfiles, foundfiles g, found_filename g, clear_report, "
    "add_to_report, "
    "report_to_clipboard, report_to_file, grid_test_min g p, grid_test_max g p, grid_test_para g p, "
    "grid_test_no_points g p, grid_test, export_measurement p, spectrum_to_clipboard, df_to_clipboard, "
    "set_global_range, kappa g, get_sim_val1 g, get_sim_val2 g, fft_thickness g, fft_strength g, "
    "smooth_data, "
    "df_load_from_x_n_k_table, simulation_exportfile p, reference_spectrum p, fit_parameter_value_max g p, "
    "fit_parameter_value_min g p, stack_thickness g p, save_configuration, save_df, load_df, spectrum_type g "
    "p, "
    "batch_configuration_file p, batch_number_of_spectra g, batch_name_of_spectrum g, batch_clear_samples, "
    "batch_sample_parameter g p, batch_spectrum_filename g p, batch_prefit_result g, batch_fit_deviation g, "
    "batch_number_of_fitparameters g, batch_fitparameter_name g, batch_fitparameter_value g, "
    "batch_input_path g p, "
    "batch_go, batch_status g, batch_add_sample, zento_on_top, zento_normal, batch_restore_fit_results, "
    "number_of_fp_sets g, fp_set_name g, batch_fp_set_stop_reason g, view_to_clipboard_wmf, "
    "view_to_clipboard_bmp, "
    "float_to_string g, string_to_float g, rating_threshold g p, rating_description g p, hide_statusbar, "
    "show_statusbar, sample_description g p, set_spectrum_x_axis, get_spec_sim_xmin g, get_spec_sim_xmax g, "
    "get_spec_sim_ymax g, get_spec_sim_ymin g, get_spec_exp_xmin g, get_spec_exp_xmax g, get_spec_exp_ymin "
    "g, "
    "get_spec_exp_ymax g, set_spectrum_y_axis, show_maximized, show_normal, smooth_data_like_batch_control, "
    "remove_ole_protection, df_load_from_file_2, df_load_from_x_n_k_table_2, fit_parameter_mode g p, "
    "weight_formula g p, set_spectrum_simulation_range, clear_fit_parameters, clear_layer_stack, "
    "clear_material_list, load_material_from_database, add_layer_on_top, add_layer_definition_on_top, "
    "layer_thickness g p, layer_material g, number_of_layer_stacks g, number_of_layers_in_stack g";

// Collects the entries of all groups and moves them one by one into the order of table_order. The
// two must match exactly: a listed member that no group supplies and a supplied member that is not
// listed both throw std::logic_error, so adding a member means changing its group and the order
// string together.
std::vector<automation_member> build_table()
{
    detail::member_list groups;
    detail::add_window_members(groups);
    detail::add_fitting_members(groups);
    detail::add_batch_members(groups);
    detail::add_material_members(groups);
    detail::add_layer_members(groups);
    detail::add_spectrum_members(groups);
    std::vector<automation_member> table;
    // Moves the first unused entry with this name and kind to the end of the table. The kind is
    // part of the key because a get and a put share one name. An entry without a call counts as
    // absent.
    const auto take = [&](const std::string& name, member_kind kind) {
        for (automation_member& m : groups)
            if (m.name == name && m.kind == kind && m.call) {
                table.push_back(std::move(m));
                // An empty call marks the entry as used. It is cleared explicitly because a
                // moved-from std::function may still hold something, and both the search above and
                // the leftover check below rely on it.
                m.call = nullptr;
                return;
            }
        throw std::logic_error("automation member missing: " + name);
    };
    // The adjacent literals form one string, so an entry may run across a literal's end as long as
    // a space or comma remains there. Reading words with >> drops the blank after each comma.
    std::istringstream entries(table_order);
    std::string entry;
    while (std::getline(entries, entry, ',')) {
        std::istringstream words(entry);
        std::string name, mark;
        words >> name;
        bool marked = false;
        // Each mark adds one table entry in the order written. The string's start,
        // "configuration_file g p, number_of_fit_parameters g, fit_parameter_value g p", therefore
        // fills positions 0 to 4: get, put, get, get, put. Any mark other than "g" is taken as a
        // put.
        while (words >> mark) {
            marked = true;
            take(name, mark == "g" ? member_kind::get : member_kind::put);
        }
        if (!marked) take(name, member_kind::method);
    }
    // Whatever still has a call was never listed. This also catches a second entry with the same
    // name and kind, as one listing uses up only the first.
    for (const automation_member& m : groups)
        if (m.call) throw std::logic_error("automation member outside the table: " + m.name);
    return table;
}

} // namespace

const std::vector<automation_member>& automation_members()
{
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid. If building throws, the next call tries again.
    static const std::vector<automation_member> table = build_table();
    return table;
}

} // namespace application

// Members of the material list and of the layer stacks.
#include <utility>

#include "application/automation/member_builders.h"
#include "application/automation/zentoole.h"
#include "application/main_window/zento_98_main.h"
#include "framework/text/number_text.h"
#include "framework/text/spectral_units.h"
#include "layers/rows/halfspace.h"
#include "layers/rows/simple_layer.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/core/dielectric_function.h"
#include "materials/list/df_list.h"
#include "materials/list/material_database_hook.h"
#include "platform/float32.h"

namespace application::detail {

namespace {

/// A quantity of material n at a wavenumber as a get (and, when `with_put`, a put without effect).
void add_material_value(member_list& list, const char* name, bool with_put,
                        float (*value)(materials::TDielectric_function&, float))
{
    // The lambda keeps the function pointer by value, because it is stored in the list and can run
    // after this call has returned. Argument 0 picks the material and argument 1 is the
    // wavenumber.
    list.push_back(get(name, {I, F}, F, [value](Tzentoole& z, automation_args a) {
                       return automation_value{value(z.material_at(int_arg(a, 0)), float_arg(a, 1))};
                   }).model());
    // The put's argument list is the get's index and wavenumber, followed by the assigned value as
    // the last F.
    if (with_put) list.push_back(no_effect(name, {I, F, F}));
}

// Both numbers come from one call, so refractive_index and kappa below take the first and the
// second half of the same pair.
std::pair<float, float> n_kappa(materials::TDielectric_function& m, float x)
{
    // The start values make the pair defined even if the call should leave one of its outputs
    // unwritten.
    float n = 0, k = 0;
    m.get_n_kappa(n, k, x);
    return {n, k};
}

// The real part goes to first and the imaginary part to second; df_real_part and df_imag_part rely
// on this order.
std::pair<float, float> epsilon(materials::TDielectric_function& m, float x)
{
    float re = 0, im = 0;
    m.interpol(re, im, x);
    return {re, im};
}

/// A row with a thickness and a material of its own: a simple layer, not a halfspace.
layers::simple_layer* simple_row(layers::Tlayer_controller& stack, std::int32_t layer)
{
    // Scripts count layers from 1 and row() from 0, so layer 3 asks for row(2). The test for layer
    // >= 1 comes before the cast, since 0 - 1 as an unsigned size would be a huge index. A layer
    // below 1 ends in the same error as a row that is reported as null.
    layers::generic_layer* row = layer >= 1 ? stack.row(std::size_t(layer - 1)) : nullptr;
    // The message is given the zero-based index, so layer 0 is reported with -1. The subtraction
    // runs in 64 bits because the smallest 32-bit number minus 1 would overflow.
    if (!row)
        throw automation_error(automation_failure::index_out_of_range,
                               list_index_message(std::int64_t(layer) - 1));
    // Null here means that the row exists but has no thickness or material of its own, while a
    // wrong layer number throws; callers must test for null. The halfspace test stands before the
    // other cast so that a halfspace is turned away whatever else it can be cast to.
    if (dynamic_cast<layers::halfspace*>(row)) return nullptr;
    return dynamic_cast<layers::simple_layer*>(row);
}

// Registers a get and a put under one name. It is called for stack_thickness and for
// layer_thickness, so both names reach the same field with the same arguments: stack, then layer.
void add_thickness(member_list& list, const char* name)
{
    // The row holds cm and the script sees nm, with 1e7 nm to the cm: a stored 5e-6 reads as 50.
    // The product is formed in double and rounded to float once. A halfspace reads as 0.
    list.push_back(get(name, {I, I}, F, [](Tzentoole& z, automation_args a) {
                       layers::simple_layer* row = simple_row(z.stack_at(int_arg(a, 0)), int_arg(a, 1));
                       return automation_value{row ? float(double(row->thickness) * 1e7) : 0.0f};
                   }).model());
    // The inverse of the get: 250 nm is stored as 2.5e-5 cm. A halfspace is passed over without an
    // error, but a layer number out of range still throws from simple_row. Nothing is recalculated
    // or redrawn from here.
    list.push_back(put(name, {I, I, F}, [](Tzentoole& z, automation_args a) {
                       if (layers::simple_layer* row = simple_row(z.stack_at(int_arg(a, 0)), int_arg(a, 1)))
                           row->thickness = float(double(float_arg(a, 2)) * 1e-7);
                       return nothing();
                   }).model());
}

/// Reads one definition row into the stack before its row 2 (below the incidence medium).
void read_on_top(layers::Tlayer_controller& stack, const std::string& line)
{
    // read_infoline receives the text alone, so the place of insertion has to be set through the
    // grid's current row before the call.
    stack.grid->set_row(2);
    // A refused line becomes an automation error that carries the line itself, so the script can
    // tell which definition failed.
    if (!stack.read_infoline(line))
        throw automation_error(automation_failure::failed, "The layer definition was not taken: " + line);
}

/// The thickness in cm of a number in a unit of add_layer_on_top; false for a unit it does not take.
bool thickness_in_cm(double value, const std::string& unit, double& cm)
{
    // Units are compared exactly, so "NM" or "nm " is refused and cm stays as it was. Worked
    // values: 100 nm gives 1e-5, 0.5 micron gives 5e-5, 2 mm gives 0.2 and 3 m gives 300.
    if (unit == "nm")
        cm = value / 1e7;
    else if (unit == "micron")
        cm = value / 1e4;
    else if (unit == "mm")
        cm = value / 10;
    else if (unit == "m")
        cm = value * 100;
    else if (unit == "cm")
        cm = value;
    else
        return false;
    return true;
}

} // namespace

// Appends the material members to the list. The lambdas that work on one material look it up by
// its index on each call and keep no reference to it, so a change of the material list between two
// calls leaves nothing dangling here.
void add_material_members(member_list& list)
{
    list.push_back(get("number_of_dielectric_functions", {}, I,
                       [](Tzentoole& z, automation_args) { return automation_value{z.material_count()}; }));
    list.push_back(no_effect("number_of_dielectric_functions", {I}));
    list.push_back(get("dielectric_function_name", {I}, S, [](Tzentoole& z, automation_args a) {
        return automation_value{z.material_at(int_arg(a, 0)).caption()};
    }));
    list.push_back(no_effect("dielectric_function_name", {I, S}));
    list.push_back(method("df_load_from_file", {I, S}, [](Tzentoole& z, automation_args a) {
                       z.material_at(int_arg(a, 0)).import_standard(text_arg(a, 1));
                       return nothing();
                   }).model());
    list.push_back(method("df_load_from_file_2", {I, S, S}, [](Tzentoole& z, automation_args a) {
                       materials::TDielectric_function& m = z.material_at(int_arg(a, 0));
                       m.import_standard(text_arg(a, 1));
                       m.spectral_unit = framework::spectral_unit_code(text_arg(a, 2));
                       // This comes last because the axis has to follow the unit that was just
                       // set; the unit in turn is set after the import, so the script's choice
                       // stands over whatever the import left there.
                       m.set_spectrum_axis();
                       return nothing();
                   }).model());
    list.push_back(method("df_load_from_x_n_k_table", {I, S}, [](Tzentoole& z, automation_args a) {
                       z.material_at(int_arg(a, 0)).import_nk_table(text_arg(a, 1), 0);
                       return nothing();
                   }).model());
    list.push_back(method("df_load_from_x_n_k_table_2", {I, S, S},
                          [](Tzentoole&, automation_args) { return nothing(); }));
    list.push_back(method("load_df", {I, S}, [](Tzentoole& z, automation_args a) {
                       materials::TDielectric_function& m = z.material_at(int_arg(a, 0));
                       // The save dialog takes over the name only after a successful load, so a
                       // failed one does not redirect a later save to a file that was never read.
                       if (m.open_file(text_arg(a, 1))) m.SaveDialog1.file_name = text_arg(a, 1);
                       // The lists are refreshed whether or not the file was opened.
                       z.main().materials->update_lists();
                       return nothing();
                   }).model());
    list.push_back(method("save_df", {I, S}, [](Tzentoole& z, automation_args a) {
                       materials::TDielectric_function& m = z.material_at(int_arg(a, 0));
                       // save_configuration() takes no file name, so the dialogs' names have to be
                       // set before the call.
                       m.OpenDialog1.file_name = text_arg(a, 1);
                       m.SaveDialog1.file_name = text_arg(a, 1);
                       m.save_configuration();
                       return nothing();
                   }).model());
    list.push_back(method("df_to_clipboard", {I}, [](Tzentoole& z, automation_args a) {
                       z.material_at(int_arg(a, 0)).toclipboard1Click();
                       return nothing();
                   }).model());
    // These lambdas capture nothing and so convert to the plain function pointer that
    // add_material_value expects; one with a capture would not compile.
    add_material_value(list, "absorption_coefficient", true,
                       [](materials::TDielectric_function& m, float x) { return m.intensity_absorption(x); });
    add_material_value(list, "refractive_index", true,
                       [](materials::TDielectric_function& m, float x) { return n_kappa(m, x).first; });
    // With false no put is registered, so kappa is a get alone, unlike its neighbours.
    add_material_value(list, "kappa", false,
                       [](materials::TDielectric_function& m, float x) { return n_kappa(m, x).second; });
    add_material_value(list, "df_real_part", true,
                       [](materials::TDielectric_function& m, float x) { return epsilon(m, x).first; });
    add_material_value(list, "df_imag_part", true,
                       [](materials::TDielectric_function& m, float x) { return epsilon(m, x).second; });
    list.push_back(method("clear_material_list", {}, [](Tzentoole& z, automation_args) {
                       // The vacuum entry stays in the list, so the material count does not drop
                       // to 0 through this member.
                       z.main().materials->clear_except_vacuum();
                       return nothing();
                   }).model());
    list.push_back(method("load_material_from_database", {S}, [](Tzentoole& z, automation_args a) {
                       // This name hides the member_list parameter of the enclosing function:
                       // inside the lambda, list is the program's material list.
                       materials::Tdf_list& list = *z.main().materials;
                       const std::string& name = text_arg(a, 0);
                       // The pointer is tested first, so a list without a database attached raises
                       // the same error as a name that the database does not import.
                       if (!list.df_database || !list.df_database->database_import(list, name))
                           throw automation_error(automation_failure::failed,
                                                  name + " is not in the database");
                       return nothing();
                   }).model());
}

// Appends the members for layer stacks. A stack is always argument 0 and, where a single layer is
// meant, its number follows as argument 1, counted from 1 as simple_row requires.
void add_layer_members(member_list& list)
{
    list.push_back(get("number_of_layer_stacks", {}, I,
                       [](Tzentoole& z, automation_args) { return automation_value{z.stack_count()}; }));
    list.push_back(get("number_of_layers_in_stack", {I}, I, [](Tzentoole& z, automation_args a) {
        return automation_value{std::int32_t(z.stack_at(int_arg(a, 0)).row_count())};
    }));
    add_thickness(list, "stack_thickness");
    add_thickness(list, "layer_thickness");
    list.push_back(get("layer_material", {I, I}, S, [](Tzentoole& z, automation_args a) {
                       layers::simple_layer* row = simple_row(z.stack_at(int_arg(a, 0)), int_arg(a, 1));
                       // A halfspace and a layer without a material both read as one blank, not as
                       // an empty text; a script that tests for "no material" has to compare with
                       // " ".
                       return automation_value{row && row->df ? row->df->caption() : std::string(" ")};
                   }).model());
    // The count is handed over as a function and not as a number, because no stacks can be counted
    // while the members are being registered and the count may change between calls.
    const auto stacks = [](Tzentoole& z) { return z.stack_count(); };
    list.push_back(method("clear_layer_stack", {I},
                          [](Tzentoole& z, automation_args a) {
                              layers::Tlayer_controller& stack = z.stack_at(int_arg(a, 0));
                              stack.clear();
                              // The halfspace check has to follow clear() directly: the grid's row
                              // is set from row_count() as this check leaves it, and the lists are
                              // updated when rows and grid agree.
                              stack.check_for_halfspaces();
                              stack.grid->set_row(int(stack.row_count()));
                              stack.update_lists();
                              return nothing();
                          })
                       .guarded(stacks)
                       .model());
    list.push_back(
        method("add_layer_on_top", {I, S, S, F, S},
               [](Tzentoole& z, automation_args a) {
                   const std::string& type = text_arg(a, 1);
                   const std::string& material = text_arg(a, 2);
                   // The fields are joined with tabs into one definition row below. A tab inside
                   // the type or the material would shift the fields after it, and a line end
                   // would break the row in two.
                   for (const std::string* t : {&type, &material})
                       if (t->find_first_of("\t\r\n") != std::string::npos)
                           throw automation_error(automation_failure::invalid_args,
                                                  "A layer type or material holds a tab or a line end");
                   double cm = 0;
                   if (!thickness_in_cm(float_arg(a, 3), text_arg(a, 4), cm))
                       throw automation_error(automation_failure::invalid_args,
                                              "Unknown thickness unit: " + text_arg(a, 4));
                   // Tested before the cast, since converting a double outside float's range is
                   // undefined. A value of 1e38 in "m" becomes 1e40 cm, beyond float's limit of
                   // about 3.4e38, and is refused.
                   if (!platform::fits_float32(cm))
                       throw automation_error(automation_failure::invalid_args, "The thickness is too large");
                   // Builds type, tab, material, tab and thickness in cm; 100 with "nm" is written
                   // as 1e-5 cm. The stack is looked up last, so a bad argument is reported before
                   // anything in the stack has changed.
                   read_on_top(z.stack_at(int_arg(a, 0)),
                               type + '\t' + material + '\t' + framework::real_to_string(float(cm), 13, 10));
                   return nothing();
               })
            .guarded(stacks)
            .model());
    // The line goes on as the caller wrote it, without the unit conversion or the tab check of
    // add_layer_on_top. A thickness in it therefore has to be in cm already, as in the row which
    // that member builds.
    list.push_back(method("add_layer_definition_on_top", {I, S},
                          [](Tzentoole& z, automation_args a) {
                              read_on_top(z.stack_at(int_arg(a, 0)), text_arg(a, 1));
                              return nothing();
                          })
                       .guarded(stacks)
                       .model());
}

} // namespace application::detail

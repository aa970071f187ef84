// The layer-stack text files of a stack: the line of each row, the export under the database names of
// the materials, and the import of a definition before the selected row.
#include <unordered_map>
#include <vector>

#include "framework/text/number_text.h"
#include "framework/text/program_files.h"
#include "framework/text/user_messages.h"
#include "layers/rows/anisotropic_layer.h"
#include "layers/rows/begin_superlattice.h"
#include "layers/rows/concentration_gradient.h"
#include "layers/rows/roughness_layer.h"
#include "layers/rows/var_thick_layer.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack_files/layer_definition.h"
#include "materials/core/ascii_case.h"
#include "materials/core/susceptibility.h"
#include "materials/list/df_list.h"
#include "platform/config_stream.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/strict_number.h"
#include "platform/text_codec.h"

namespace layers {

// Ties the limit the definition reader works with to the gradient row's own limit at compile time.
// insert_definition_lines stores the line's count as sublayer_count without another check, so the
// two must not drift apart.
static_assert(definition_sublayer_limit == max_sublayer_count);

namespace {

// What name_of_df answers for a row class it has no case for, after its message. The export then
// looks this name up in the database like a real one.
constexpr const char* not_found_name = "__DF_NOT_FOUND";
constexpr const char* short_file_text = "The layer stack definition ends before all its layers!";

// `where` names the operation that gave up, so the same sentence can be told apart, for example
// "... is not supported! [write_infoline]".
std::string not_supported(const std::string& type_name, const char* where)
{
    return "This type of layer (" + type_name + ") is not supported! [" + std::string(where) + "]";
}

/// The fixed text of a value, or, when that would not read back to the same 32-bit value, nine
/// significant digits.
std::string definition_number(float value, std::int32_t decimals)
{
    // With 8 decimals, 0.0005 gives 0.00050000, which reads back to the same float and is kept.
    // 1.23e-7 gives 0.00000012, which reads back as 1.2e-7, so the nine-digit form is used
    // instead; nine significant digits are enough to restore any 32-bit float.
    const std::string fixed = framework::real_to_string(value, 10, decimals);
    const auto back = platform::parse_double(platform::trim_blanks(fixed));
    // The parsed double is narrowed before comparing: the double 0.1 and the float 0.1 differ when
    // compared as doubles, and nearly every value would otherwise take the long form.
    if (back && static_cast<float>(*back) == value) return fixed;
    return framework::real_to_string(value, 17, -1);
}

// Eight decimals of a centimetre resolve 0.1 nm; a finer value falls through to the nine-digit
// form, so nothing is lost by rounding.
std::string length_text(float value)
{
    return definition_number(value, 8);
}

std::string coherence_word(const simple_layer& row)
{
    return row.coherent ? "coherent" : "incoherent";
}

// A row without a material yields an empty name, which the export passes to the database check
// like any other name.
std::string caption_of(const materials::TDielectric_function* material)
{
    return material ? material->caption() : std::string();
}

} // namespace

// Gives the one material name that stands for a row. Superlattice marks and rough interfaces have
// no material of their own and answer with the vacuum's caption, so exporting a stack with such a
// row needs the vacuum's name in the database too.
std::string Tlayer_controller::name_of_df(generic_layer& row)
{
    switch (row.class_code()) {
    case layer_type::simple:
    case layer_type::halfspace:
    case layer_type::thin_film:
    case layer_type::thick_layer:
    case layer_type::var_thick:
    case layer_type::concentration_gradient:
        return caption_of(static_cast<simple_layer&>(row).df);
    case layer_type::begin_superlattice:
    case layer_type::end_superlattice:
    case layer_type::roughness:
        return df_list ? caption_of(df_list->pointer_to_vacuum_df()) : std::string();
    // An anisotropic row has two materials and would end up here, so callers must read df_xy and
    // df_z themselves, as write_infoline and export_stack_as_text do.
    default:
        framework::message_box(not_supported(row.type_name, "name_of_df"));
        return not_found_name;
    }
}

// Builds the line from the type name and the fields of the row's class, joined by TABs. The order
// of the fields is the file format: a change here has to go together with parse_definition_line
// and insert_definition_lines.
std::string Tlayer_controller::write_infoline(generic_layer& row)
{
    const std::string tab = "\t";
    std::string line = row.type_name + tab;
    switch (row.class_code()) {
    case layer_type::simple: {
        auto& s = static_cast<simple_layer&>(row);
        return line + name_of_df(row) + tab + length_text(s.thickness) + tab + coherence_word(s);
    }
    case layer_type::halfspace:
        return line + name_of_df(row);
    // No coherence word is written for these two types, and insert_definition_lines accordingly
    // leaves their coherent flag alone.
    case layer_type::thin_film:
    case layer_type::thick_layer:
        return line + name_of_df(row) + tab + length_text(static_cast<simple_layer&>(row).thickness);
    case layer_type::roughness: {
        auto& r = static_cast<roughness_layer&>(row);
        return line + r.formula + tab + length_text(r.c1) + tab + length_text(r.c2);
    }
    case layer_type::begin_superlattice:
        return line + std::to_string(static_cast<begin_superlattice&>(row).repeat_count);
    // The mark has no fields, so its line is the type name and the TAB after it.
    case layer_type::end_superlattice:
        return line;
    case layer_type::var_thick: {
        auto& v = static_cast<var_thick_layer&>(row);
        return line + name_of_df(row) + tab + length_text(v.thickness) + tab + length_text(v.variation) + tab +
               std::to_string(v.distribution_kind);
    }
    case layer_type::concentration_gradient: {
        auto& g = static_cast<concentration_gradient&>(row);
        line += name_of_df(row) + tab + length_text(g.thickness) + tab + coherence_word(g) + tab +
                std::to_string(g.sublayer_count);
        // Type, material, thickness, coherence and sublayer count are five fields; the six
        // constants bring the line to eleven. Constants use four decimals, so 12.5 becomes
        // 12.5000, with the same fallback to nine digits.
        for (float c : g.definition->constants)
            line += tab + definition_number(c, 4);
        // Readers of eleven fields stop here; the names and the profile formula follow for the others.
        for (const auto& n : g.definition->names)
            line += tab + (n.empty() ? std::string("Noname") : n);
        // As the last field of the line, the formula can be left out when empty without shifting
        // another field.
        const std::string formula = g.definition->formula_editor->text();
        if (!formula.empty()) line += tab + formula;
        return line;
    }
    case layer_type::anisotropic: {
        auto& a = static_cast<anisotropic_layer&>(row);
        return line + caption_of(a.df_xy()) + tab + caption_of(a.df_z()) + tab + length_text(a.thickness) + tab +
               coherence_word(a);
    }
    default:
        framework::message_box(not_supported(row.type_name, "write_infoline"));
        return line;
    }
}

// Works in two passes: first the names of all rows are checked against the database, then the text
// is built and written in one go. A missing name therefore ends the export before the target file
// is touched. The check includes the first and last rows even when with_halfspaces is false.
bool Tlayer_controller::export_stack_as_text(const std::string& file_name, bool with_halfspaces)
{
    // Without a material list or a database every name counts as missing, and the export fails.
    const auto in_database = [this](const std::string& name) {
        return df_list && df_list->df_database && df_list->df_database->df_in_database(name);
    };
    // The loop goes on after a miss, so the user learns of each missing name in one attempt.
    bool all = true;
    for (std::size_t k = 0; k < row_count(); ++k) {
        generic_layer& r = *row(k);
        std::vector<std::string> names;
        if (r.class_code() == layer_type::anisotropic) {
            auto& a = static_cast<anisotropic_layer&>(r);
            names = {caption_of(a.df_xy()), caption_of(a.df_z())};
        } else {
            names = {name_of_df(r)};
        }
        for (const auto& n : names)
            if (!in_database(n)) {
                framework::message_box(n + " not in database!");
                all = false;
            }
    }
    if (!all) {
        framework::message_box("Mismatch between names in database and DF names!");
        return false;
    }
    // Without halfspaces the first and last rows are left out: of 5 rows, rows 1 to 3 are written
    // under the count line "3". With fewer than two rows end equals first, which keeps the
    // unsigned subtraction from wrapping and gives a count of 0.
    const std::size_t first = with_halfspaces ? 0 : 1;
    const std::size_t end = with_halfspaces ? row_count() : (row_count() >= 2 ? row_count() - 1 : first);
    std::string text = std::to_string(end > first ? end - first : 0) + "\r\n";
    for (std::size_t k = first; k < end; ++k)
        text += write_infoline(*row(k)) + "\r\n";
    // Text is UTF-8 inside the program and code page 1252 in the file; import_text_as_stack
    // converts the other way.
    const std::string bytes = platform::utf8_to_cp1252(text);
    try {
        platform::write_file_atomically(
            file_name, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    } catch (const std::exception&) {
        framework::message_box("I/O error during writing " + file_name);
        return false;
    }
    return true;
}

// Makes the rows of a parsed definition at the selected position, for one line (read_infoline) as
// well as for a whole file. It does not look at definition.error, so callers must have turned a
// damaged definition away before.
void Tlayer_controller::insert_definition_lines(const layer_definition& definition)
{
    // Each name is looked up once; the names neither the list nor the database has are named together
    // in one message, and their rows get the vacuum.
    std::unordered_map<std::string, materials::TDielectric_function*> found;
    std::vector<std::string> missing;
    const auto material = [&](const std::string& name) -> materials::TDielectric_function* {
        if (!df_list) return nullptr;
        // The key ignores ASCII case, so "Gold" and "GOLD" share one lookup. A failed lookup is
        // stored as nullptr too, which is why a missing name is reported once however many rows
        // use it.
        const std::string key = materials::ascii_upper_case(name);
        auto it = found.find(key);
        if (it == found.end()) {
            auto* m = df_list->find_df(name);
            if (!m) missing.push_back(name);
            it = found.emplace(key, m).first;
        }
        return it->second ? it->second : df_list->pointer_to_vacuum_df();
    };
    inserting_definition_ = true;
    // Clears the flag also when an exception leaves the loop; otherwise the controller would stay
    // in its inserting state.
    struct end_of_insert
    {
        bool& flag;
        ~end_of_insert() { flag = false; }
    } end{inserting_definition_};
    for (const auto& line : definition.lines) {
        if (line.what == layer_definition_line::kind::empty) {
            framework::message_box(empty_line_text);
            continue;
        }
        if (line.what == layer_definition_line::kind::unsupported) {
            framework::message_box(not_supported(line.type_name, "read_infoline"));
            continue;
        }
        // new_item returns nothing, so the item count tells whether a row was made. Without this
        // test last_new_layer could still be an earlier row, and this line's values would
        // overwrite it.
        const int before = item_count();
        new_item(line.type_name);
        if (item_count() == before) continue;
        generic_layer& row = *last_new_layer;
        switch (row.class_code()) {
        case layer_type::roughness: {
            auto& r = static_cast<roughness_layer&>(row);
            r.formula = line.formula;
            // The parsed tree has to follow every change of the formula text, or the two would
            // disagree.
            r.tree = framework::parse_formula(r.formula);
            r.c1 = line.c1;
            r.c2 = line.c2;
            break;
        }
        case layer_type::begin_superlattice:
            static_cast<begin_superlattice&>(row).repeat_count = line.count;
            break;
        case layer_type::end_superlattice:
            break;
        case layer_type::anisotropic: {
            auto& a = static_cast<anisotropic_layer&>(row);
            a.set_df_xy(material(line.material));
            a.set_df_z(material(line.material_z));
            a.thickness = line.thickness;
            a.coherent = line.coherent;
            break;
        }
        // Every class without a case of its own is taken to derive from simple_layer. A new row
        // type that does not must get its own case above, or the cast is invalid.
        default: {
            auto& s = static_cast<simple_layer&>(row);
            s.df = material(line.material);
            // A halfspace line carries only a material, so the thickness stays as new_item left
            // it.
            if (row.class_code() == layer_type::halfspace) break;
            s.thickness = line.thickness;
            // Thin films and thick layers have no coherence field; copying the line's default
            // false would change their flag.
            if (row.class_code() == layer_type::simple) s.coherent = line.coherent;
            if (auto* v = dynamic_cast<var_thick_layer*>(&row)) {
                v->variation = line.variation;
                v->distribution_kind = line.distribution_kind;
            }
            if (auto* g = dynamic_cast<concentration_gradient*>(&row)) {
                g->coherent = line.coherent;
                g->sublayer_count = line.count;
                g->definition->constants = line.constants;
                // Lines without names leave the gradient with those it was created with. An empty
                // name becomes "Noname", as in the export, and longer ones are cut to 30
                // characters.
                if (line.names)
                    for (std::size_t k = 0; k < 6; ++k) {
                        const std::string& n = (*line.names)[k];
                        g->definition->names[k] = n.empty() ? "Noname" : materials::cut_to_characters(n, 30);
                    }
                if (line.profile_formula) {
                    g->definition->formula_editor->set_text(*line.profile_formula);
                    g->definition->recalc();
                }
                // Comes after material, thickness, count, constants and formula are set, so that
                // the sublayers do not start from the new row's initial values.
                g->make_sublayers();
            }
            break;
        }
        }
        modified = 1;
        // Moving the selection down keeps the file order. With grid row 2 selected, the first line
        // becomes row 2 and the selection moves to 3, where the second line goes in before the row
        // that was selected at the start.
        if (selected_row() + 1 < grid->row_count()) grid->set_row(selected_row() + 1);
    }
    // Cleared here and not left to the guard, because the guard acts only at the end of the
    // function and the two calls below must run with the flag off.
    inserting_definition_ = false;
    update_layer_index();
    rows_changed();
    if (!missing.empty()) {
        std::string names;
        for (const auto& n : missing)
            names += (names.empty() ? "" : ", ") + n;
        platform::message_box("DF " + names + " not in list or database - used vacuum DF instead!");
    }
}

// Runs a single line through the same parser and insertion as a file. An empty or unsupported line
// is no parse error but makes no row, so it too returns false after its message.
bool Tlayer_controller::read_infoline(const std::string& text)
{
    layer_definition d;
    d.lines.resize(1);
    if (const auto error = parse_definition_line(text, 1, d.lines[0])) {
        framework::message_box(*error);
        return false;
    }
    const int before = item_count();
    insert_definition_lines(d);
    return item_count() > before;
}

// Each check that can refuse the import comes before clear(), so a missing, unreadable or damaged
// file leaves the existing stack as it was. Returns true only if at least one row was made.
bool Tlayer_controller::import_text_as_stack(const std::string& file_name, bool inverse, bool clear_first)
{
    if (!platform::file_exists(file_name)) {
        framework::message_box("No access to file!");
        return false;
    }
    // Grid row 0 is the header and row 1 the first row of the stack; inserting there would put
    // layers in front of the first halfspace.
    if (!clear_first && selected_row() == 1 && item_count() > 0) {
        framework::message_box("Adding layer stack at position 1 is not allowed!");
        return false;
    }
    std::string bytes;
    try {
        bytes = platform::read_file_text(file_name);
    } catch (const platform::stream_error&) {
        framework::message_box("No access to file!");
        return false;
    }
    // Every line is read before a row is made: a line that does not convert changes nothing.
    const layer_definition definition = parse_layer_definition(platform::cp1252_to_utf8(bytes));
    if (definition.error) {
        framework::message_box(*definition.error);
        return false;
    }
    // A short file is only a warning: the lines it does have are still inserted.
    if (definition.short_file) framework::message_box(short_file_text);
    if (clear_first || item_count() == 0) {
        clear();
        grid->set_row_count(1);
        check_for_halfspaces();
        grid->set_fixed_rows(1);
        // Selecting the last row makes the import land in front of it. With two halfspaces this is
        // grid row 2, and start below becomes 1.
        grid->set_row(item_count());
    }
    // Taken before the insertion, which moves the selection. It is the 0-based index of the first
    // new row, one less than its grid row.
    const int start = selected_row() - 1;
    const int before = item_count();
    insert_definition_lines(definition);
    const int made = item_count() - before;
    // Only the new rows are reversed: with start 1 and 3 rows made, rows 1 to 3. `made` comes from
    // the item counts because skipped lines make no row.
    if (inverse && made > 1) flip_layerstack(start, start + made - 1);
    if (grid->row_count() < 2) grid->set_row_count(2);
    grid->set_fixed_rows(1);
    grid->invalidate();
    return made > 0;
}

// Both questions come before the file dialog, but the clearing happens inside
// import_text_as_stack, so cancelling the dialog leaves the stack untouched.
void Tlayer_controller::ImportDefinitionClick()
{
    const bool clear_first = platform::message_box("Clear Stack before loading?", "", platform::message_buttons::yes_no,
                                                   platform::message_kind::confirmation) ==
                             platform::message_answer::yes;
    const bool inverse = platform::message_box("Inverse?", "", platform::message_buttons::yes_no,
                                               platform::message_kind::confirmation) == platform::message_answer::yes;
    platform::open_dialog dialog;
    dialog.filter = "Layer Stack|*.ls";
    dialog.default_ext = "*.ls";
    dialog.initial_dir = framework::program_file_path("layerstacks/");
    if (!dialog.execute()) return;
    import_text_as_stack(dialog.file_name, inverse, clear_first);
}

void Tlayer_controller::SaveDefinitionClick()
{
    platform::save_dialog dialog;
    dialog.filter = "Layer Stack|*.ls";
    dialog.default_ext = "*.ls";
    dialog.initial_dir = framework::program_file_path("layerstacks/");
    if (!dialog.execute()) return;
    // Halfspaces are left out, so that the saved layers can be imported between the halfspaces of
    // another stack.
    export_stack_as_text(dialog.file_name, false);
    update_database_path();
}

} // namespace layers

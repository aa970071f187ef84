/*
 * Keeps a model's terms in an ordered list, shows them in a grid and sums their contributions.
 * Grid row 0 holds the headings, so term i sits in row i + 1, and term_at_row leads from a grid
 * event to its term. Changes to parameters, deletions and loads set `changed`, by which the owning
 * model knows to recompute. That computation calls update_terms first and calculate_suscept_grid
 * second. The other sums serve a single wavenumber, over the whole list or split by imag_only.
 * Term computations run inside in_term, so that an error names its term.
 */
#include "materials/model/susceptibility_controller.h"

#include "framework/objects/deletion_question.h"
#include "framework/objects/stream_strings.h"
#include "framework/text/user_messages.h"
#include "materials/core/term_factory.h"
#include "materials/model/computation_place.h"
#include "materials/model/df_model.h"
#include "platform/dialogs.h"
#include "platform/drag_drop.h"
#include "platform/errors.h"
#include "platform/strict_number.h"

namespace materials {

namespace {
// One width per grid column: the row heading, name, type, then six pairs of label and value. The
// count must match set_col_count(15) and the loop in the constructor.
constexpr int column_widths[15] = {20, 63, 75, 71, 48, 41, 43, 41, 41, 41, 41, 44, 42, 34, 37};
constexpr const char* object_info_sheet = "Object info";
} // namespace

Tsusceptibility_controller::Tsusceptibility_controller(platform::form* owner) : framework::Tgeneric_list(owner)
{
    name = "Susceptibility_controller";
    set_caption("Susceptibilities");
    grid->set_col_count(15);
    for (int c = 0; c < 15; ++c)
        grid->set_col_width(c, column_widths[c]);
    Type_selection->set_items({"Dielectric background", "Constant refractive index", "Drude model",
                               "Extended Drude model", "Harmonic oscillator", "Brendel oscillator",
                               "Kim oscillator", "Gervais oscillators", "Formula for dielectric function",
                               "Formula for n and k", term_selection_separator, "Imported data",
                               term_selection_separator, "KKR susceptibility", "KKR susceptibility (II)",
                               term_selection_separator, "OJL interband transition", "OJL2 interband transition",
                               "Campi-Coriasso model", "Tauc-Lorentz model", "Free formula for imag. part"});
    Type_selection->set_item_index(0);
    grid->on_mouse_down = [this](platform::mouse_button b, platform::shift_state, int x, int y) {
        if (b == platform::mouse_button::left) {
            // The drag data holds only a pointer to last_drag_, so the drag is kept in a member
            // that outlives this handler. An empty drag starts nothing, and a left press never
            // reaches gridMouseDown.
            last_drag_ = drag_of_selection();
            if (last_drag_.term) platform::begin_drag(*grid, platform::drag_data::of_object(&last_drag_, term_drag_type));
            return;
        }
        gridMouseDown(b, x, y);
    };
}

term_drag Tsusceptibility_controller::drag_of_selection() const
{
    const int r = selected_row();
    auto* t = term_at_row(r);
    if (!t) return {};
    const std::int32_t k = dragged_parameter_of_column(grid->col());
    // A value cell beyond the term's last parameter carries nothing: with 2 parameters, k = 3
    // gives an empty drag.
    if (k > t->no_of_fit_parameters()) return {};
    // The row becomes a 0-based term index, so row 3 gives 2. The model pointer is null when the
    // owner is not a Tdf_model.
    return {const_cast<Tsusceptibility_controller*>(this), dynamic_cast<Tdf_model*>(owner()), t, r - 1, k};
}

susceptibility* Tsusceptibility_controller::term_at_row(int row) const
{
    // The unchecked cast requires that the list hold nothing but susceptibility objects; a new
    // kind of item must derive from that class.
    return static_cast<susceptibility*>(item_at_row(row));
}

susceptibility* Tsusceptibility_controller::term(std::size_t index) const
{
    return index < items.size() ? static_cast<susceptibility*>(items[index].get()) : nullptr;
}

const framework::list_item_factory& Tsusceptibility_controller::factory() const
{
    return term_factory();
}

// Sums.

void Tsusceptibility_controller::calculate_suscept(float& re, float& im, float x)
{
    float sr = 0, si = 0;
    for (auto& item : items) {
        float r = 0, m = 0;
        auto& t = static_cast<susceptibility&>(*item);
        in_term(t.name, t.type_name, [&] { t.calculate(r, m, x); });
        // The addition runs in long double and is rounded to 32 bits after each term, so the
        // result depends on the order of the list.
        sr = platform::to_float32(static_cast<long double>(sr) + r);
        si = platform::to_float32(static_cast<long double>(si) + m);
    }
    // The outputs are written only after the last term, so an error in a term leaves the caller's
    // values as they were.
    re = sr;
    im = si;
}

bool Tsusceptibility_controller::kkr_check()
{
    for (auto& item : items)
        if (static_cast<susceptibility&>(*item).imag_only != 0) return true;
    return false;
}

// Counterpart of calculate_non_kkr_suscept: a term's imag_only flag puts it in exactly one of the
// two sums. The real part that calculate returns for these terms is dropped.
float Tsusceptibility_controller::kkr_imag_part(float x)
{
    float si = 0;
    for (auto& item : items) {
        auto& t = static_cast<susceptibility&>(*item);
        if (t.imag_only == 0) continue;
        float r = 0, m = 0;
        in_term(t.name, t.type_name, [&] { t.calculate(r, m, x); });
        si = platform::to_float32(static_cast<long double>(si) + m);
    }
    return si;
}

void Tsusceptibility_controller::calculate_non_kkr_suscept(float& re, float& im, float x)
{
    float sr = 0, si = 0;
    for (auto& item : items) {
        auto& t = static_cast<susceptibility&>(*item);
        if (t.imag_only != 0) continue;
        float r = 0, m = 0;
        in_term(t.name, t.type_name, [&] { t.calculate(r, m, x); });
        sr = platform::to_float32(static_cast<long double>(sr) + r);
        si = platform::to_float32(static_cast<long double>(si) + m);
    }
    re = sr;
    im = si;
}

void Tsusceptibility_controller::calculate_suscept_grid(std::span<const float> x, std::span<float> re,
                                                        std::span<float> im)
{
    // add_to_grid adds to what the arrays hold, so they must start at zero; an empty list leaves
    // them so.
    std::fill(re.begin(), re.end(), 0.0f);
    std::fill(im.begin(), im.end(), 0.0f);
    // Term by term over the whole grid: the same partial sums, in the same order, as point by point.
    for (auto& item : items) {
        auto& t = static_cast<susceptibility&>(*item);
        in_term(t.name, t.type_name, [&] { t.add_to_grid(x, re, im); });
    }
}

void Tsusceptibility_controller::update_terms()
{
    for (auto& item : items) {
        auto& t = static_cast<susceptibility&>(*item);
        in_term(t.name, t.type_name, [&] { t.update_data(); });
    }
}

// Grid.

std::string Tsusceptibility_controller::column_name(int column)
{
    if (column == 1) return "Name";
    if (column == 2) return "Type";
    if (column >= 3) return column % 2 == 1 ? "Param." : "Value";
    return {};
}

std::string Tsusceptibility_controller::cell_name(int row, int column)
{
    auto* t = term_at_row(row);
    if (!t) return {};
    if (column == 1) return t->name;
    if (column == 2) return t->type_name;
    // A label and the value to its right share one number: column 3 gives label (3 - 1) / 2 = 1
    // and column 4 gives text 4 / 2 - 1 = 1, while columns 5 and 6 both give 2. gridSetEditText
    // uses the same value formula, so the two must change together.
    if (column >= 3) return column % 2 == 1 ? t->cell_label((column - 1) / 2) : t->cell_text(column / 2 - 1);
    return {};
}

std::uint32_t Tsusceptibility_controller::cell_color(int row, int)
{
    if (auto* t = term_at_row(row)) return t->color;
    return framework::button_face_color;
}

void Tsusceptibility_controller::save_color(std::uint32_t colour, int row)
{
    if (auto* t = term_at_row(row)) t->color = colour;
}

void Tsusceptibility_controller::gridSetEditText(int column, int row, const std::string& text)
{
    auto* t = term_at_row(row);
    if (!t) return;
    // A new name does not enter the sums, so it leaves `changed` alone.
    if (column == 1) {
        t->set_name(text);
        return;
    }
    if (column == 2) {
        // Cell text 0 stands for the type column. The list is marked only when the term reports
        // that it took the text.
        if (t->set_cell_text(0, text)) changed = 1;
        return;
    }
    if (column >= 4 && column % 2 == 0 && t->set_cell_text(column / 2 - 1, text)) changed = 1;
}

// Items.

susceptibility* Tsusceptibility_controller::append_item(const std::string& type_name)
{
    auto made = make_term(type_name, *this);
    if (!made) {
        platform::message_box(framework::object_not_created_warning(type_name));
        return nullptr;
    }
    items.push_back(std::move(made));
    // The grid keeps at least one row under the headings even without terms. Starting from 2 rows,
    // the first term fills the blank row (2 < 2 fails) and the second makes it 3.
    if (grid->row_count() < item_count() + 1) grid->set_row_count(grid->row_count() + 1);
    return term(items.size() - 1);
}

void Tsusceptibility_controller::edit_item()
{
    auto* t = term_at_row(selected_row());
    if (!t) return;
    t->edit(this);
    // The outcome of the dialog is not looked at, so the model recomputes even if nothing was
    // altered in it.
    changed = 1;
}

void Tsusceptibility_controller::delete_item()
{
    const int r = selected_row();
    auto* t = term_at_row(r);
    if (!t) return;
    // Asked while the term still exists, since the question needs the object itself.
    if (!framework::may_be_deleted(*this, t)) return;
    release_item(static_cast<std::size_t>(r - 1));
    // Stops at 2 rows, which leaves one blank row once the last term has gone.
    if (grid->row_count() > 2) grid->set_row_count(grid->row_count() - 1);
    changed = 1;
}

void Tsusceptibility_controller::load_action(int index, platform::config_stream& stream)
{
    const std::string type = framework::read_type_name(stream);
    grid->set_row(0);
    new_item(type);
    // A type that could not be created leaves no term at this index. Loading must end here,
    // because the unread record of that term would put all later reads out of step.
    if (index < 0 || index >= item_count())
        throw platform::stream_error("The list cannot be read on: object of type " + type + " unknown.");
    term(static_cast<std::size_t>(index))->load_config(stream);
    changed = 1;
}

void Tsusceptibility_controller::store_action(int index, platform::config_stream& stream)
{
    auto* t = term(static_cast<std::size_t>(index));
    // The type name goes first, because load_action needs it to create the term before that term
    // can read its record. The index must belong to an existing term.
    framework::write_type_name(stream, t->type_name);
    t->store_config(stream);
}

void Tsusceptibility_controller::update_lists()
{
    framework::Tgeneric_list::update_lists();
    for (auto& item : items)
        static_cast<susceptibility&>(*item).update_lists();
}

void Tsusceptibility_controller::write_report(framework::Treport_window& window, std::uint8_t mode)
{
    if (!framework::report_window) return;
    auto& report = *framework::report_window;
    report.select_sheet(object_info_sheet);
    // Mode 1 writes the table; any other mode only selects the sheet and fits its cells.
    if (mode == 1) {
        const std::string sheet = object_info_sheet;
        window.clear_sheet();
        window.write_cell_text(sheet, 1, 1, caption());
        window.write_cell_text(sheet, 1, 5, framework::date_time_text());
        const int rows = grid->row_count();
        const int cols = grid->col_count();
        for (int p = 1; p < rows; ++p)
            window.write_cell_text(sheet, p + 3, 1, row_name(p));
        for (int c = 1; c <= cols; ++c)
            window.write_cell_text(sheet, 3, c + 1, column_name(c));
        for (int p = 1; p <= rows; ++p)
            for (int c = 1; c <= cols; ++c) {
                const std::string text = cell_name(p, c);
                // Even columns are the type and the values, odd ones the name and labels, which
                // stay text even if they look like numbers. The value in grid row 1, column 4
                // lands in sheet row 4, column 5, below the heading in row 3.
                const auto number = c % 2 == 0 ? platform::parse_double(platform::trim_blanks(text))
                                               : std::optional<double>{};
                if (number)
                    window.write_cell_number(sheet, p + 3, c + 1, *number);
                else
                    window.write_cell_text(sheet, p + 3, c + 1, text);
            }
    }
    report.autosize_cells();
}

} // namespace materials

/*
 * Manages the bindings between term parameters and master formulas, shown as a grid with value,
 * name and formula. Each slave holds a plain pointer to a term owned by the model's term list, so
 * lookups compare pointers and deletion of a bound term is refused. New slaves come from a
 * selection dialog or from a record, and both ways end in new_slave_parameter. Records carry the
 * term's index instead of its pointer, which requires the terms to be in place, in the same order,
 * before the slaves are loaded. The owner model must be set before use.
 */
#include "materials/master/slave_parameter_list.h"

#include "framework/fitting/fit_parameter_selector.h"
#include "framework/objects/deletion_question.h"
#include "framework/text/number_text.h"
#include "materials/master/master_model.h"
#include "platform/dialogs.h"

namespace materials {

namespace {
// The owner's term list.
Tsusceptibility_controller& terms_of(Tmaster_model& model)
{
    return *model.suscept_controller;
}
} // namespace

TSlave_parameter_list::TSlave_parameter_list(platform::form* owner) : framework::Tgeneric_list(owner)
{
    name = "Slave_parameter_list";
    set_caption("Slave parameters");
    type_name = "Slave parameter list";
    grid->set_col_count(4);
    grid->set_col_width(0, 20);
    grid->set_col_width(1, 65);
    grid->set_col_width(2, 171);
    grid->set_col_width(3, 295);
    if (auto* edit_button = button_bar->find_control("editbutton")) edit_button->hide();
    // Slaves are not chosen by type name, so the type selection goes and both ways of adding an
    // item lead to the parameter dialog.
    Type_selection->hide();
    if (auto* new_button = button_bar->find_control("newbutton")) new_button->on_click = [this] { NewSlaveClick(); };
    NewItem1->on_click = [this] { NewSlaveClick(); };
}

framework::slave_parameter& TSlave_parameter_list::slave(std::size_t index) const
{
    // The at call throws when the index is out of range, so callers check their row or index
    // first.
    return static_cast<framework::slave_parameter&>(*items.at(index));
}

// Compares addresses only and never follows s.term, so it also gives -1 for a slave whose term has
// left the list.
std::int32_t TSlave_parameter_list::term_index_of(const framework::slave_parameter& s) const
{
    if (!owner_model || !s.term) return -1;
    const auto& terms = terms_of(*owner_model).items;
    for (std::size_t t = 0; t < terms.size(); ++t)
        if (terms[t].get() == s.term) return static_cast<std::int32_t>(t);
    return -1;
}

bool TSlave_parameter_list::binds(std::int32_t t, std::int32_t e) const
{
    if (!owner_model) return false;
    // A negative t turns into the largest index, for which the term list is expected to return
    // null; the answer is then false.
    auto* term = terms_of(*owner_model).term(static_cast<std::size_t>(t < 0 ? -1 : t));
    if (!term) return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& s = slave(i);
        if (s.term == term && s.parameter_number == e) return true;
    }
    return false;
}

// Checks neither the range of e nor whether the parameter is already bound; that is left to the
// callers.
framework::slave_parameter* TSlave_parameter_list::new_slave_parameter(std::int32_t t, std::int32_t e)
{
    if (!owner_model || t < 0) return nullptr;
    auto* term = terms_of(*owner_model).term(static_cast<std::size_t>(t));
    if (!term) return nullptr;
    auto s = std::make_unique<framework::slave_parameter>();
    s->kind = framework::fit_parameter_kinds::term;
    s->material = owner_model;
    s->term = term;
    s->term_list = &terms_of(*owner_model);
    s->parameter_number = e;
    // Needs the term and parameter number set above, as they say which parameter the slave stands
    // for.
    s->get_best_value();
    // Taken before the move, because s is empty afterwards. The list owns the slave and the caller
    // only borrows it.
    auto* made = s.get();
    items.push_back(std::move(s));
    // One row more than there are items, for the heading: three slaves need four rows. The grid
    // only grows here.
    if (grid->row_count() < item_count() + 1) grid->set_row_count(item_count() + 1);
    return made;
}

void TSlave_parameter_list::NewSlaveClick()
{
    if (!owner_model) return;
    struct line
    {
        std::int32_t term = -1;
        std::int32_t parameter = 0; ///< 0: the term's own line
    };
    // Runs parallel to the dialog's rows, so both must be filled together. With two parameters in
    // the first term and one in the second, row 3 is the second term's own line and row 4 its
    // parameter 1.
    std::vector<line> lines;
    framework::Tfit_parameter_selector dialog(this);
    auto& terms = terms_of(*owner_model);
    for (std::size_t t = 0; t < terms.items.size(); ++t) {
        auto* term = terms.term(t);
        dialog.the_list->add_item(term->name);
        lines.push_back({static_cast<std::int32_t>(t), 0});
        for (std::int32_t k = 1; k <= term->no_of_fit_parameters(); ++k) {
            std::string text;
            term->name_of_fit_parameter(k, text);
            dialog.the_list->add_item("> " + text);
            lines.push_back({static_cast<std::int32_t>(t), k});
        }
    }
    if (dialog.show_modal() == platform::mr::ok) {
        for (const int i : dialog.the_list->selected_indices()) {
            // Term lines only serve as headings, so selecting one creates nothing.
            if (i < 0 || static_cast<std::size_t>(i) >= lines.size() || lines[i].parameter == 0) continue;
            const auto [t, k] = lines[static_cast<std::size_t>(i)];
            // A second slave on one parameter would fight the first over its value.
            if (binds(t, k)) {
                std::string text;
                terms.term(static_cast<std::size_t>(t))->name_of_fit_parameter(k, text);
                platform::message_box(text + " is already a slave parameter!");
                continue;
            }
            new_slave_parameter(t, k);
        }
    }
    grid->invalidate();
}

bool TSlave_parameter_list::delete_ok(const framework::list_object* object)
{
    // A null object names no term, so there is nothing to protect; without this test it would
    // match a slave that has no term.
    if (object == nullptr) return true;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (slave(i).term == object) {
            framework::refuse_deletion(term_used_by_master_text);
            return false;
        }
    }
    return true;
}

std::string TSlave_parameter_list::column_name(int column)
{
    switch (column) {
    case 1: return "Value";
    case 2: return "Name";
    case 3: return "Formula";
    default: return {};
    }
}

std::string TSlave_parameter_list::row_name(int row)
{
    return framework::int_to_string(row, 3);
}

std::string TSlave_parameter_list::cell_name(int row, int column)
{
    // Row 0 is the heading, so grid row 1 shows item 0; rows outside the items are left to the
    // base class.
    if (row < 1 || row > item_count()) return Tgeneric_list::cell_name(row, column);
    auto& s = slave(static_cast<std::size_t>(row - 1));
    switch (column) {
    case 0: return row_name(row);
    case 1: return framework::real_to_string(s.value, 10, s.digits);
    case 2: return s.get_name();
    case 3: return s.slave_formula;
    default: return {};
    }
}

void TSlave_parameter_list::gridSetEditText(int column, int row, const std::string& text)
{
    if (row < 1 || row > item_count()) return;
    slave(static_cast<std::size_t>(row - 1)).set_cell(column, text);
    changed = 1;
}

void TSlave_parameter_list::store_action(int index, platform::config_stream& stream)
{
    auto& s = slave(static_cast<std::size_t>(index));
    // The 0-based term index replaces the pointer, which means nothing in a later session. A slave
    // whose term is gone is written with -1.
    stream.write_int32(term_index_of(s));
    stream.write_int32(s.parameter_number);
    s.store(stream);
}

void TSlave_parameter_list::load_action(int index, platform::config_stream& stream)
{
    (void)index;
    grid->set_row(0);
    const std::int32_t t = stream.read_int32();
    const std::int32_t e = stream.read_int32();
    auto* term = owner_model ? terms_of(*owner_model).term(static_cast<std::size_t>(t < 0 ? -1 : t)) : nullptr;
    // Parameter numbers are 1-based: for a term with three parameters, 1 to 3 are accepted, while
    // 0 and 4 drop the slave with a message.
    const bool bound = term && e >= 1 && e <= term->no_of_fit_parameters();
    if (!bound) {
        // The record is read all the same, so that the stream stays in step.
        framework::slave_parameter dropped;
        dropped.kind = framework::fit_parameter_kinds::term;
        dropped.load(stream);
        platform::message_box(slave_without_term_text);
        return;
    }
    // The result is used without a null test because the checks above have already established the
    // owner and the term. Loading afterwards lets the record fill in the slave just created.
    auto* s = new_slave_parameter(t, e);
    s->load(stream);
    changed = 1;
}

} // namespace materials

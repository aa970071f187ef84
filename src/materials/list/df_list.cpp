/*
 * Keeps the materials of a program part in one list, always starting with a vacuum, and connects
 * it to the database and to drag and drop. Items are owned by the list and addressed by index, by
 * grid row (index plus one, below the title row) or by caption. A lookup by caption may import
 * from the database and so extend the list; when that fails too, the vacuum stands in. The
 * unchecked casts to TDielectric_function rely on the list holding nothing else, which new_item
 * ensures for what it adds.
 */
#include "materials/list/df_list.h"

#include "framework/objects/deletion_question.h"
#include "framework/objects/main_window_services.h"
#include "materials/core/ascii_case.h"
#include "materials/database/material_database.h"
#include "materials/drag/database_entry_drag.h"
#include "materials/list/material_factory.h"
#include "materials/list/vacuum.h"
#include "platform/dialogs.h"
#include "platform/user_input.h"

namespace materials {

namespace {
// Decides by the stored type name, so these texts must stay equal to the type names the
// Kramers-Kronig models give themselves.
bool is_kramers_kronig(const TDielectric_function& m)
{
    return m.type_name == "KKR dielectric function" || m.type_name == "KKR dielectric function (II)";
}
} // namespace

Tdf_list::Tdf_list(platform::form* owner) : framework::Tgeneric_list(owner)
{
    name = "DF_list";
    set_caption("Materials");
    type_name = df_list_type_name;
    grid->set_col_width(0, 20);
    grid->set_col_width(1, 135);
    grid->set_col_width(2, 246);
    Type_selection->set_items({"Dielectric function model", "Imported dielectric function",
                               "KKR dielectric function", "Master model", "Maxwell-Garnett model",
                               "Bruggeman model", "Looyenga model", "Bergman representation", "Vacuum"});
    Type_selection->set_item_index(0);
    Export1 = &menu().add("Export", [this] { Ex1Click(); });
    Export1->name = "Ex1";
    Importmenu1 = &menu().add("Import", [this] { Import1Click(); });
    Importmenu1->name = "Import1";
    Database1 = &menu().add("Database", [this] { Database1Click(); });
    Database1->name = "Database1";
    Database2 = &menu().add("Database");
    Database2->name = "Database2";
    Database2->visible = false;
    OpenDialog1.filter = "Dielectric function list|*.dfl|All files|*.*";
    OpenDialog1.default_ext = "dfl";
    SaveDialog1.filter = "Dielectric function list|*.dfl|All files|*.*";
    SaveDialog1.default_ext = "dfl";
    grid->on_mouse_down = [this](platform::mouse_button b, platform::shift_state, int x, int y) {
        gridMouseDown_list(b, x, y);
    };
    // The grid takes every drag over it; an entry of the database window is imported.
    grid->drop.on_drag_over = [](const platform::drop_info&) { return true; };
    grid->drop.on_drop = [this](const platform::drop_info& info) { gridDrop(info); };
    // The keys are the grid's: the window does not take them first for the view operations.
    key_preview = false;
    on_key_down = nullptr;
    // The vacuum must exist before any lookup can fall back on it. The database is made last, when
    // the list it receives is set up.
    new_item(vacuum_type_name);
    df_database = make_material_database(*this);
}

// The database is released while the list and its items still exist.
Tdf_list::~Tdf_list()
{
    df_database.reset();
}

TDielectric_function* Tdf_list::material(std::size_t index) const
{
    return index < items.size() ? static_cast<TDielectric_function*>(items[index].get()) : nullptr;
}

// Compares addresses, not captions; a material outside the list, or a null pointer, gives -1.
std::int32_t Tdf_list::index_of(const TDielectric_function* m) const
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == m) return static_cast<std::int32_t>(i);
    return -1;
}

const framework::list_item_factory& Tdf_list::factory() const
{
    return material_factory();
}

// An unknown type name leaves item empty, and the cast then yields null as it does for an object
// that is no material; both end in the warning with the list unchanged.
void Tdf_list::new_item(const std::string& type_name)
{
    const auto* make = factory().find(type_name);
    std::unique_ptr<framework::list_object> item = make ? (*make)(*this) : nullptr;
    auto* m = dynamic_cast<TDielectric_function*>(item.get());
    if (!m) {
        platform::message_box(framework::object_not_created_warning(type_name));
        return;
    }
    m->set_caption(type_name == vacuum_type_name ? "Vacuum" : "Dummy name");
    m->close();
    m->attach_to_list(*this);
    // Only the ownership moves, the object stays where it is.
    items.push_back(std::move(item));
    // The grid needs a title row plus one row per item: with 3 items, a grid of 3 rows grows to 4,
    // while one of 4 stays.
    if (grid->row_count() < item_count() + 1) grid->set_row_count(grid->row_count() + 1);
}

void Tdf_list::update_all_df()
{
    for (auto& item : items)
        static_cast<TDielectric_function&>(*item).update_data();
}

void Tdf_list::update_plot()
{
    framework::Tgeneric_list::update_plot();
    for (auto& item : items)
        static_cast<TDielectric_function&>(*item).update_plot();
}

void Tdf_list::update_lists()
{
    framework::Tgeneric_list::update_lists();
    for (auto& item : items)
        static_cast<TDielectric_function&>(*item).update_lists();
}

void Tdf_list::update_after_loading()
{
    for (auto& item : items)
        static_cast<TDielectric_function&>(*item).update_after_loading();
}

// The second pass waits until the whole list is loaded, because a mixture refers to its components
// by their index in this list.
void Tdf_list::load_config(platform::config_stream& stream)
{
    framework::Tgeneric_list::load_config(stream);
    update_after_loading();
}

// The Kramers-Kronig models keep their own grids: their transform needs a power of two, and a
// common n such as 100 is none.
void Tdf_list::set_all_ranges(std::int32_t n, framework::spectral_unit unit, float lo, float hi)
{
    for (auto& item : items) {
        auto& m = static_cast<TDielectric_function&>(*item);
        if (!is_kramers_kronig(m)) m.set_range(n, unit, lo, hi);
    }
}

// Matches the exact caption and never asks the database, whereas find_df ignores ASCII case and
// may import.
bool Tdf_list::object_exists(const std::string& name_text)
{
    for (auto& item : items)
        if (static_cast<TDielectric_function&>(*item).caption() == name_text) return true;
    return false;
}

// The result can still be null, after a second message, if the list holds no vacuum.
TDielectric_function* Tdf_list::pointer_to_df(const std::string& name_text)
{
    if (auto* m = find_df(name_text)) return m;
    platform::message_box("DF " + name_text + " not in list or database - used vacuum DF instead!");
    return pointer_to_vacuum_df();
}

TDielectric_function* Tdf_list::find_df(const std::string& name_text)
{
    const std::string wanted = ascii_upper_case(name_text);
    // The loop runs to the end, so of several materials with the same caption the last one wins.
    const auto search = [&]() -> TDielectric_function* {
        TDielectric_function* found = nullptr;
        for (auto& item : items) {
            auto& m = static_cast<TDielectric_function&>(*item);
            if (ascii_upper_case(m.caption()) == wanted) found = &m;
        }
        return found;
    };
    if (auto* m = search()) return m;
    // The import reports only success, so the search is repeated to get the new item's pointer. It
    // can still find nothing if the imported material bears another caption.
    if (df_database->database_import(*this, name_text)) return search();
    return nullptr;
}

TDielectric_function* Tdf_list::pointer_to_vacuum_df()
{
    TDielectric_function* vacuum = nullptr;
    for (auto& item : items) {
        auto& m = static_cast<TDielectric_function&>(*item);
        if (m.type_name == vacuum_type_name) vacuum = &m;
    }
    if (!vacuum) platform::message_box("Internal error - no vacuum df!");
    return vacuum;
}

void Tdf_list::clear_except_vacuum()
{
    std::vector<const framework::list_object*> deleted;
    // Going from the last row upwards keeps the rows still to be visited in place. With A, vacuum,
    // B, row 3 is deleted, row 2 skipped and row 1 deleted.
    for (int r = item_count(); r >= 1; --r) {
        const auto* m = material(static_cast<std::size_t>(r - 1));
        if (m->type_name == vacuum_type_name) continue;
        deleted.push_back(m);
        // The deletion takes no argument, so the row has to be selected first.
        grid->set_row(r);
        delete_item_no_question();
    }
    grid->invalidate();
    // One call announces all the deletions afterwards; the pointers serve to recognise the
    // objects, not to access them.
    if (!deleted.empty())
        if (auto* main = framework::main_window()) main->objects_deleted(deleted);
}

// The first exact match answers. If none matches, the value comes back as it was passed in.
framework::evaluation_result Tdf_list::evaluate_string(const std::string& name_text, const std::string& request,
                                                       float value)
{
    for (auto& item : items) {
        auto& m = static_cast<TDielectric_function&>(*item);
        if (m.caption() != name_text) continue;
        auto answer = m.evaluate_request(request, value);
        // The name was found, whatever the material made of the request.
        answer.found = true;
        return answer;
    }
    return {false, false, value};
}

// The base class is asked in every case, but a vacuum is refused whatever it answers.
bool Tdf_list::delete_ok(const framework::list_object* object)
{
    const bool ok = framework::Tgeneric_list::delete_ok(object);
    if (dynamic_cast<const Tvacuum*>(object)) {
        framework::refuse_deletion("You tried to delete vacuum - this is not allowed!");
        return false;
    }
    return ok;
}

// Row r shows item r - 1. A row without a material gives an empty drag with index -1.
material_drag Tdf_list::drag_of_selection() const
{
    const int r = selected_row();
    auto* m = dynamic_cast<TDielectric_function*>(item_at_row(r));
    if (!m) return {};
    return {const_cast<Tdf_list*>(this), m, r - 1};
}

void Tdf_list::gridMouseDown_list(platform::mouse_button button, int, int)
{
    if (button == platform::mouse_button::right) {
        edit_item();
        return;
    }
    if (button != platform::mouse_button::left) return;
    // The drag data refers to this object by address, so it is a member that outlives the handler,
    // not a local variable.
    last_drag_ = drag_of_selection();
    if (last_drag_.material)
        platform::begin_drag(*grid, platform::drag_data::of_object(&last_drag_, material_drag_type));
}

// The grid accepts any drag while it hovers, so foreign data is sorted out only here. The repaint
// follows whether or not the import succeeded.
void Tdf_list::gridDrop(const platform::drop_info& info)
{
    const auto* entry = database_entry_drag_of(info.data);
    if (!entry) return;
    df_database->database_import(*this, entry->name);
    grid->invalidate();
}

// With no material selected the cast gives null and nothing is exported.
void Tdf_list::Ex1Click()
{
    if (auto* m = dynamic_cast<TDielectric_function*>(item_at_row(selected_row()))) df_database->database_export(*m);
}

void Tdf_list::Import1Click()
{
    df_database->import_by_name(*this);
    grid->invalidate();
}

void Tdf_list::Database1Click()
{
    df_database->show();
}

} // namespace materials

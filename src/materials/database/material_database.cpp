/*
 * Moves materials between the list and the database folder. An export collects the description
 * from the material and the user's answers, then writes the object file and the description, a
 * mixture's components going before the mixture. An import creates a list item of the described
 * type, loads the object file into it and, for a mixture, asks the list for the components, which
 * can lead back into database_import. These nested calls share importing_ and cycle_refused_ to
 * detect mixtures that contain themselves. The existence test uses the window's folder, so
 * update_database_path must have run before it can find entries.
 */
#include "materials/database/material_database.h"

#include <filesystem>

#include "framework/objects/database_root.h"
#include "framework/objects/main_window_services.h"
#include "framework/objects/stream_version.h"
#include "materials/core/ascii_case.h"
#include "materials/list/df_list.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/input_dialogs.h"
#include "platform/locale_info.h"

namespace materials {

namespace {

std::string self_naming_text(const std::string& name)
{
    return "The mixture " + name + " names itself as a component and is not imported!";
}

} // namespace

// The list is kept by reference and also handed to the window, so it must outlive this object.
material_database::material_database(Tdf_list& list)
    : window(std::make_unique<TDF_Database>(&list)), list_(list)
{
    window->material_list = &list;
}

material_database::~material_database() = default;

std::unique_ptr<material_database_hook> make_material_database(Tdf_list& list)
{
    return std::make_unique<material_database>(list);
}

bool material_database::df_in_database(const std::string& name) const
{
    // Vacuum counts as present without files, so a mixture with a vacuum component does not try to
    // export it.
    if (ascii_upper_case(name) == "VACUUM") return true;
    // With an empty folder the paths below would be relative to the working directory.
    if (!legal_entry_name(name) || filepath_database().empty()) return false;
    const std::string f = filepath_database() + name;
    return platform::file_exists(f + ".oc") && platform::file_exists(f + ".b");
}

void material_database::update_database_path()
{
    const std::string& root = framework::database_root();
    // An empty root leaves the window's earlier folder as it was.
    if (root.empty()) return;
    // The folder has to be set first, because the window's update ends in a refresh that scans it.
    window->database_folder = materials_folder(root);
    window->update_database_path();
}

void material_database::show()
{
    window->show();
}

void material_database::database_export(TDielectric_function& material)
{
    const std::int32_t index = list_.index_of(&material);
    if (index < 0) return;
    if (is_mixture_type(material.type_name)) {
        // Both components must be in the list; those not yet in the database go first.
        const auto parts = mixture_components(material);
        // The components are exported by their list index, so a component outside the list cannot
        // be handled here.
        if (!parts.matrix || !parts.particle || list_.index_of(parts.matrix) < 0 ||
            list_.index_of(parts.particle) < 0) {
            platform::message_box("Please check assignments for matrix and particle DF!");
            return;
        }
        // A component that is already an entry is skipped; exporting it again would only be
        // refused because its name is taken.
        if (!df_in_database(parts.matrix->caption()))
            database_export_single(list_.index_of(parts.matrix), "DF of host material");
        if (!df_in_database(parts.particle->caption()))
            database_export_single(list_.index_of(parts.particle), "DF of particle material");
        database_export_single(index, "Effective DF of");
    } else {
        database_export_single(index, "DF of");
    }
    window->refresh();
}

bool material_database::database_export_single(std::int32_t index, const std::string& prefix)
{
    // Any negative index becomes -1 and, converted, the largest size_t, a position no list
    // reaches.
    auto* m = list_.material(static_cast<std::size_t>(index < 0 ? -1 : index));
    if (!m) return false;
    if (!valid_database_root(framework::database_root())) {
        platform::message_box(no_database_text);
        return false;
    }
    const std::string folder = materials_folder(framework::database_root());
    const std::string n = m->caption();
    const std::string f = folder + n;
    bool refused = false;
    // The name is checked before the disk is asked, so no path is built from a name that could
    // leave the folder. The description alone decides whether a name is taken.
    if (legal_entry_name(n) && platform::file_exists(f + ".oc")) {
        platform::message_box(f + ".oc" + " already exists! Use another name for the material!");
        refused = true;
    }
    if (!legal_entry_name(n)) {
        platform::message_box(n + " is no legal filename!");
        refused = true;
    }
    if (refused) return false;

    TDF_Parameter entry;
    entry.name = n;
    entry.type = m->type_name;
    entry.minimum = description_number(m->xmin);
    entry.maximum = description_number(m->xmax);
    entry.unit = std::string(framework::spectral_unit_name(m->spectral_unit));
    const std::string caption = prefix + " " + n;
    auto* main = framework::main_window();
    // The user name is taken only when the list belongs to the main window; for another owner, or
    // an empty user name, the author is asked for.
    std::string author = main && list_.owner() == dynamic_cast<platform::form*>(main) ? main->user_name() : "";
    if (author.empty()) author = platform::input_box(caption, "Entry created by:", "");
    entry.author = author;
    entry.date = platform::format_current_date_time().date;
    entry.comment = platform::input_box(caption, "Comment:", "");
    // Other materials have no components; their two texts stay empty and description_lines leaves
    // them out.
    const auto components = mixture_components(*m);
    entry.matrix = components.matrix ? components.matrix->caption() : "";
    entry.particle = components.particle ? components.particle->caption() : "";

    // The object first, then the description that makes it an entry: a failure leaves no partial entry.
    bool written = false;
    try {
        platform::config_stream stream;
        stream.write_float32(framework::write_version);
        m->store_config(stream);
        stream.save_to_file(f + ".b");
        written = true;
    } catch (const std::exception&) {
    }
    if (written) {
        if (write_text_lines(f + ".oc", description_lines(entry))) {
            m->SaveDialog1.file_name = f + ".b";
            return true;
        }
        // The description could not be written, so the object file just saved is removed;
        // otherwise an "N.b" without its "N.oc" would remain.
        platform::remove_file(f + ".b");
    }
    platform::message_box("I/O error during exporting " + n);
    return false;
}

void material_database::import_by_name(Tdf_list& list)
{
    if (!valid_database_root(framework::database_root())) {
        platform::message_box(no_database_text);
        return;
    }
    const std::string n = platform::input_box("Import a dielectric function", "Enter name of material", "");
    if (!legal_entry_name(n)) platform::message_box(n + " is no legal filename!");
    if (!database_import(list, n)) platform::message_box("Database import of " + n + " failed!");
}

bool material_database::database_import(Tdf_list& list, const std::string& name)
{
    (void)list;
    // A name lookup asks here for every name it does not find: without a database it is simply not
    // there (the menu's import says why).
    if (!valid_database_root(framework::database_root())) return false;
    // Only names that stay inside the folder are looked up.
    if (!legal_entry_name(name)) return false;
    // Upper case makes "Glass" and "GLASS" the same entry in the chain.
    const std::string key = ascii_upper_case(name);
    if (importing_.count(key) != 0) {
        cycle_refused_ = true;
        platform::message_box(self_naming_text(name));
        return false;
    }
    const std::string f = materials_folder(framework::database_root()) + name;
    // This first reading only finds out the type. A missing or unreadable description counts as no
    // mixture, and database_import_single then deals with the failure.
    bool mixture = false;
    if (platform::file_exists(f + ".oc"))
        if (const auto d = read_description(f + ".oc")) mixture = is_mixture_type(d->type);
    std::string particle, matrix;
    TDielectric_function* material = nullptr;
    if (!mixture) return database_import_single(name, false, particle, matrix, material);

    importing_.insert(key);
    // The destructor takes the key out on every way out, exceptions included; a key left behind
    // would make the next import of this mixture look like a loop.
    struct leave
    {
        std::set<std::string>& s;
        std::string k;
        ~leave() { s.erase(k); }
    } leave_chain{importing_, key};
    const bool ok = database_import_single(name, true, particle, matrix, material);
    if (!material) {
        if (ok) platform::message_box("Pointer to mixed DF not obtained [Tdf_list.database_import]!");
        return false;
    }
    // The components come from the list or, in turn, from the database; one that leads back to this
    // entry refuses the whole import.
    const bool refused_before = cycle_refused_;
    // Cleared so that the flag tells only of refusals met while this entry's components are
    // fetched, not of an earlier import.
    cycle_refused_ = false;
    TDielectric_function* matrix_df = list_.pointer_to_df(matrix);
    TDielectric_function* particle_df = list_.pointer_to_df(particle);
    // The entries being imported are in the list by now: a component that is one of them closes a loop.
    const auto in_chain = [this](const TDielectric_function* component) {
        // Compares captions with the chain, which works because an imported material gets its
        // entry's name as caption. A component that was not found is no loop.
        return component && importing_.count(ascii_upper_case(component->caption())) != 0;
    };
    const bool names_itself = in_chain(matrix_df) || in_chain(particle_df);
    if (names_itself) platform::message_box(self_naming_text(name));
    const bool cycle = cycle_refused_ || names_itself;
    // The refusal is passed outwards. If A names B and B names A, B finds A in the chain, is
    // deleted and sets the flag; A then sees it and is deleted too.
    cycle_refused_ = refused_before || cycle;
    if (cycle) {
        // The index is looked up only now, since fetching the components may have added or removed
        // list items.
        if (const std::int32_t i = list_.index_of(material); i >= 0) {
            list_.grid->set_row(i + 1);
            list_.delete_item_no_question();
        }
        return false;
    }
    // Without a loaded object file ok is false and the components are not bound, though the new
    // material stays in the list.
    return ok && bind_mixture_components(list_, *material, matrix_df, particle_df);
}

void material_database::drop_last_material()
{
    if (list_.items.empty()) return;
    // The deletion works on the grid's current row. Row 0 is the header, so the last of 3 items is
    // in row 3.
    list_.grid->set_row(list_.item_count());
    list_.delete_item_no_question();
}

bool material_database::database_import_single(const std::string& name, bool is_mixture, std::string& particle,
                                               std::string& matrix, TDielectric_function*& material)
{
    // Cleared first, so that after any early return the caller sees that no material was made.
    material = nullptr;
    const std::string f = materials_folder(framework::database_root()) + name;
    if (!platform::file_exists(f + ".oc")) return false;
    const auto description = read_description(f + ".oc");
    if (!description) {
        platform::message_box("I/O Error during reading " + name);
        return false;
    }
    if (is_mixture) {
        matrix = description->matrix;
        particle = description->particle;
    }
    const std::size_t before = list_.items.size();
    list_.new_item(description->type);
    // The item count tells whether the type was accepted; a new item is expected at the end of the
    // list.
    if (list_.items.size() == before) return false; // the factory's warning was shown
    auto* m = list_.material(list_.items.size() - 1);
    bool loaded = false;
    if (platform::file_exists(f + ".b")) {
        try {
            m->OpenDialog1.file_name = f + ".b";
            loaded = m->load_configuration();
        } catch (const std::exception&) {
            // The item was created before loading, so a failed load has to take it out again.
            drop_last_material();
            platform::message_box("I/O Error during reading " + name);
            return false;
        }
    }
    // Set after loading, so that the entry's name replaces any caption the load has set; the loop
    // test in database_import relies on it.
    m->set_caption(name);
    // Handed out even when nothing was loaded, so a mixture without an object file still goes
    // through the component and loop checks.
    if (is_mixture) material = m;
    return loaded;
}

} // namespace materials

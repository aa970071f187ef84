/*
 * Fills one drop-down list for each of the two database folders and lets the selected entry be
 * dragged from the button above it. update_database_path stores the root and rereads both folders;
 * read_collection then selects the first entry, and selection_changed brings the button's caption,
 * hint and glyph into line with it. A press on the button copies the selected name into that
 * collection's drag record, which the drop target gets back through database_drag_of and turns
 * into a path with definition_file. The root must be stored first, because the paths are built
 * from it.
 */
#include "layers/stack/stack_database_panel.h"


#include "platform/config_stream.h"
#include "platform/files.h"
#include "platform/form.h"
#include "platform/text_codec.h"

namespace layers {

const char* collection_folder(stack_collection c)
{
    return c == stack_collection::coatings ? "coatings" : "substrates";
}

// The type name is compared before the cast because the object pointer carries no type of its own.
// The result points into the record of the drag's source and is not owned by the caller.
const database_drag* database_drag_of(const platform::drag_data& data)
{
    if (data.what != platform::drag_data::kind::object || data.type_name != database_entry_drag_type) return nullptr;
    const auto* drag = static_cast<const database_drag*>(data.object);
    return drag && !drag->name.empty() ? drag : nullptr;
}

stack_database_panel::stack_database_panel(platform::form& window)
{
    panel = &window.add<platform::panel>("database_panel");
    panel->set_align(platform::align::bottom);
    panel->set_height(56);
    for (auto c : {stack_collection::coatings, stack_collection::substrates}) {
        auto& k = of(c);
        const int left = c == stack_collection::coatings ? 4 : 300;
        const std::string folder = collection_folder(c);
        k.button = &panel->add<platform::tool_button>(folder + "_button");
        k.button->set_bounds(left, 2, 280, 25);
        k.button->show_hint = true;
        k.list = &panel->add<platform::combo_box>(folder + "_list");
        k.list->style = platform::combo_style::drop_down_list;
        k.list->set_bounds(left, 29, 280, 23);
        // The handlers keep this and the collection's value and look the controls up again, as the
        // reference k ends with the loop pass. The panel object must therefore stay at its address
        // while they are installed.
        k.list->on_change = [this, c] { selection_changed(c); };
        k.button->on_mouse_down = [this, c](platform::mouse_button b, platform::shift_state, int, int) {
            auto& k = of(c);
            if (b != platform::mouse_button::left || k.list->item_index() < 0) return;
            k.drag = {c, k.list->text()};
            platform::begin_drag(*k.button, platform::drag_data::of_object(&k.drag, database_entry_drag_type));
        };
    }
}

void stack_database_panel::update_database_path(const std::string& root)
{
    root_ = root;
    read_collection(stack_collection::coatings);
    read_collection(stack_collection::substrates);
}

void stack_database_panel::read_collection(stack_collection c)
{
    auto& k = of(c);
    // The types are registered once and survive later rescans. Type 0, the definition file, is the
    // one read_collection tests and takes the entry names from.
    if (!k.files) {
        k.files.emplace();
        k.files->set_type("ls", 0);
        k.files->set_type("txt", 1);
        k.files->set_type("bmp", 2);
        k.files->set_type("ico", 3);
    }
    // Both lists are emptied before the scan, so a folder that cannot be scanned leaves no entries
    // of the previous root.
    k.files->clear_elements();
    k.list->set_items({});
    if (!k.files->scan_path(platform::join_path(root_, collection_folder(c)))) return;
    std::vector<std::string> names;
    for (int e = 0; e < k.files->element_count(); ++e) {
        const auto& element = k.files->element(e);
        // An entry counts only if its definition file exists: glass.ls is listed as "glass", while
        // a lone glass.txt is not.
        if (!element.exists.empty() && element.exists[0])
            names.push_back(platform::change_file_ext(platform::extract_file_name(element.file_names[0]), ""));
    }
    k.list->set_items(std::move(names));
    if (!k.list->items().empty()) {
        k.list->set_item_index(0);
        selection_changed(c);
    }
}

// Finds the element by the bare name of its definition file. The result is also empty before the
// first scan and for an extension that was not registered.
std::string stack_database_panel::companion(stack_collection c, const std::string& name, const char* extension) const
{
    const auto& k = collections[static_cast<std::size_t>(c)];
    if (!k.files) return {};
    const int type = k.files->type_index(extension);
    for (int e = 0; e < k.files->element_count() && type >= 0; ++e) {
        const auto& element = k.files->element(e);
        if (platform::change_file_ext(platform::extract_file_name(element.file_names[0]), "") != name) continue;
        const auto t = static_cast<std::size_t>(type);
        return t < element.exists.size() && element.exists[t] ? element.file_names[t] : std::string();
    }
    return {};
}

void stack_database_panel::selection_changed(stack_collection c)
{
    auto& k = of(c);
    const std::string name = k.list->text();
    k.button->set_caption(name);
    std::string hint;
    if (const std::string txt = companion(c, name, "txt"); !txt.empty()) {
        try {
            const std::string text = platform::read_file_text(txt);
            // Without a line break, find gives npos and the whole text becomes the hint. A file
            // that cannot be read leaves the hint empty.
            hint = text.substr(0, text.find('\n'));
        } catch (const platform::stream_error&) {
        }
        // Cutting at the line feed leaves the carriage return of a Windows line end behind.
        if (!hint.empty() && hint.back() == '\r') hint.pop_back();
        hint = platform::cp1252_to_utf8(hint);
    }
    k.button->hint = hint;
    k.button->glyph = companion(c, name, "bmp");
    k.button->changed();
}

std::string stack_database_panel::definition_file(stack_collection c, const std::string& name) const
{
    return platform::join_path(platform::join_path(root_, collection_folder(c)), name + ".ls");
}

} // namespace layers

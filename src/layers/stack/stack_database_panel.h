// The panel below a stack's grid: the coatings (left) and substrates (right) of the database folder,
// each a drop-down list with a button above it that shows the selected entry and is dragged onto the
// grid to insert that definition.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "framework/files/file_list.h"
#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/drag_drop.h"
#include "platform/panels.h"

namespace layers {

/// The type name of the drag data of a coating or substrate button (its object is a database_drag).
inline constexpr const char* database_entry_drag_type = "Layer stack database entry";

/// Which collection of the database folder.
enum class stack_collection { coatings = 0, substrates = 1 };

/// The folder name of a collection: "coatings" or "substrates".
const char* collection_folder(stack_collection c);

struct database_drag
{
    stack_collection collection = stack_collection::coatings;
    std::string name; ///< the entry's name, empty: nothing is dragged
};

/// The entry a drop carries, or nullptr.
const database_drag* database_drag_of(const platform::drag_data& data);

class stack_database_panel
{
  public:
    /// Builds the panel at the bottom of the form.
    explicit stack_database_panel(platform::form& window);

    struct collection_controls
    {
        /// Created on first use with the types ls (0), txt (1), bmp (2), ico (3).
        std::optional<framework::TFileList_Score> files;
        platform::combo_box* list = nullptr;
        platform::tool_button* button = nullptr;
        database_drag drag; ///< what a drag of the button carries
    };
    platform::panel* panel = nullptr;
    std::array<collection_controls, 2> collections;

    collection_controls& of(stack_collection c) { return collections[static_cast<std::size_t>(c)]; }
    /// Re-reads both collections from `root` (the database root folder).
    void update_database_path(const std::string& root);
    /// The selection of a collection changed: the button shows the entry, the first line of its txt file
    /// as its hint and its bmp file as its glyph.
    void selection_changed(stack_collection c);
    /// The path of an entry's definition file.
    std::string definition_file(stack_collection c, const std::string& name) const;

  private:
    void read_collection(stack_collection c);
    /// The file of a type for the entry of that name, empty when it is missing.
    std::string companion(stack_collection c, const std::string& name, const char* extension) const;
    std::string root_;
};

} // namespace layers

// The database window "Dielectric functions database": the entries of the database folder in a grid,
// the selected entry's description with its editable comment, and a preview of its dielectric
// function. Entries are dragged from the grid onto the material list or a layer row.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/complex_field/generic_complex_field.h"
#include "framework/files/file_list.h"
#include "materials/core/dielectric_function.h"
#include "materials/database/df_description.h"
#include "materials/drag/database_entry_drag.h"
#include "platform/basic_controls.h"
#include "platform/draw_grid.h"

namespace materials {

class Tdf_list;

/// The height below which the window is not made smaller.
inline constexpr int database_window_min_height = 405;

/// The preview of a file that is no material object file.
inline constexpr const char* preview_not_recognized_text = "File format not recognized by view object";

class TDF_Database : public framework::Tgeneric_complex_field
{
  public:
    explicit TDF_Database(platform::form* owner = nullptr);
    ~TDF_Database() override;

    /// The folder of the entries with a trailing separator.
    std::string database_folder;
    Tdf_list* material_list = nullptr;
    framework::TFileList file_list;
    /// The entries in file-list order, with the paths of their two files.
    std::vector<TDF_Parameter> entries;
    std::vector<std::string> description_files, object_files;
    /// The preview: a plain material, never shown as a window of its own.
    std::unique_ptr<TDielectric_function> preview;
    std::int32_t selected_entry = -1; ///< 0-based; -1 before the first selection

    platform::label* Connect_Label = nullptr;
    platform::label* name_label = nullptr;
    platform::label* type_label = nullptr;
    platform::label* minmax_label = nullptr;
    platform::label* person_label = nullptr;
    platform::label* date_label = nullptr;
    platform::memo* Comment_Memo = nullptr;
    platform::label* Matrix_label1 = nullptr;
    platform::label* Particle_label1 = nullptr;
    platform::label* Matrix_label = nullptr;
    platform::label* Particle_label = nullptr;
    platform::draw_grid* StringGrid = nullptr;
    platform::panel* Panel1 = nullptr; ///< the top panel
    platform::panel* Panel3 = nullptr; ///< the description on the left
    platform::panel* Panel4 = nullptr; ///< the grid at the bottom
    /// The last mouse press was in the preview: keys go to the preview's plot, not to the grid.
    bool plot_has_keyboard = false;

    /// Shows the root, then refresh.
    void update_database_path();
    /// Scans the folder, reads the descriptions, selects row 1 when there is an entry.
    void refresh();
    /// The grid text of a cell (header row 0, entry k in row k + 1).
    std::string cell_text(int column, int row) const;
    /// A new selection: a modified comment is first written into the previous entry's description
    /// (its other lines as they were), then the entry is shown and previewed.
    void StringGridSelectCell(int row);
    /// Loads a material object file of any kind the program writes into the preview; anything else
    /// shows preview_not_recognized_text and keeps the previous preview.
    void preview_file(const std::string& path);
    /// The name of the entry in the grid's current row, or empty.
    std::string current_entry_name() const;

    /// The base's update, then the refresh.
    void Update1Click();
    /// A press strictly inside the preview gives it the keyboard (and zooms as in every field window).
    void FormMouseDown(platform::mouse_button button, int x, int y);
    /// A press on the description or on the grid gives the keyboard back to the grid.
    void Panel3MouseDown();
    /// The left button starts a drag of the current row's entry; the right one does nothing.
    void StringGridMouseDown(platform::mouse_button button);
    /// A material dragged from the material list onto the grid is exported (the list's "Export").
    void StringGridDrop(const platform::drop_info& info);
    /// With the preview holding the keyboard the keys pan and zoom it; otherwise the arrows move the
    /// grid's current cell within the entries.
    void process_key_input(platform::key_code key, platform::shift_state shift) override;
    /// The grid takes 40 % of the height below the caption.
    void ResizeEvent();
    /// A requested height below database_window_min_height becomes that height.
    static void FormCanResize(int& width, int& height);
    /// The page lies right of the description, between the top panel and the grid.
    platform::rect page_area() const override;
    /// The preview as the window's data, so that the base's drawing and key handling show it.
    void do_plot() override;
    /// The drag a press on the grid starts.
    const database_entry_drag& entry_drag() const { return entry_drag_; }

  private:
    void show_entry(std::size_t index);
    void write_comment(std::size_t index);
    bool comment_modified_ = false;
    database_entry_drag entry_drag_;
};

} // namespace materials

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
#include "platform/basic_controls.h"
#include "platform/draw_grid.h"

namespace materials {

class Tdf_list;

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

    void do_plot() override;

  private:
    void show_entry(std::size_t index);
    void write_comment(std::size_t index);
    bool comment_modified_ = false;
};

} // namespace materials

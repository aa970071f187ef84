// Scans of one folder for files of a primary extension and their companions of the same base name
// (layer-stack files with their hint texts, pictures and icons in the database folders).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

struct TFileListElement
{
    /// Per type: the full path of the file, or "---" for a companion that is missing.
    std::vector<std::string> file_names;
    /// Per type: whether the file exists (entry 0, the primary file, always).
    std::vector<bool> exists;
};

/// The result of a lookup of one file of an element.
struct typed_file
{
    bool exists = false;
    std::string file_name;
};

class TFileList
{
  public:
    /// One empty type and no elements.
    TFileList();
    virtual ~TFileList() = default;

    /// Sets type `index` (extension without dot), growing the list of types with empty ones as needed.
    void set_type(std::string extension, int index);
    /// Leaves one empty type.
    void clear_types();
    /// Index of the type equal to `extension` (the last one when several are), -1 when none.
    int type_index(std::string_view extension) const;
    /// "." and the type; "" for an index outside the list.
    std::string type_extension(int index) const;
    int type_count() const noexcept { return static_cast<int>(types_.size()); }

    /// Appends an element for every file of the folder whose extension is type 0 (compared exactly,
    /// with regard to case), in the folder listing's order. False when the folder cannot be listed.
    bool scan_folder(char drive, const std::string& folder);
    /// scan_folder(drive_letter(path), strip_drive(path)).
    bool scan_path(const std::string& path);
    /// Whether the name is among the files of the last scanned folder, without regard to case.
    bool is_listed(std::string_view file_name) const;
    /// The real name of a listed file that equals `file_name` without regard to case.
    std::optional<std::string> listed_name(std::string_view file_name) const;

    int element_count() const noexcept { return static_cast<int>(elements_.size()); }
    const TFileListElement& element(int index) const
    {
        return *elements_.at(static_cast<std::size_t>(index));
    }
    /// Frees all elements; a scan appends to what is there.
    void clear_elements();

    /// The file of one type of an element; a message and false for an element index or extension that
    /// does not exist.
    typed_file file_of_type(int element_index, std::string_view extension) const;
    /// The same by type index; a message and false for a type index outside the list.
    typed_file file_of_type_index(int element_index, int type_index) const;

  protected:
    /// Fills the companion entries (types 1 ..) of a new element for the base name.
    virtual void complete_element(TFileListElement& element, char drive, const std::string& base,
                                  const std::string& folder);

  private:
    std::vector<std::unique_ptr<TFileListElement>> elements_;
    std::vector<std::string> types_;
    std::vector<std::string> listed_; ///< the files of the last scanned folder
};

/// The file list of the layer-stack window's database of coatings and substrates.
class TFileList_Score : public TFileList
{
};

} // namespace framework

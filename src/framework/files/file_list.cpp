/*
 * Finds files of one primary extension in a folder and pairs each with its companions of the same
 * base name. The types are set first; a scan then stores the folder listing, appends one element
 * per primary file and lets complete_element look up the companions in that listing. Lookups by
 * extension or type index read the finished elements and do not touch the disk. Elements collect
 * over several scans, while the listing is that of the last successful one.
 */
#include "framework/files/file_list.h"

#include <stdexcept>

#include "framework/files/file_name_helpers.h"
#include "framework/workbook/upper_case.h"
#include "platform/dialogs.h"
#include "platform/files.h"

namespace framework {

TFileList::TFileList()
{
    // Type 0 has to exist from the start, because scan_folder writes entry 0 of each element
    // without a check.
    clear_types();
}

void TFileList::set_type(std::string extension, int index)
{
    if (index < 0) throw std::out_of_range("Negative file type index");
    if (static_cast<std::size_t>(index) >= types_.size()) types_.resize(static_cast<std::size_t>(index) + 1);
    types_[static_cast<std::size_t>(index)] = std::move(extension);
}

void TFileList::clear_types()
{
    types_.assign(1, std::string());
}

int TFileList::type_index(std::string_view extension) const
{
    int found = -1;
    // There is no early exit, so of several equal types the last index wins.
    for (std::size_t i = 0; i < types_.size(); ++i)
        if (types_[i] == extension) found = static_cast<int>(i);
    return found;
}

std::string TFileList::type_extension(int index) const
{
    // An empty type inside the list gives ".", which differs from the "" of an illegal index.
    if (index < 0 || index >= type_count()) return {};
    return "." + types_[static_cast<std::size_t>(index)];
}

bool TFileList::scan_folder(char drive, const std::string& folder)
{
    // An empty file name makes build_path return the folder itself, ending in "/".
    auto files = platform::list_files(build_path(drive, folder, ""));
    // Returning before listed_ is replaced keeps the earlier listing and elements intact when the
    // folder cannot be listed.
    if (!files) return false;
    listed_ = std::move(*files);
    const std::string primary = type_extension(0);
    for (const std::string& f : listed_) {
        if (extension_of(f) != primary) continue;
        auto element = std::make_unique<TFileListElement>();
        // Both vectors get one entry per type known now; file_of_type checks for types that were
        // added later.
        element->file_names.assign(types_.size(), std::string());
        element->exists.assign(types_.size(), false);
        element->file_names[0] = build_path(drive, folder, f);
        element->exists[0] = true;
        // The reference stays valid after the move, since the element lives on the heap and only
        // its unique_ptr changes hands. The element is already counted in the list when
        // complete_element runs.
        TFileListElement& e = *element;
        elements_.push_back(std::move(element));
        complete_element(e, drive, strip_extension(f), folder);
    }
    return true;
}

bool TFileList::scan_path(const std::string& path)
{
    return scan_folder(drive_letter(path), strip_drive(path));
}

std::optional<std::string> TFileList::listed_name(std::string_view file_name) const
{
    const std::string wanted = detail::upper_case(file_name);
    // An exact match wins over one that differs in case only.
    for (const std::string& f : listed_)
        if (f == file_name) return f;
    for (const std::string& f : listed_)
        if (detail::upper_case(f) == wanted) return f;
    return std::nullopt;
}

bool TFileList::is_listed(std::string_view file_name) const
{
    return listed_name(file_name).has_value();
}

void TFileList::clear_elements()
{
    elements_.clear();
}

void TFileList::complete_element(TFileListElement& element, char drive, const std::string& base,
                                 const std::string& folder)
{
    for (int i = 1; i < type_count(); ++i) {
        const auto idx = static_cast<std::size_t>(i);
        if (const auto real = listed_name(base + type_extension(i))) {
            element.exists[idx] = true;
            element.file_names[idx] = build_path(drive, folder, *real);
        } else {
            element.exists[idx] = false;
            // The marker tells a missing companion from a refused lookup, which returns an empty
            // file name.
            element.file_names[idx] = "---";
        }
    }
}

typed_file TFileList::file_of_type(int element_index, std::string_view extension) const
{
    if (element_index < 0 || element_index >= element_count()) {
        platform::message_box(std::to_string(element_index) + " out of bounds! [FileList]");
        return {};
    }
    const int t = type_index(extension);
    if (t < 0) {
        platform::message_box(std::string(extension) + " not defined! [FileList]");
        return {};
    }
    const TFileListElement& e = element(element_index);
    const auto idx = static_cast<std::size_t>(t);
    // Types set after the scan have no entry in older elements.
    if (idx >= e.file_names.size()) return {false, "---"};
    return {e.exists[idx], e.file_names[idx]};
}

typed_file TFileList::file_of_type_index(int element_index, int type_index) const
{
    if (type_index < 0 || type_index >= type_count()) {
        platform::message_box(std::to_string(type_index) + " is no legal typ index! [FileList]");
        return {};
    }
    // The element index is checked in file_of_type, so both lookups share the same messages and
    // results.
    return file_of_type(element_index, types_[static_cast<std::size_t>(type_index)]);
}

} // namespace framework

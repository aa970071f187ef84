// Pictures on a page: bitmap views (stretched or at their own size) and metafile views, loaded from
// files, pasted from the clipboard, exported, and stored inside the configuration.
#pragma once
#include <string>

#include "framework/objects/list_item_factory.h"
#include "views/base/generic_view.h"
#include "views/pictures/picture_images.h"

namespace views {

/// An element whose default picture comes from the program's "pictures" folder when the user places
/// it; an element made for reading a stream takes its picture from the record.
class default_picture_element
{
  public:
    virtual ~default_picture_element() = default;
    virtual void load_default_picture() = 0;
};

/// The 256-byte zero-terminated file-name field of picture and video records.
void write_file_name_field(platform::config_stream& stream, const std::string& text);
std::string read_file_name_field(platform::config_stream& stream);

/// What bitmap and metafile views share: the picture, its file and the dialogs.
class picture_view : public generic_view
{
  public:
    stored_picture picture;
    std::string file_name; ///< at most 255 characters; "Clipboard" after a paste

    /// The open dialog in "pictures" below the program folder; an unreadable file shows why and keeps
    /// the old picture.
    void edit() override;
    /// The clipboard's picture when it holds one of the kind; "Clipboard" as the source in any case.
    void paste_action() override;
    /// The save dialog; the picture's file is written through a temporary file.
    void export_action() override;
    std::string cell_name(int column) override;
    void draw(platform::canvas& canvas, const view_scales& scales) override;
    /// Takes the picture of a file; false, with the fault shown, when it cannot be used.
    bool load_picture_file(const std::string& path);

  protected:
    picture_view(std::string type_name, bool metafile);
    std::optional<stored_picture> picture_of(std::vector<std::uint8_t> bytes, std::string& fault) const;

  private:
    bool metafile_;
};

class bitmap_view : public picture_view
{
  public:
    bitmap_view() : bitmap_view("Bitmap view") {}
    /// file_name (256 bytes), then the bitmap file image.
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;

  protected:
    explicit bitmap_view(std::string type_name) : picture_view(std::move(type_name), false) {}
};

/// Draws the bitmap unscaled at the element's upper left corner.
class bitmap_view_no_stretch : public bitmap_view
{
  public:
    bitmap_view_no_stretch() : bitmap_view("Bitmap view (no stretch)") {}
    void draw(platform::canvas& canvas, const view_scales& scales) override;
};

class metafile_view : public picture_view
{
  public:
    metafile_view() : metafile_view("Metafile view") {}
    /// file_name (256 bytes), then the enhanced-metafile image.
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;

  protected:
    explicit metafile_view(std::string type_name) : picture_view(std::move(type_name), true) {}
};

/// Adds the pictures, the buttons and the video; one line per class.
void register_picture_views(framework::list_item_factory& factory);

} // namespace views

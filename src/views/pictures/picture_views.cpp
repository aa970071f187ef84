/*
 * Gives bitmap and metafile elements their shared editing, clipboard, export and drawing code,
 * with one flag choosing the format. A new picture from a file or the clipboard goes through the
 * checks first and replaces the old one only when it passes. In a configuration the record is the
 * generic part, a fixed file-name field and the image, and loading must read them in the order in
 * which storing wrote them.
 */
#include "views/pictures/picture_views.h"

#include "framework/text/program_files.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "views/base/view_factory.h"
#include "views/pictures/picture_clipboard.h"

namespace views {

namespace {

// One byte is kept for the ending zero, so 255 characters are usable.
constexpr std::size_t file_name_field = 256;

} // namespace

void write_file_name_field(platform::config_stream& stream, const std::string& text)
{
    // A name of 300 characters keeps its first 255; a shorter one is filled with zeros to 256
    // bytes.
    std::string field = text.substr(0, file_name_field - 1);
    field.resize(file_name_field, '\0');
    stream.write_bytes(field);
}

std::string read_file_name_field(platform::config_stream& stream)
{
    // Takes the whole field even when the name ends early, so that the stream then stands at the
    // image.
    const std::vector<std::uint8_t> field = stream.read_bytes(file_name_field);
    std::string text;
    for (std::uint8_t c : field) {
        if (c == 0) break;
        text.push_back(static_cast<char>(c));
    }
    return text;
}

picture_view::picture_view(std::string type_name, bool metafile)
    : generic_view(std::move(type_name)), metafile_(metafile)
{
    left = 100;
    top = 100;
    width = 4000;
    height = 4000;
    name = "No picture yet";
}

std::optional<stored_picture> picture_view::picture_of(std::vector<std::uint8_t> bytes,
                                                       std::string& fault) const
{
    return metafile_ ? metafile_picture(std::move(bytes), &fault) : bitmap_picture(std::move(bytes), &fault);
}

bool picture_view::load_picture_file(const std::string& path)
{
    std::optional<std::vector<std::uint8_t>> bytes = read_picture_file(path);
    // Shown when there are no bytes at all; otherwise picture_of puts its own reason here.
    std::string fault = "the file cannot be read";
    std::optional<stored_picture> p;
    if (bytes) p = picture_of(std::move(*bytes), fault);
    if (!p) {
        platform::message_box("Input operation failed ! " + path + ": " + fault + ".");
        return false;
    }
    picture = std::move(*p);
    // Cut as the stored field would cut it, so the name is the same after saving and loading.
    file_name = path.substr(0, file_name_field - 1);
    return true;
}

void picture_view::edit()
{
    platform::open_dialog dialog;
    dialog.initial_dir = framework::program_file_path("pictures");
    dialog.file_name = metafile_ ? "*.emf" : "*.bmp";
    if (dialog.execute()) load_picture_file(dialog.file_name);
}

void picture_view::paste_action()
{
    if (auto p = metafile_ ? clipboard_metafile() : clipboard_bitmap()) picture = std::move(*p);
    file_name = "Clipboard";
}

void picture_view::export_action()
{
    platform::save_dialog dialog;
    dialog.initial_dir = framework::program_file_path("pictures");
    dialog.file_name = metafile_ ? "*.emf" : "*.bmp";
    if (!dialog.execute()) return;
    try {
        // Without a picture the empty image is written, so the exported file still has the right
        // format.
        const std::vector<std::uint8_t> bytes =
            picture.empty() ? (metafile_ ? empty_metafile() : empty_bitmap()) : picture.bytes;
        platform::write_file_atomically(dialog.file_name, bytes);
    } catch (const std::exception& e) {
        platform::message_box(e.what());
    }
}

std::string picture_view::cell_name(int column)
{
    return column == 6 ? file_name : generic_view::cell_name(column);
}

void picture_view::draw(platform::canvas& canvas, const view_scales& scales)
{
    // Tests the drawn form, not empty(): a metafile that could not be converted keeps its bytes
    // for saving but has nothing to draw.
    if (!picture.drawn.bytes.empty()) canvas.draw_image(pixel_bounds(scales), picture.drawn);
}

void bitmap_view::load_config(platform::config_stream& stream)
{
    generic_view::load_config(stream);
    file_name = read_file_name_field(stream);
    picture = read_bitmap_image(stream);
}

void bitmap_view::store_config(platform::config_stream& stream)
{
    generic_view::store_config(stream);
    write_file_name_field(stream, file_name);
    write_bitmap_image(stream, picture);
}

void bitmap_view_no_stretch::draw(platform::canvas& canvas, const view_scales& scales)
{
    if (picture.empty()) return;
    // The bitmap's own size, from its checked info header.
    const std::optional<bitmap_header> header = bitmap_header_of(picture.bytes);
    if (!header) return;
    // Rows stored from the top down have a negative height. bitmap_picture has limited the sides
    // to 65536, so the sign change cannot overflow.
    const int w = header->width, h = header->height < 0 ? -header->height : header->height;
    const int x = to_pixel(left, scales.x), y = to_pixel(top, scales.y);
    // Only the corner follows the page scale; a 200 x 100 bitmap covers 200 x 100 pixels at any
    // zoom.
    canvas.draw_image({x, y, x + w, y + h}, picture.drawn);
}

void metafile_view::load_config(platform::config_stream& stream)
{
    generic_view::load_config(stream);
    file_name = read_file_name_field(stream);
    picture = read_metafile_image(stream);
}

void metafile_view::store_config(platform::config_stream& stream)
{
    generic_view::store_config(stream);
    write_file_name_field(stream, file_name);
    write_metafile_image(stream, picture);
}

} // namespace views

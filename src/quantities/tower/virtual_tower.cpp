// The virtual tower window and its perspective drawing.
#include "quantities/tower/virtual_tower.h"

#include <cmath>
#include <numbers>
#include <string>

#include "framework/objects/main_window_services.h"
#include "platform/config_stream.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "quantities/color/virtual_tower_object.h"

namespace quantities {

namespace {

using framework::vector3;

constexpr int picture_width = 481;
constexpr int picture_height = 736;

vector3 minus(const vector3& a, const vector3& b)
{
    // The last two arguments of v3_combine are the factors of the two vectors, here 1 and -1.
    return framework::v3_combine(a, b, 1, -1);
}

/// A pixel coordinate: rounded half to even; a point far outside the picture (or no number at all, from
/// a ray almost parallel to the plane) is held at a distance every canvas can draw.
int to_pixel(long double v)
{
    constexpr long double limit = 1e6L;
    // The negated comparison is also true for NaN, which fails every ordered test. Together with
    // the next line it leaves only values within one million for the cast, as converting NaN or a
    // value too large for int is undefined.
    if (!(v > -limit)) return v > 0 ? int(limit) : -int(limit);
    if (v > limit) return int(limit);
    return static_cast<int>(std::nearbyint(v));
}

/// The bytes of a regular file (a folder or a pipe is never read), empty when there are none.
std::vector<std::uint8_t> file_bytes(const std::string& path)
{
    if (!platform::file_exists(path)) return {};
    if (auto bytes = views::read_picture_file(path)) return std::move(*bytes);
    return {};
}

views::stored_picture program_picture(const char* file)
{
    std::optional<views::stored_picture> p = views::program_metafile(file, false);
    // A picture that cannot be loaded becomes an empty one, which lets_plot skips, so the window
    // works without the file.
    return p ? std::move(*p) : views::stored_picture{};
}

} // namespace

// The angle lies between the outward normal and the direction from the pane to the eye: 0 is seen
// head-on, above 90 from behind. With the eye at (-160, -350, 20) and a centre at (0, 0, 20),
// façade A gives cos = 160 / 384.8, about 65.4 degrees, and façade B 350 / 384.8, about 24.6.
long double viewing_angle(const vector3& normal, const vector3& centre, const vector3& observer)
{
    const vector3 v = minus(observer, centre);
    const long double length = framework::v3_length(v);
    // An eye in the pane's centre sees it edge-on.
    if (!(length > 0)) return 90;
    long double c = framework::v3_dot(normal, v) / length;
    // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
    if (c > 1) c = 1;
    if (c < -1) c = -1;
    return std::acos(c) * 180 / std::numbers::pi_v<long double>;
}

std::uint8_t pane_grey(long double angle)
{
    if (angle > 90) return 0;
    // An angle of 0 gives 255 and one of 65.4 degrees gives 106.
    const long double g = std::nearbyint(255 * std::cos(angle * std::numbers::pi_v<long double> / 180));
    return g > 0 ? static_cast<std::uint8_t>(g) : 0;
}

Tvirtual_tower::Tvirtual_tower(platform::form* owner) : framework::Tgeneric_zento_object(owner)
{
    set_caption("Virtual tower");

    illumination_label = &toolbar->add<platform::label>("illumination_label");
    illumination_label->set_caption("Illumination:");
    illumination_label->set_bounds(220, 7, 62, 16);
    spectrum_selector = &toolbar->add<platform::combo_box>("spectrum_selector");
    spectrum_selector->style = platform::combo_style::drop_down_list;
    // The order of the items must stay that of illuminant_index, because illuminant() returns the
    // item index itself. The initial index 1 is D65.
    spectrum_selector->set_items({"A", "D65", "C"});
    spectrum_selector->set_item_index(1);
    spectrum_selector->set_bounds(286, 3, 60, 21);
    lightness_label = &toolbar->add<platform::label>("lightness_label");
    lightness_label->set_caption("L:");
    lightness_label->set_bounds(356, 7, 12, 16);
    lightness_label->set_visible(false);
    lightness_bar = &toolbar->add<platform::scroll_bar>("lightness_bar");
    lightness_bar->set_bounds(370, 5, 100, 17);
    lightness_bar->set_position(50);
    lightness_bar->set_visible(false);

    Image1 = &add<platform::image>("Image1");
    Image1->set_align(platform::align::client);
    Image1->stretch = false;

    // These items come from the base window and are hidden, not removed, so its pointers to them
    // stay usable.
    for (platform::menu_item* hidden : {New1, Open1, Save1, SaveAs1, Options1})
        hidden->visible = false;
    SaveBitmapAs1 = &File1->insert(0, "Save Bitmap As ...", [this] { SaveBitmapAs1Click(); });
    SaveBitmapAs1->name = "SaveBitmapAs1";
    CopyToClipboard1 = &File1->insert(1, "Copy to Clipboard");
    CopyToClipboard1->name = "CopyToClipboard1";
    // The dialog is created further down; the handler looks up `parameters` only when clicked, so
    // the order does no harm.
    Parameters1 = &menu().insert(1, "Parameters", [this] { parameters->show(); });
    Parameters1->name = "Parameters1";
    Parameters1->visible = false;
    BackgroundImage1 = &menu().insert(2, "Background image", [this] { BackgroundImage1Click(); });
    BackgroundImage1->name = "BackgroundImage1";
    BackgroundImage1->visible = false;
    Update1->caption = "&Build  tower";
    Update1->on_click = [this] { build_tower(); };

    bitmap_dialog.filter = "Bitmaps|*.bmp";
    bitmap_dialog.default_ext = "bmp";
    bitmap_dialog.overwrite_prompt = true;
    background_dialog.filter = "Bitmap|*.bmp|All files|*.*";

    parameters = std::make_unique<Tpara_virtual_tower>(this);
    parameters->pixels_1 = picture_width;
    parameters->pixels_2 = picture_height;
    // The eye starts at negative x and negative y, the side both façades face, so both are visible
    // in the first picture.
    parameters->observer = {-160, -350, 20};
    parameters->target = {200, 200, 0};
    parameters->length_1 = 5;
    parameters->length_2 = 5;
    parameters->screen_distance = 14;
    parameters->rotation_angle = 0;
    // These two axes are only starting values; calc_screen_vectors replaces them at every drawing.
    parameters->screen_vector_1 = {1, 0, 0};
    parameters->screen_vector_2 = {0, 0, 1};
    // The edits do not follow the fields by themselves, so this has to come after the last
    // assignment.
    parameters->fill_edits();

    background_picture = program_picture("virtual_tower_background.emf");
    foreground_picture = program_picture("virtual_tower_foreground.emf");
    origin_left = 0;
    origin_top = 0;

    // The toolbar and the status panel are added to the height so that they do not take rows from
    // the 736 of the picture.
    set_client_size(picture_width, toolbar->height() + picture_height + status_panel->height());
    menu().changed();
}

Tvirtual_tower::~Tvirtual_tower()
{
    // The dialog is destroyed here, while the window it was given as owner still has all its
    // members.
    parameters.reset();
}

// The plane stands at right angles to the line of sight, screen_distance in front of the eye. It
// must be computed anew after any change of eye, target, distance or lengths and before
// hit_on_screen is called.
void Tvirtual_tower::calc_screen_vectors()
{
    Tpara_virtual_tower& p = *parameters;
    vector3 d = minus(p.target, p.observer);
    framework::v3_normalize(d);
    view_direction_ = d;
    p.screen_centre = framework::v3_combine(p.observer, d, 1, p.screen_distance);
    // The cross product with the vertical is horizontal and points to the observer's right:
    // looking along +y gives (1, 0, 0).
    p.screen_vector_1 = framework::v3_cross(d, {0, 0, 1});
    // Looking almost straight up or down leaves this product near zero, with no usable direction,
    // so the x axis stands in.
    if (framework::v3_length(p.screen_vector_1) < 1e-4L) p.screen_vector_1 = {1, 0, 0};
    // Right crossed with forward points up. The order of the factors matters: exchanging them
    // would turn the picture upside down.
    p.screen_vector_2 = framework::v3_cross(p.screen_vector_1, d);
    framework::v3_set_length(p.screen_vector_1, p.length_1);
    framework::v3_set_length(p.screen_vector_2, p.length_2);
    // For positive lengths this normal points back to the eye, opposite to view_direction_.
    screen_normal = framework::v3_cross(p.screen_vector_1, p.screen_vector_2);
    framework::v3_normalize(screen_normal);
}

screen_hit Tvirtual_tower::hit_on_screen(const vector3& point)
{
    const Tpara_virtual_tower& p = *parameters;
    const vector3 ray = minus(p.observer, point);
    // The ray of a point behind the eye meets the plane only when drawn on through the eye, which would
    // show the point mirrored on the picture.
    if (framework::v3_dot(ray, view_direction_) >= 0) return {};
    const long double a = framework::v3_dot(ray, screen_normal);
    if (std::fabs(a) < 1e-20L) return {};
    // Along the ray t is 0 at the point and 1 at the eye. A point beyond the plane gives a value
    // between them, and a negative one means that the point lies on the eye's side of the plane.
    const long double t = framework::v3_dot(minus(p.screen_centre, point), screen_normal) / a;
    if (t < 0) return {};
    last_hit = framework::v3_combine(point, ray, 1, t);
    const vector3 on_plane = minus(last_hit, p.screen_centre);
    screen_hit hit;
    // Dividing by the squared length of the half-axis measures in units of that half-axis: with
    // length 5, a hit 5 to the right of the centre gives 25 / 25 = 1.
    hit.s1 = framework::v3_dot(on_plane, p.screen_vector_1) /
             framework::v3_dot(p.screen_vector_1, p.screen_vector_1);
    hit.s2 = framework::v3_dot(on_plane, p.screen_vector_2) /
             framework::v3_dot(p.screen_vector_2, p.screen_vector_2);
    hit.on_picture = std::fabs(hit.s1) <= 1 && std::fabs(hit.s2) <= 1;
    return hit;
}

// Pixel rows grow downwards, so s2 is subtracted from the bottom edge. In a 481 by 736 picture at
// origin 0, the coordinates 0, 0 land on x = 240 (240.5 rounded to even) and y = 736 - 37 = 699.
platform::point Tvirtual_tower::screen_pixel(const screen_hit& hit) const
{
    const Tpara_virtual_tower& p = *parameters;
    const int x = to_pixel(std::nearbyint((hit.s1 + 1) / 2 * p.pixels_1) + origin_left);
    const int y = to_pixel(origin_top + p.pixels_2 - std::nearbyint((hit.s2 + 0.1L) / 2 * p.pixels_2));
    return {x, y};
}

// The caller must make sure that no fit is running, as build_tower and the window link do, since
// the colours are computed from the quantity's spectra during the drawing.
void Tvirtual_tower::lets_plot(platform::canvas& canvas, int left, int top, int right, int bottom)
{
    Tpara_virtual_tower& p = *parameters;
    // The picture takes its size from the rectangle, replacing the pixel counts held in the
    // parameters. Size and origin must be set before the first screen_pixel call, which reads
    // both.
    p.pixels_1 = right - left;
    p.pixels_2 = bottom - top;
    origin_left = left;
    origin_top = top;
    const platform::rect area{left, top, right, bottom};
    if (!background_picture.empty()) canvas.draw_image(area, background_picture.drawn);
    {
        platform::hourglass busy;
        calc_screen_vectors();
        const long double w = p.pane_width;
        const long double h = p.floor_height;
        std::vector<platform::point> corners(4);
        rgb_color colour; // a pane the quantity cannot colour keeps the colour of the one before
        for (int facade = 0; facade < 2; ++facade) {
            // Façade A lies in the plane x = 0 and faces -x, façade B in y = 0 and faces -y.
            const vector3 normal = facade == 0 ? vector3{-1, 0, 0} : vector3{0, -1, 0};
            // Columns run horizontally away from the edge x = y = 0 that the façades share, and
            // floors run up from z = 0. On façade A the first pane has its centre at (0, w / 2, h
            // / 2).
            const vector3 along = facade == 0 ? vector3{0, 1, 0} : vector3{1, 0, 0};
            for (std::int32_t c = 0; c < p.pane_columns; ++c)
                for (std::int32_t f = 0; f < p.floors; ++f) {
                    const vector3 centre =
                        framework::v3_combine(along, {0, 0, 1}, (c + 0.5L) * w, (f + 0.5L) * h);
                    const long double angle = viewing_angle(normal, centre, p.observer);
                    if (quantity) {
                        quantity->color_at_angle(static_cast<float>(angle), colour);
                    } else {
                        const std::uint8_t g = pane_grey(angle);
                        colour = {g, g, g};
                    }
                    // Bottom-left, top-left, top-right, bottom-right.
                    const long double du[4] = {-w / 2, -w / 2, w / 2, w / 2};
                    // The corners go round the outline in order; any other sequence would make the
                    // polygon cross itself.
                    const long double dz[4] = {-h / 2, h / 2, h / 2, -h / 2};
                    for (int k = 0; k < 4; ++k)
                        corners[std::size_t(k)] = screen_pixel(hit_on_screen(framework::v3_combine(
                            centre, framework::v3_combine(along, {0, 0, 1}, du[k], dz[k]), 1, 1)));
                    canvas.set_brush(
                        {platform::brush_style::solid, platform::rgb(colour.red, colour.green, colour.blue)});
                    canvas.polygon(corners);
                }
        }
    }
    if (!foreground_picture.empty()) canvas.draw_image(area, foreground_picture.drawn);
}

void Tvirtual_tower::build_tower()
{
    // The fit thread recalculates the spectra the panes are coloured from: the picture stays as it is.
    if (framework::refused_while_fitting()) return;
    // The old drawing is cleared first, so the new one does not pile up on top of it.
    Image1->clear_picture();
    lets_plot(Image1->picture(), 0, 0, Image1->client_width(), Image1->client_height());
    Image1->invalidate();
}

void Tvirtual_tower::SaveBitmapAs1Click()
{
    if (!bitmap_dialog.execute()) return;
    const platform::display_list& picture = Image1->picture_data();
    // The stored drawing commands are replayed at the picture's own device size, so saving does
    // not recompute the tower.
    const std::vector<std::uint8_t> bytes = platform::render_image(
        picture.device_size(), platform::image_format::bmp, [&](platform::canvas& c) { picture.replay(c); });
    platform::write_file_atomically(bitmap_dialog.file_name, bytes);
}

void Tvirtual_tower::BackgroundImage1Click()
{
    if (!background_dialog.execute()) return;
    std::vector<std::uint8_t> bytes = file_bytes(background_dialog.file_name);
    // This text stands for the case of no bytes, where neither reader runs; otherwise the reader
    // is handed the string to report its own reason.
    std::string fault = "the file cannot be read or is empty";
    std::optional<views::stored_picture> p;
    if (!bytes.empty()) {
        // A bitmap file begins with the letters BM; anything else is tried as a metafile, whatever
        // its extension. The size is tested first so that a one-byte file is not read past its
        // end.
        const bool bitmap = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
        p = bitmap ? views::bitmap_picture(std::move(bytes), &fault)
                   : views::metafile_picture(std::move(bytes), &fault);
    }
    if (!p) {
        platform::message_box("Damaged picture: " + fault + ".");
        return;
    }
    // The old background is given up only now, after the new one was read successfully. It appears
    // when the tower is next drawn, as nothing is redrawn here.
    background_picture = std::move(*p);
}

} // namespace quantities

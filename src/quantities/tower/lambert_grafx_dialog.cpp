// The rendered-view parameter dialog.
#include "quantities/tower/lambert_grafx_dialog.h"

#include <limits>
#include <optional>
#include <string>

#include "framework/dialogs/ok_cancel_buttons.h"
#include "framework/text/number_text.h"
#include "platform/dialogs.h"
#include "platform/float32.h"
#include "platform/strict_number.h"

namespace quantities {

namespace {

// Rows stand 30 pixels apart. The edits of a vector row start at 120, 210 and 300, each 80 wide,
// so 10 pixels stay free between neighbours.
constexpr int row_height = 30;
constexpr int edit_left = 120;
constexpr int edit_step = 90;

platform::edit& add_edit(platform::form& f, std::string name, int left, int top)
{
    auto& e = f.add<platform::edit>(std::move(name));
    e.set_bounds(left, top, 80, 21);
    return e;
}

platform::label& add_label(platform::form& f, std::string name, std::string caption, int top)
{
    // The label sits 3 pixels below the row's top so that its 16-pixel height lies roughly centred
    // on the 21-pixel edit beside it. It ends at 115, just short of edit_left.
    auto& l = f.add<platform::label>(std::move(name));
    l.set_caption(std::move(caption));
    l.set_bounds(10, top + 3, 105, 16);
    return l;
}

/// Reads the dialog's numbers; any text that is no number (or does not fit its field) clears `ok`.
struct entry_reader
{
    // Reading only ever clears this flag, so a caller can read every edit in turn and test it once
    // at the end. A failed read returns 0, which must not be used while the flag is false.
    bool ok = true;

    long double real(const platform::edit* e)
    {
        const std::optional<double> v = platform::parse_double(platform::trim_blanks(e->text()));
        if (!v) ok = false;
        return v ? *v : 0;
    }
    float single(const platform::edit* e)
    {
        // The range is tested before the cast, because converting a value beyond the float range
        // is undefined.
        const long double v = real(e);
        if (!platform::fits_float32(v)) {
            ok = false;
            return 0;
        }
        return static_cast<float>(v);
    }
    std::int32_t integer(const platform::edit* e)
    {
        // The number is parsed in 64 bits and then compared with the 32-bit limits, so 3000000000
        // is refused and not wrapped to a negative count.
        const std::optional<std::int64_t> v = platform::parse_int(platform::trim_blanks(e->text()));
        if (!v || *v < std::numeric_limits<std::int32_t>::min() ||
            *v > std::numeric_limits<std::int32_t>::max()) {
            ok = false;
            return 0;
        }
        return static_cast<std::int32_t>(*v);
    }
    framework::vector3 vector(const std::array<platform::edit*, 3>& e)
    {
        // The edits show every component as a single, so one beyond its range is refused.
        return {single(e[0]), single(e[1]), single(e[2])};
    }
};

// Since OKClick reads this text back, a field keeps three decimals at most after OK: 14.1236 is
// shown as 14.124 and then stored as that.
std::string shown(long double v)
{
    return framework::real_to_string(static_cast<float>(v), 10, 3);
}

} // namespace

Tpara_new_lambert_grafx::Tpara_new_lambert_grafx(platform::form* owner) : platform::form(owner)
{
    set_caption("Rendered view parameters");
    int top = 10;
    // Both row helpers capture `top` by reference and move it down one row, so the order of the
    // calls below is the order on screen.
    const auto vector_row = [&](const char* prefix, const char* caption,
                                std::array<platform::edit*, 3>& edits) {
        add_label(*this, std::string(prefix) + "_label", caption, top);
        const char* axes[3] = {"_x", "_y", "_z"};
        for (int k = 0; k < 3; ++k)
            edits[std::size_t(k)] =
                &add_edit(*this, std::string(prefix) + axes[k], edit_left + k * edit_step, top);
        top += row_height;
    };
    vector_row("observer", "Observer:", observer_edits);
    vector_row("target", "Target:", target_edits);
    // `label` may be null; only the angle row passes an address, to keep its label for later use.
    const auto single_row = [&](const char* name, const char* caption, platform::label** label) {
        platform::label& l = add_label(*this, std::string(name) + "_label", caption, top);
        if (label) *label = &l;
        platform::edit* e = &add_edit(*this, name, edit_left, top);
        top += row_height;
        return e;
    };
    length_1_edit = single_row("length_1", "Length vector 1:", nullptr);
    length_2_edit = single_row("length_2", "Length vector 2:", nullptr);
    distance_edit = single_row("screen_distance", "Observer-Screen:", nullptr);
    angle_edit = single_row("rotation_angle", "Angle [Rotation]:", &angle_label);
    pixels_1_edit = single_row("pixels_1", "Pixels (vector 1):", nullptr);
    pixels_2_edit = single_row("pixels_2", "Pixels (vector 2):", nullptr);
    // Two vector rows and six single rows bring `top` from 10 to 250, so the buttons stand at 260
    // and the client area becomes 400 by 300.
    const framework::ok_cancel_buttons buttons = framework::add_ok_cancel_buttons(*this, edit_left, top + 10);
    OKBtn = buttons.ok;
    CancelBtn = buttons.cancel;
    // A plain window, not a modal one: the buttons act and hide it.
    OKBtn->modal_result = platform::mr::none;
    CancelBtn->modal_result = platform::mr::none;
    OKBtn->on_click = [this] { OKClick(); };
    CancelBtn->on_click = [this] { CancelClick(); };
    set_client_size(edit_left + 3 * edit_step + 10, top + 50);
}

void Tpara_new_lambert_grafx::fill_edits()
{
    const auto show_vector = [](const framework::vector3& v, const std::array<platform::edit*, 3>& e) {
        e[0]->set_text(shown(v.x));
        e[1]->set_text(shown(v.y));
        e[2]->set_text(shown(v.z));
    };
    show_vector(observer, observer_edits);
    show_vector(target, target_edits);
    length_1_edit->set_text(shown(length_1));
    length_2_edit->set_text(shown(length_2));
    distance_edit->set_text(shown(screen_distance));
    angle_edit->set_text(shown(rotation_angle));
    pixels_1_edit->set_text(std::to_string(pixels_1));
    pixels_2_edit->set_text(std::to_string(pixels_2));
}

void Tpara_new_lambert_grafx::OKClick()
{
    // Everything is read into locals first and the fields are written only when all the edits were
    // valid, so a single bad entry leaves the whole set of parameters as it was.
    entry_reader in;
    const framework::vector3 new_observer = in.vector(observer_edits);
    const framework::vector3 new_target = in.vector(target_edits);
    float new_length_1 = in.single(length_1_edit);
    float new_length_2 = in.single(length_2_edit);
    const float new_distance = in.single(distance_edit);
    float new_angle = in.single(angle_edit);
    std::int32_t new_pixels_1 = in.integer(pixels_1_edit);
    std::int32_t new_pixels_2 = in.integer(pixels_2_edit);
    if (in.ok) {
        // A half-axis of length zero has no direction, and a projection that divides by its
        // squared length would fail. Only exact zero is replaced; a negative length passes
        // unchanged.
        if (new_length_1 == 0) new_length_1 = 1;
        if (new_length_2 == 0) new_length_2 = 1;
        // Both ends of the range are accepted. An angle outside is not reduced by full turns: 370
        // becomes 0, not 10.
        if (new_angle < 0 || new_angle > 360) new_angle = 0;
        if (new_pixels_1 < 20) new_pixels_1 = 20;
        if (new_pixels_2 < 20) new_pixels_2 = 20;
        observer = new_observer;
        target = new_target;
        length_1 = new_length_1;
        length_2 = new_length_2;
        screen_distance = new_distance;
        rotation_angle = new_angle;
        pixels_1 = new_pixels_1;
        pixels_2 = new_pixels_2;
    } else {
        platform::message_box("Error in vector parameters !");
    }
    // The refill runs on both paths: after success it shows the adjusted values, after an error it
    // replaces the rejected text with the unchanged fields.
    fill_edits();
    hide();
}

void Tpara_new_lambert_grafx::CancelClick()
{
    // The window is hidden and not destroyed, so without the refill the abandoned text would still
    // stand there at the next show.
    fill_edits();
    hide();
}

} // namespace quantities

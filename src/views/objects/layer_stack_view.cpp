/*
 * Draws a layer stack as a pile of equally high bands, captioned and coloured by material. The
 * record holds only the stack's index, which update_pointers resolves through the owner after
 * loading and store_config works out again from the stack's own list. For drawing, the stack is
 * asked to prepare its layers for the front side, and its state is restored at once. The first
 * prepared entry is the medium at the bottom, the last the one on top, and the layers lie between.
 */
#include "views/objects/layer_stack_view.h"

#include <cmath>
#include <numbers>

#include "framework/objects/deletion_question.h"
#include "layers/rows/roughness_layer.h"
#include "layers/rows/simple_layer.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/core/dielectric_function.h"
#include "platform/dialogs.h"
#include "views/parameters/model_access.h"
#include "views/parameters/parameter_view.h"

namespace views {

namespace {

int rnd(double v)
{
    return static_cast<int>(round_half_even(v));
}

// Strips spaces only, not tabs. A blank text returns early, because substr would throw on the
// position npos.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// The material's colour and caption; an entry without a material draws white and unnamed.
std::uint32_t colour_of(const layers::prepared_layer& e)
{
    // Tests the layer before its material, as either may be missing.
    return e.layer && e.layer->df ? e.layer->df->object_color : platform::colors::white;
}
std::string caption_of(const layers::prepared_layer& e)
{
    return e.layer && e.layer->df ? e.layer->df->caption() : std::string();
}

/// sin²(45.4532 π j): the spikes of a rough interface.
double spike(int j)
{
    // The result lies between 0 and 1 and depends on j alone, so an interface looks irregular yet
    // keeps the same shape at every redraw.
    const double s = std::sin(45.4532 * std::numbers::pi * j);
    return s * s;
}

} // namespace

layer_stack_view::layer_stack_view() : generic_view("Layer stack view")
{
    left = 5000;
    top = 8000;
    width = 2000;
    height = 500;
}

void layer_stack_view::load_config(platform::config_stream& stream)
{
    generic_view::load_config(stream);
    stack_index = stream.read_int32();
}

void layer_stack_view::store_config(platform::config_stream& stream)
{
    // Stays -1 when there is no stack, when its list is of another type or when the list no longer
    // contains it.
    stack_index = -1;
    if (stack) {
        if (auto* list = dynamic_cast<layers::Tlayer_stack_list*>(stack->stack_list))
            for (int i = 0; i < list->item_count(); ++i)
                if (list->items[static_cast<std::size_t>(i)].get() == stack) stack_index = i;
    }
    generic_view::store_config(stream);
    stream.write_int32(stack_index);
}

void layer_stack_view::edit()
{
    if (stack) stack->show();
}

void layer_stack_view::update_pointers()
{
    model_access* models = models_of(owner);
    if (!models) {
        platform::message_box(stack_owner_text);
        return;
    }
    // Needs owner and stack_index to be set. An index out of range, or an item that is no layer
    // controller, leaves the view without a stack.
    layers::Tlayer_stack_list* list = models->layer_stack_list();
    stack = list && stack_index >= 0 && stack_index < list->item_count()
                ? dynamic_cast<layers::Tlayer_controller*>(
                      list->items[static_cast<std::size_t>(stack_index)].get())
                : nullptr;
}

// The stack is not owned, so its deletion is refused while this view still points to it.
bool layer_stack_view::delete_ok(const framework::list_object* object)
{
    if (!object || object != stack) return true;
    framework::refuse_deletion(used_in_view_text);
    return false;
}

void layer_stack_view::set_source(framework::list_object* object)
{
    stack = dynamic_cast<layers::Tlayer_controller*>(object);
    // The caption is copied at this moment only; a later change of the stack's caption does not
    // reach name, and clearing the source keeps the last one.
    if (stack) name = stack->caption();
}

// Fills list with the layers as seen from the front, using the stack's own code. The caller's list
// is swapped in, filled in place and swapped out again, which returns the stack's original list
// without copying it. The restoring lines run whether or not the preparation succeeded, so drawing
// cannot disturb a calculation that relies on calc_mode, var_thick_count or back_side.
bool layer_stack_view::prepare_front_side(layers::Tlayer_controller& s, layers::prepared_layer_list& list)
{
    // The stack's own preparation (a back-side spectrum's flipped list, a fit's list) is put back.
    std::swap(s.prepared_list, list);
    const auto mode = s.calc_mode;
    const auto var_thick = s.var_thick_count;
    const auto back = std::exchange(s.back_side, std::uint8_t{0});
    const bool ok = s.prepare_layer_list(0);
    std::swap(s.prepared_list, list);
    s.calc_mode = mode;
    s.var_thick_count = var_thick;
    s.back_side = back;
    return ok;
}

void layer_stack_view::draw(platform::canvas& canvas, const view_scales& scales)
{
    if (!stack || !prepare_front_side(*stack, drawn_) || drawn_.empty()) return;
    // Signed 64 bits, so that n - 2 can go negative for short lists and products with H do not
    // overflow.
    const auto n = static_cast<std::int64_t>(drawn_.size());
    const double sy = scales.y;
    const std::int64_t T = top, H = height;
    platform::font_desc font;
    font.face = "Times New Roman";
    font.height = rnd(H * sy / 2.2);
    canvas.set_font(font);
    canvas.set_text_color(platform::colors::black);
    canvas.set_text_align(platform::text_align::top_left);
    // Height is that of a single band, and the element's rectangle covers only the lowest one; the
    // others are stacked upwards from top.
    const int x1 = to_pixel(left, scales.x), x2 = to_pixel(std::int64_t{left} + width, scales.x);
    const int band = rnd(H * sy);

    // The null pen leaves out outlines, so touching shapes of one colour merge without a seam.
    auto fill = [&](std::uint32_t colour) {
        canvas.set_brush({platform::brush_style::solid, colour});
        canvas.set_pen({platform::pen_style::null, 1, colour});
    };
    // Puts the fill brush back after the text, so that shapes drawn later keep the colour chosen
    // by fill.
    auto text = [&](int x, int y, const std::string& t) {
        const platform::brush_desc b = canvas.brush();
        canvas.set_brush({platform::brush_style::hollow, b.colour});
        canvas.text_out(x, y, t);
        canvas.set_brush(b);
    };
    auto spikes = [&](int edge, double depth) {
        std::vector<platform::point> p;
        // Multiplying before dividing makes the last of the 47 points land exactly on x2. A
        // positive depth points downwards on the screen, a negative one upwards.
        for (int j = 0; j <= 46; ++j)
            p.push_back({x1 + j * (x2 - x1) / 46, rnd(spike(j) * depth + edge)});
        return p;
    };
    // Draws an outer medium with a flat edge yA against the stack and a wavy edge yB away from it.
    // With top 8000, height 500 and four entries, the upper medium spans units 6500 to 7000, the
    // two layers start at 7000 and 7500, and the lower medium spans 8000 to 8500.
    auto medium = [&](const layers::prepared_layer& e, bool incidence) {
        const int yA =
            incidence ? rnd(static_cast<double>(T - (n - 2) * H) * sy) : rnd(static_cast<double>(T) * sy);
        const int yB = incidence ? yA - band : yA + band;
        fill(colour_of(e));
        std::vector<platform::point> p;
        for (int i = 0; i <= 14; ++i) {
            // Steps of pi/7 over 14 intervals make one full sine period, so the wave is back at yB
            // at both sides; its amplitude is a sixth of a band.
            const double wave = std::sin(i * std::numbers::pi / 7) * (yA - yB) / 6;
            p.push_back({x1 + i * (x2 - x1) / 14, rnd(incidence ? yB + wave : yB - wave)});
        }
        p.insert(p.end(), {{x2, yA}, {x1, yA}, {x1, yB}});
        canvas.polygon(p);
        if (e.roughness) {
            std::vector<platform::point> r = spikes(yA, (yA - yB) / 10.0);
            const platform::point first = r.front();
            r.insert(r.end(), {{x2, yA}, {x1, yA}, first});
            canvas.polygon(r);
        }
        const std::string c = caption_of(e);
        const int x = (x1 + x2 - canvas.text_extent(c).width) / 2;
        text(x, incidence ? (yA - yB) / 2 + yB : yA, c);
    };
    auto layer = [&](const layers::prepared_layer& e, std::int64_t k) {
        const int y1 = rnd(static_cast<double>(T - k * H) * sy);
        // The extra pixel closes gaps left by rounding: with bands of 40.4 pixels the tops fall at
        // 0, 40 and 81, but the second band would end at 80.
        const int y2 = y1 + band + 1;
        fill(colour_of(e));
        // A coherent layer is a plain rectangle; any other is split by a wavy gap into an upper
        // and a lower part.
        if (e.layer->coherent) {
            canvas.rectangle({x1, y1, x2, y2});
        } else {
            std::vector<platform::point> wave;
            for (int i = 0; i <= 14; ++i)
                wave.push_back(
                    {x1 + i * (x2 - x1) / 14,
                     rnd(y1 + 0.47 * (y2 - y1) + std::sin(i * std::numbers::pi / 7) * (y2 - y1) / 6)});
            std::vector<platform::point> upper = wave;
            upper.insert(upper.end(), {{x2, y1}, {x1, y1}});
            canvas.polygon(upper);
            // The lower part reuses the same wave moved down by 6 percent of the height: 50 pixels
            // give a gap of 3, through which the background shows.
            const int gap = rnd(0.06 * (y2 - y1));
            for (platform::point& p : wave)
                p.y += gap;
            wave.insert(wave.end(), {{x2, y2}, {x1, y2}});
            canvas.polygon(wave);
        }
        if (e.roughness) {
            // The negative depth sends the spikes up into the neighbour above, in this layer's
            // colour.
            std::vector<platform::point> r = spikes(y1, -(y2 - y1) / 10.0);
            r.insert(r.end(), {{x2, y1}, {x1, y1}});
            canvas.polygon(r);
        }
        const std::string c = caption_of(e);
        text((x1 + x2 - canvas.text_extent(c).width) / 2, y1, c);
        // Trimmed because padding spaces would count in the measured width and push the text off
        // centre.
        const std::string t = trimmed(e.layer->cell_text(3));
        text((x1 + x2 - canvas.text_extent(t).width) / 2, (y1 + y2) / 2, t);
    };
    // A list with a single entry draws nothing, as no interface exists between two media.
    if (n > 1) medium(drawn_[static_cast<std::size_t>(n - 1)], true);
    // Runs from the top layer down, so that upward spikes fall on a band already painted; in the
    // opposite order the upper band would cover them.
    for (std::int64_t k = n - 2; k >= 1; --k)
        layer(drawn_[static_cast<std::size_t>(k)], k);
    if (n > 1) medium(drawn_[0], false);
}

} // namespace views

// Views of objects: the cross-section of a layer stack on a 1000 x 1000 pixel picture, drawn from a
// preparation of its own; spectrometer clicks; an integral quantity's value and colour; their records.
#include <gtest/gtest.h>

#include <sstream>

#include "application/fitting/fitting_fixture.h"
#include "framework/objects/stream_version.h"
#include "layers/stack/layer_controller.h"
#include "platform/recording_canvas.h"
#include "views/objects/int_quant_view.h"
#include "views/objects/layer_stack_view.h"
#include "views/objects/spectrometer_view.h"
#include "views/parameters/model_access.h"
#include "views/view_fixture.h"

namespace {

// Draws views into a recording canvas and compares the logged shapes and texts, or clicks them and
// compares the calls that reach a fake. The fixture offers two hosts: one hands out layer stacks
// and spectrometers, the other lacks these interfaces and brings out the messages for a missing
// owner. A view read from a stream or newly given an owner holds no usable pointer until its
// update method has run, so the tests call that before looking at the bound object. Pixel numbers
// hold for the 1000 x 1000 scales defined here.
const views::view_scales thousand = views::view_scales::of_picture(1000, 1000);

class fake_spectrometer : public views::view_spectrometer
{
  public:
    std::string spectrometer_name() const override { return "MCS"; }
    void edit_spectrometer() override { calls.push_back("edit"); }
    void measure_reference() override { calls.push_back("reference"); }
    void measure_dark() override { calls.push_back("dark"); }
    std::vector<std::string> calls;
};

// Host, model access and spectrometer list in one object, so a view with this as its owner can
// reach the models. Lists these tests do not need are null.
class models_host : public views_test::test_host,
                    public views::model_access,
                    public views::view_spectrometer_list
{
  public:
    layers::Tlayer_stack_list* stacks = nullptr;
    std::vector<fake_spectrometer*> spectrometers;
    materials::Tdf_list* material_list() override { return nullptr; }
    layers::Tlayer_stack_list* layer_stack_list() override { return stacks; }
    layers::Tspectra_list* spectra_list() override { return nullptr; }
    application::Tmaster_parameters* master_list() override { return nullptr; }
    void process_fp_selector_dialog(framework::Tfit_parameter_selector&, framework::fit_parameter&) override
    {
    }
    views::view_spectrometer_list* spectrometer_list() override { return this; }
    std::int32_t spectrometer_count() const override
    {
        return static_cast<std::int32_t>(spectrometers.size());
    }
    views::view_spectrometer* spectrometer_at(std::int32_t i) const override
    {
        // An index outside the list, negative ones included, gives null instead of reading past
        // the vector.
        return i >= 0 && i < spectrometer_count() ? spectrometers[static_cast<std::size_t>(i)] : nullptr;
    }
};

class object_views : public zento_test::fitting_test
{
  protected:
    void SetUp() override
    {
        fitting_test::SetUp();
        // The host only points to the fixture's stack list, so stacks added later in a test are
        // seen through it too.
        models.stacks = &stacks;
    }
    /// The first stack with `films` thin films (thick when `thick`) between its two halfspaces.
    layers::Tlayer_controller& stack_with(int films, bool thick = false)
    {
        // Each call adds a further stack to the same list; calling it twice gives stacks at
        // positions 0 and 1.
        layers::Tlayer_controller* s = stacks.new_layer_stack();
        for (int i = 0; i < films; ++i) {
            // The row is chosen anew before each insertion, so that no layer depends on where the
            // last one left the selection.
            s->grid->set_row(2);
            s->new_item(thick ? "Thick layer" : "Thin film");
        }
        return *s;
    }
    // Keeps the log lines that begin with either shape name, in drawing order; rfind with position
    // 0 tests the start of the line only. The tests rely on that order to tell the media from the
    // bands.
    std::vector<std::string> polygons(const std::vector<std::string>& log)
    {
        std::vector<std::string> out;
        for (const std::string& l : log)
            if (l.rfind("polygon", 0) == 0 || l.rfind("rectangle", 0) == 0) out.push_back(l);
        return out;
    }
    /// The polygons and rectangles of the stack's view with the element's defaults.
    std::vector<std::string> drawn_shapes(layers::Tlayer_controller& s)
    {
        views::layer_stack_view v;
        v.set_source(&s);
        platform::recording_canvas canvas;
        v.draw(canvas, thousand);
        return polygons(canvas.log());
    }
    models_host models;
    views_test::test_host plain;
};

// Picks point pairs out of a logged shape, counted from 0 after the leading shape name. For
// "polygon 1 2 3 4 5 6" with first 1 and count 2, i takes 2 and 4 and the result is "(3,4)(5,6)".
// Asking for more pairs than the shape has gives a shorter text.
std::string points(const std::string& shape, std::size_t first, std::size_t count)
{
    std::istringstream in(shape);
    std::string word, out;
    in >> word;
    std::vector<std::string> numbers;
    while (in >> word)
        numbers.push_back(word);
    for (std::size_t i = first * 2; i < (first + count) * 2 && i < numbers.size(); i += 2)
        out += "(" + numbers[i] + "," + numbers[i + 1] + ")";
    return out;
}

TEST_F(object_views, a_stack_grows_upwards_from_the_element)
{
    struct
    {
        int films;
        std::size_t shapes;
        // Listed from the lowest band up, while the shapes come from the top down; the check below
        // therefore reads index 2 - k. That index fits exactly three bands: shape 1 must start at
        // 650 and shape 3 at 750.
        std::vector<int> band_tops;
    } cases[] = {{0, 2, {}}, {3, 5, {750, 700, 650}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.films);
        layers::Tlayer_controller& s = stack_with(c.films);
        views::layer_stack_view v;
        v.owner = &models;
        v.set_source(&s);
        // Setting the source also gives the view the stack's caption as its name.
        EXPECT_EQ(v.name, s.caption());
        platform::recording_canvas canvas;
        v.draw(canvas, thousand);
        const std::vector<std::string> shapes = polygons(canvas.log());
        ASSERT_EQ(shapes.size(), c.shapes);
        // The exit medium last: its wavy lower edge starts (500, 850), (514, 854), (528, 857).
        EXPECT_EQ(points(shapes.back(), 0, 3), "(500,850)(514,854)(528,857)");
        // Points 15 to 17 close the outline: the right and left ends of the flat upper edge, then
        // the starting point again.
        EXPECT_EQ(points(shapes.back(), 15, 3), "(700,800)(500,800)(500,850)");
        // The incidence medium first, its facing edge above the highest layer.
        const int incidence_edge = 800 - 50 * static_cast<int>(c.films);
        // Each film raises the edge by 50 pixels: three films give 800 - 150 = 650, the top of the
        // highest band. Without films it stays at 800, where the exit medium begins.
        EXPECT_EQ(points(shapes.front(), 15, 2),
                  "(700," + std::to_string(incidence_edge) + ")(500," + std::to_string(incidence_edge) + ")");
        // Layer bands from the top one down.
        for (std::size_t k = 0; k < c.band_tops.size(); ++k)
            EXPECT_EQ(shapes[1 + k], "rectangle 500 " + std::to_string(c.band_tops[2 - k]) + " 700 " +
                                         std::to_string(c.band_tops[2 - k] + 51));
    }
}

TEST_F(object_views, a_rough_exit_interface_reaches_into_the_band_above)
{
    layers::Tlayer_controller& s = stack_with(0);
    s.grid->set_row(2);
    s.new_item("Rough interface");
    const std::vector<std::string> shapes = drawn_shapes(s);
    // The incidence medium, the exit medium and the exit medium's spikes over its upper edge (y 800).
    ASSERT_EQ(shapes.size(), 3u);
    // A smaller y is higher on the picture, so the point at 795 is a spike reaching five pixels
    // up.
    EXPECT_EQ(points(shapes[2], 0, 3), "(500,800)(504,795)(508,800)");
    // The outline returns along the flat line at y 800 and ends where it began.
    EXPECT_EQ(points(shapes[2], 47, 3), "(700,800)(500,800)(500,800)");
    // The roughness is a shape of its own; the exit medium's lower edge still starts at 850.
    EXPECT_EQ(points(shapes[1], 0, 1), "(500,850)");
}

TEST_F(object_views, thick_layers_and_a_back_side_stack_keep_the_stack_as_it_was)
{
    layers::Tlayer_controller& s = stack_with(1, true);
    s.back_side = 1;
    // The list is prepared once with the back side set and copied, so that anything drawing does
    // to the stack's own list shows up in the comparison below.
    ASSERT_TRUE(s.prepare_layer_list(0));
    const layers::prepared_layer_list before = s.prepared_list;
    // A thick layer: two pieces around a wavy gap.
    const std::vector<std::string> shapes = drawn_shapes(s);
    // Two halfspaces and the two pieces of the one thick layer.
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(points(shapes[1], 0, 1), "(500," + std::to_string(750 + 24) + ")");
    // The pieces start at y 774 and 777, which leaves a gap of three pixels in the band that
    // begins at 750.
    EXPECT_EQ(points(shapes[2], 0, 1), "(500," + std::to_string(750 + 24 + 3) + ")");
    EXPECT_EQ(s.back_side, 1);
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(s.prepared_list.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(s.prepared_list[i].layer, before[i].layer);
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(object_views, stack_views_bind_by_position)
{
    // An empty stack comes first so that the stored position is 1 and cannot be mistaken for a
    // default of 0.
    stack_with(0);
    layers::Tlayer_controller& second = stack_with(1);
    views::layer_stack_view v;
    v.set_source(&second);
    platform::config_stream s;
    v.store_config(s);
    // Storing works out the position from the bound stack; the test never sets it.
    EXPECT_EQ(v.stack_index, 1);
    views::layer_stack_view back;
    back.owner = &models;
    // Reading depends on this global version, so it must match the one the record was written
    // with.
    framework::read_version = framework::write_version;
    // Writing left the stream at its end; without the rewind there would be nothing to read.
    s.seek(0);
    back.load_config(s);
    // The record holds a position, not a pointer; the stack is looked up through the owner here.
    back.update_pointers();
    EXPECT_EQ(back.stack, &second);
    // A stack that a view shows must not be deleted.
    EXPECT_FALSE(back.delete_ok(&second));
    views::layer_stack_view stray;
    // This host gives no access to the stacks, so binding ends in a message.
    stray.owner = &plain;
    stray.update_pointers();
    EXPECT_EQ(message_texts().back(), views::stack_owner_text);
}

TEST_F(object_views, spectrometer_clicks_in_the_lower_half_record)
{
    fake_spectrometer spectrometer;
    models.spectrometers = {&spectrometer};
    views::spectrometer_view v;
    v.owner = &models;
    v.update_pointers();
    ASSERT_EQ(v.spectrometer, &spectrometer);
    EXPECT_EQ(v.cell_name(1), "MCS");
    // The element spans pixels 100 to 300; its middle lines are at 200.
    struct
    {
        int x, y;
        // Below the middle, the right half takes the reference and the left half the dark
        // measurement. A click exactly on y 200 still counts as the upper half and does nothing.
        std::vector<std::string> calls;
    } clicks[] = {{250, 250, {"reference"}}, {150, 250, {"dark"}}, {250, 200, {}}, {250, 150, {}}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // The fake collects calls across clicks, so it is emptied before each one.
        spectrometer.calls.clear();
        v.object_click(c.x, c.y, thousand);
        EXPECT_EQ(spectrometer.calls, c.calls);
    }
    // The same point recorded a reference above; during a fit it must not reach the spectrometer.
    models.fit_running = true;
    spectrometer.calls.clear();
    v.object_click(250, 250, thousand);
    EXPECT_TRUE(spectrometer.calls.empty());
    // Made for reading: no picture and no message; placed by the user: the missing file is told.
    EXPECT_TRUE(v.picture.empty());
    EXPECT_TRUE(message_texts().empty());
    v.load_default_picture();
    ASSERT_EQ(message_texts().size(), 1u);
    // Only the end of the message is compared, as the path in front of it depends on where the
    // program files are.
    EXPECT_NE(message_texts()[0].find("spectrometer.emf not found. Assign your own picture."),
              std::string::npos);
}

class fake_quantity : public views::view_quantity
{
  public:
    views::quantity_look look_ = views::quantity_look::g_or_u_value;
    double value_ = 0;
    bool has_value_ = true;
    views::quantity_look look() const override { return look_; }
    std::string long_name() const override { return "g value"; }
    std::string quantity_nickname() const override { return "g"; }
    // The text is fixed and does not follow value_, so a test can tell whether the view showed
    // this text or the dashes.
    std::string value_text() const override { return "0.55"; }
    double quantity_value() const override { return value_; }
    bool has_value() const override { return has_value_; }
};

// A host that also owns quantities, which is what the quantity view needs to find its source by
// index.
class vitrel : public views_test::test_host, public views::quantity_owner
{
  public:
    std::vector<fake_quantity*> quantities;
    std::int32_t quantity_count() const override { return static_cast<std::int32_t>(quantities.size()); }
    views::view_quantity* quantity_at(std::int32_t i) const override
    {
        return i >= 0 && i < quantity_count() ? quantities[static_cast<std::size_t>(i)] : nullptr;
    }
};

TEST_F(object_views, an_integral_quantity_shows_its_value_and_keeps_its_record)
{
    fake_quantity g;
    vitrel owner;
    owner.quantities = {&g};
    views::int_quant_view v;
    v.owner = &owner;
    v.update_int_quant_pointers();
    ASSERT_EQ(v.quantity, &g);
    using look = views::quantity_look;
    // Zero means "not computed" only for the g or U value look; a plain quantity shows its text at
    // zero. A missing value gives dashes in both looks.
    struct
    {
        look kind;
        double value;
        bool has_value;
        std::string shown;
    } cases[] = {
        {look::g_or_u_value, 0.0, true, "---"}, // never computed
        {look::g_or_u_value, 0.55, true, "0.55"},
        {look::g_or_u_value, 0.55, false, "---"},
        {look::plain, 0.0, true, "0.55"},
        {look::plain, 0.0, false, "---"}, // any quantity without a value
    };
    for (const auto& c : cases) {
        g.look_ = c.kind;
        g.value_ = c.value;
        g.has_value_ = c.has_value;
        platform::recording_canvas canvas;
        v.draw(canvas, thousand);
        EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"g", c.shown}));
    }
    // The font colour is written above 2.18: at 2.20001, not at 2.0001.
    v.font_color = 0x00FF00;
    for (auto [version, size] : {std::pair{2.20001f, 8u}, std::pair{2.0001f, 4u}}) {
        framework::scoped_write_version w(version);
        platform::config_stream base, s;
        // The qualified call writes the base class part alone, under the same version as the full
        // record. The difference in size is what this view adds: four bytes, and four more with
        // the font colour.
        v.views::generic_view::store_config(base);
        v.store_config(s);
        EXPECT_EQ(s.size() - base.size(), size);
    }
    // On a main-window page the index read is written back, without a message.
    views::int_quant_view on_main;
    on_main.owner = &plain;
    on_main.quantity_index = 3;
    platform::config_stream s;
    on_main.store_config(s);
    // Storing must keep the index although no quantity is bound, or loading and saving such a page
    // would lose it.
    EXPECT_EQ(on_main.quantity_index, 3);
    EXPECT_TRUE(message_texts().empty());
    // The message about the owner comes from binding, not from storing.
    on_main.update_int_quant_pointers();
    EXPECT_EQ(message_texts(), (std::vector<std::string>{views::quantity_owner_text}));
}

} // namespace

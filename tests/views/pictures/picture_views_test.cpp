// Pictures on a page: records that carry their images (and empty ones), damaged images, drawing
// stretched or not, pastes, files, and the nine buttons.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "framework/objects/stream_version.h"
#include "platform/errors.h"
#include "platform/headless_host.h"
#include "platform/recording_canvas.h"
#include "views/base/view_factory.h"
#include "views/pictures/action_buttons.h"
#include "views/pictures/picture_fixture.h"
#include "views/pictures/picture_views.h"
#include "views/shapes/shapes.h"
#include "views/view_fixture.h"

namespace {

using pictures = views_test::views_test;

// A page of 1000 x 1000 pixels. Elements are placed in ten-thousandths of the page, so 1000 units
// come out as 100 pixels.
const views::view_scales thousand = views::view_scales::of_picture(1000, 1000);

/// The element, then a rectangle, written and read back in one stream.
template <class View> void round_trip(View& view, View& back)
{
    // The rectangle stands guard behind the element: if loading takes one byte too many or too few
    // from the image, the rectangle starts at the wrong place and its colour or the end of the
    // stream no longer fits.
    views::rectangle_view after;
    after.fill_color = 0xABCDEF;
    platform::config_stream s;
    view.store_config(s);
    after.store_config(s);
    // Loading follows read_version, which another test may have left at a different value; it has
    // to match the version just written.
    framework::read_version = framework::write_version;
    s.seek(0);
    back.load_config(s);
    views::rectangle_view next;
    next.load_config(s);
    // Together with the colour this shows that the element's record ends exactly where the next
    // one begins.
    EXPECT_TRUE(s.at_end());
    EXPECT_EQ(next.fill_color, 0xABCDEFu);
}

TEST_F(pictures, pictures_go_through_records_before_other_elements)
{
    views::bitmap_view b;
    // Tested before the next line dereferences the result, which holds no picture if the file is
    // refused.
    ASSERT_TRUE(views::bitmap_picture(picture_test::bitmap_file(3, 2)));
    b.picture = *views::bitmap_picture(picture_test::bitmap_file(3, 2));
    b.file_name = "pictures/a.bmp";
    views::bitmap_view b2;
    round_trip(b, b2);
    EXPECT_EQ(b2.picture.bytes, b.picture.bytes);
    // The source name travels in the record too, so a loaded element can tell where its picture
    // came from.
    EXPECT_EQ(b2.cell_name(6), "pictures/a.bmp");

    views::metafile_view m;
    m.picture = *views::metafile_picture(picture_test::metafile_with_rectangle());
    // A metafile picture has two parts: the stored bytes, which go into the record, and an SVG
    // made from them, which is what gets drawn.
    EXPECT_FALSE(m.picture.drawn.bytes.empty());
    EXPECT_EQ(m.picture.drawn.format, platform::image_format::svg);
    views::metafile_view m2;
    round_trip(m, m2);
    EXPECT_EQ(m2.picture.bytes, m.picture.bytes);
    // A loaded metafile needs its SVG as well, or it would keep its bytes but have nothing to
    // draw.
    EXPECT_FALSE(m2.picture.drawn.bytes.empty());

    // No picture: valid empty images, read back as no picture.
    views::bitmap_view eb, eb2;
    // The rectangle behind the element matters here too: the placeholder image has to be consumed
    // in full although it counts as no picture.
    round_trip(eb, eb2);
    EXPECT_TRUE(eb2.picture.empty());
    views::metafile_view em, em2;
    round_trip(em, em2);
    EXPECT_TRUE(em2.picture.empty());
    // The placeholders must pass the same checks as real images, since the readers would otherwise
    // refuse every record of an element without a picture.
    EXPECT_FALSE(views::metafile_fault(views::empty_metafile()));
    EXPECT_FALSE(views::bitmap_fault(views::empty_bitmap()));
}

TEST_F(pictures, damaged_images_are_refused_with_the_fault)
{
    using bytes = std::vector<std::uint8_t>;
    // The image is taken by value, so each row damages its own copy. One 32-bit field is
    // overwritten, low byte first: 0x4142 at offset 0 gives the letters B and A, which spoils the
    // second letter of the signature.
    auto changed = [](bytes b, std::size_t at, std::uint32_t v) {
        picture_test::put32(b, at, v);
        return b;
    };
    // Behind the header lie a rectangle record of 24 bytes and the end record. So emf_header_size
    // + 4 is the rectangle's size field, and emf_header_size + 24 is the type of the end record;
    // with 43 there, the walk finds a second rectangle and no end.
    const bytes emf = picture_test::metafile_with_rectangle();
    // Four pixels of three bytes make rows of 12 bytes, so the file has 54 + 4 * 12 = 102 bytes. A
    // height of 4000 would need 48000 bytes of rows, and a pixel offset of 10 points into the
    // 14-byte file header.
    const bytes bmp = picture_test::bitmap_file(4, 4);
    struct
    {
        // metafile chooses the reader, and fault is a piece of the message it must give. An empty
        // fault fits any message, so the row cut short to 60 bytes asks just for a refusal.
        const char* what;
        bool metafile;
        bytes image;
        const char* fault;
    } cases[] = {
        {"no metafile", true, changed(emf, 0, 2), "no enhanced metafile"},
        {"no signature", true, changed(emf, 40, 0), "no enhanced metafile"},
        {"longer than the record", true, changed(emf, 48, 1u << 30), "longer than the stored record"},
        {"record outside", true, changed(emf, views::emf_header_size + 4, 4000), "outside the metafile"},
        {"record too small", true, changed(emf, views::emf_header_size + 4, 4), "outside the metafile"},
        {"no end record", true, changed(emf, views::emf_header_size + 24, 43), "no end record"},
        {"cut short", true, bytes(emf.begin(), emf.begin() + 60), ""},
        {"no bitmap", false, changed(bmp, 0, 0x4142), "no bitmap file"},
        {"size past the record", false, changed(bmp, 2, 1u << 31), "does not fit"},
        {"info header", false, changed(bmp, 14, 5000), "info header"},
        {"pixel rows", false, changed(bmp, 22, 4000), "pixel rows"},
        {"pixel offset", false, changed(bmp, 10, 10), "pixel offset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::config_stream s(c.image);
        try {
            if (c.metafile)
                views::read_metafile_image(s);
            else
                views::read_bitmap_image(s);
            // Reached if the reader returns instead of throwing, which means that the damage went
            // unnoticed.
            ADD_FAILURE() << "read";
        } catch (const platform::stream_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
        // A refused image leaves the stream where it was, so the caller is not stranded in the
        // middle of a record.
        EXPECT_EQ(s.position(), 0u);
    }
}

TEST_F(pictures, a_bitmap_is_stretched_or_drawn_at_its_own_size)
{
    views::bitmap_view stretched;
    views::bitmap_view_no_stretch own;
    // The cast gives both entries of the braced list one type, without which the loop would not
    // compile. Both views get the same frame and picture, so the drawings differ by the class
    // alone.
    for (views::bitmap_view* v : {&stretched, static_cast<views::bitmap_view*>(&own)}) {
        v->width = 1000;
        v->height = 1000;
        v->picture = *views::bitmap_picture(picture_test::bitmap_file(200, 100));
    }
    platform::recording_canvas a, b;
    stretched.draw(a, thousand);
    own.draw(b, thousand);
    ASSERT_EQ(a.calls("image").size(), 1u);
    // The frame of 1000 units is 100 pixels wide, so the 200 x 100 picture is squeezed into 10 to
    // 110. The other view starts at the same corner but keeps the picture's own 200 pixels and
    // ends at 210.
    EXPECT_NE(a.calls("image")[0].find(" 10 10 110 110"), std::string::npos) << a.calls("image")[0];
    EXPECT_NE(b.calls("image")[0].find(" 10 10 210 110"), std::string::npos) << b.calls("image")[0];
    // Nothing drawn without a picture.
    views::bitmap_view none;
    platform::recording_canvas c;
    none.draw(c, thousand);
    // The whole log is empty, not just the images: an element without a picture leaves no frame or
    // text either.
    EXPECT_TRUE(c.log().empty());
}

TEST_F(pictures, bitmaps_as_other_writers_lay_them_out_are_read_or_refused_with_the_reason)
{
    using picture_test::bitmap_form;
    // Fields a row leaves out keep the form's defaults: the 40-byte header, 3 x 2 pixels, 24 bits,
    // no compression. For the first row the colour table has 16 entries of 3 bytes, so the pixels
    // start at 14 + 12 + 48 = 74, and three rows of 4 bytes give 86 bytes. Run-length rows have no
    // size that follows from width and height, so the refused sizes among them must be caught by
    // the limits on the size itself.
    struct
    {
        const char* what;
        bitmap_form form;
        const char* fault; // empty: read, and drawn at its own size
    } cases[] = {
        {"old header, 4 bits, full colour table", {.info = 12, .width = 5, .height = 3, .bits = 4}, ""},
        {"old header, 24 bits", {.info = 12, .width = 300, .height = 2}, ""},
        {"1 bit", {.width = 9, .height = 4, .bits = 1}, ""},
        {"8 bits, 2 colours", {.width = 3, .height = 2, .bits = 8, .colours = 2}, ""},
        {"16 bits", {.bits = 16}, ""},
        {"16 bits with masks", {.bits = 16, .compression = 3}, ""},
        {"32 bits with masks, top down, fifth form",
         {.info = 124, .height = -2, .bits = 32, .compression = 3},
         ""},
        {"fourth form, top down", {.info = 108, .height = -7}, ""},
        {"two-dimensional form", {.info = 64, .bits = 8}, ""},
        {"run lengths of 8 bits",
         {.width = 40, .height = 30, .bits = 8, .compression = 1, .pixel_bytes = 4},
         ""},
        {"run lengths of 4 bits",
         {.width = 4, .height = 4, .bits = 4, .compression = 2, .pixel_bytes = 4},
         ""},
        {"unknown header form", {.info = 52}, "unknown form"},
        {"old header of no width", {.info = 12, .width = 0}, "size is damaged"},
        {"lowest height",
         {.height = INT32_MIN, .bits = 8, .compression = 1, .pixel_bytes = 2},
         "size is damaged"},
        {"huge run-length bitmap",
         {.width = 1 << 30, .bits = 8, .compression = 1, .pixel_bytes = 2},
         "size is damaged"},
        {"3 bits", {.bits = 3}, "colour depth"},
        {"embedded compressed image", {.compression = 4, .pixel_bytes = 8}, "compression"},
        {"run lengths of the wrong depth", {.bits = 24, .compression = 1, .pixel_bytes = 8}, "compression"},
        {"masks on 24 bits", {.compression = 3}, "compression"},
        {"too many colours", {.bits = 8, .colours = 300}, "colour table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> file = picture_test::bitmap_of(c.form);
        platform::config_stream s(file);
        try {
            // This kind of view draws at the picture's own size, so the recorded rectangle shows
            // which width and height were read from the header.
            views::bitmap_view_no_stretch v;
            v.picture = views::read_bitmap_image(s);
            // Reached when the reader has accepted the file, so a row that names a fault fails
            // here.
            EXPECT_STREQ(c.fault, "");
            // The file must be consumed to its last byte, including colour masks, colour table and
            // rows, so that a following record would be found.
            EXPECT_EQ(s.position(), file.size());
            platform::recording_canvas canvas;
            v.left = v.top = 0;
            v.draw(canvas, thousand);
            // A negative height says that the rows run from the top down; the drawn height is its
            // absolute value, for example 7 for -7. The negation is done in 64 bits because the
            // lowest int has no positive counterpart.
            const std::int64_t h = c.form.height < 0 ? -std::int64_t{c.form.height} : c.form.height;
            ASSERT_EQ(canvas.calls("image").size(), 1u);
            EXPECT_NE(canvas.calls("image")[0].find(" 0 0 " + std::to_string(c.form.width) + " " +
                                                    std::to_string(h)),
                      std::string::npos)
                << canvas.calls("image")[0];
        } catch (const platform::stream_error& e) {
            // This check is needed besides the next one: an empty fault is found in any message,
            // so a readable file that was refused would otherwise pass.
            EXPECT_STRNE(c.fault, "") << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

TEST_F(pictures, a_bitmap_file_with_a_wrong_size_field_is_kept_with_the_right_one)
{
    std::vector<std::uint8_t> file = picture_test::bitmap_file(5, 3);
    // Bytes 2 to 5 hold the file's size. Everything else stays valid, so the zero is the one thing
    // the loader has to put right.
    picture_test::put32(file, 2, 0);
    const std::string path = ::testing::TempDir() + "zero_size.bmp";
    // The stream is a temporary and is closed at the end of this statement, so the file is
    // complete on disk before it is loaded.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    views::bitmap_view v;
    ASSERT_TRUE(v.load_picture_file(path));
    EXPECT_EQ(v.picture.bytes.size(), file.size());
    // The size is 54 + 3 * 16 = 102, as rows of 15 bytes are padded to 16. It fits in the field's
    // two low bytes, which are enough to compare.
    EXPECT_EQ(v.picture.bytes[2] | v.picture.bytes[3] << 8, static_cast<int>(file.size()));
    EXPECT_EQ(v.file_name, path);
    // A file that is no picture keeps the old one and tells why.
    views::metafile_view m;
    // The same bitmap is offered to a metafile view, so the file exists and can be read but is of
    // the wrong kind.
    EXPECT_FALSE(m.load_picture_file(path));
    EXPECT_TRUE(m.picture.empty());
    std::remove(path.c_str());
    // Exactly one message: the corrected size field was accepted without telling the user, and
    // just the refused file was reported.
    ASSERT_EQ(message_texts().size(), 1u);
    EXPECT_NE(message_texts()[0].find("no enhanced metafile"), std::string::npos);
}

TEST_F(pictures, pastes_take_the_clipboards_picture_of_their_kind)
{
    // The clipboard setters belong to the headless host, so the general host is cast to it; the
    // reference cast throws if the tests run on another host.
    auto& h = dynamic_cast<platform::headless_host&>(host());
    views::bitmap_view b;
    views::metafile_view m;
    // Only text: the pictures stay, the source says "Clipboard".
    h.set_clipboard_text("words");
    // A paste without a fitting picture is no error: it must return normally and leave the view as
    // it was.
    b.paste_action();
    m.paste_action();
    EXPECT_TRUE(b.picture.empty());
    EXPECT_TRUE(m.picture.empty());
    EXPECT_EQ(b.cell_name(6), "Clipboard");
    // A picture (the host offers any image as a bitmap file) and a metafile.
    h.set_clipboard_data("image/bmp", picture_test::bitmap_file(2, 2));
    // Both kinds lie on the clipboard at once, so each view has to ask for its own format and not
    // take whatever comes first.
    h.set_clipboard_data("image/x-emf", picture_test::metafile_with_rectangle());
    b.paste_action();
    m.paste_action();
    EXPECT_EQ(b.picture.bytes, picture_test::bitmap_file(2, 2));
    EXPECT_EQ(m.picture.bytes, picture_test::metafile_with_rectangle());
    // A metafile with padding behind it (as clipboards and some files hold it) is kept without it, so
    // that its record reads back by the header's length.
    std::vector<std::uint8_t> padded = picture_test::metafile_with_rectangle();
    // The length in the header does not count these 12 bytes. If they were kept, a reader going by
    // that length would stop before them and take the zeros for the start of the next element.
    padded.resize(padded.size() + 12, 0);
    h.set_clipboard_data("image/x-emf", padded);
    m.paste_action();
    EXPECT_EQ(m.picture.bytes, picture_test::metafile_with_rectangle());
    views::metafile_view back;
    // The rectangle written behind the metafile in round_trip would expose any padding left in the
    // record.
    round_trip(m, back);
    EXPECT_EQ(back.picture.bytes, m.picture.bytes);
}

// A main window that carries out no action but writes down what it was asked, in the order of the
// clicks.
class button_host : public views_test::test_host, public views::action_host
{
  public:
    std::vector<std::string> asked;
    void set_button_action(const std::string& action) override { asked.push_back(action); }
    // Moving between views has calls of its own without a text. They are noted under fixed words,
    // so one table can cover all nine buttons.
    void show_next_view() override { asked.push_back("next view"); }
    void show_previous_view() override { asked.push_back("previous view"); }
};

TEST_F(pictures, the_nine_buttons_ask_the_main_window_for_their_actions)
{
    // The order is that of button_kinds, as both are read with the same index. The first seven are
    // texts passed to set_button_action; the last two stand for the calls that change the view.
    const std::vector<std::string> expected = {
        "Start button action",        "Animation", "Variation", "Fluctuation",  "Next presentation page",
        "Previous presentation page", "Acquire",   "next view", "previous view"};
    button_host main;
    framework::Tgeneric_list page;
    for (std::size_t i = 0; i < 9; ++i) {
        const views::button_kind& kind = views::button_kinds[i];
        SCOPED_TRACE(kind.type_name);
        // The button is made by its type name, as when a page is read, so this also checks that
        // the factory knows each of the nine names.
        auto made = views::make_view_element(kind.type_name, page);
        ASSERT_NE(made, nullptr);
        auto& button = dynamic_cast<views::action_button&>(*made);
        EXPECT_EQ(button.name, kind.name);
        // Made for reading: no picture, no message.
        EXPECT_TRUE(button.picture.empty());
        button.owner = &host_double;
        // With this owner the click must do nothing that shows: main is not asked, and no message
        // appears by the end of the loop.
        button.object_click(0, 0, thousand);
        button.owner = &main;
        button.object_click(0, 0, thousand);
        // One click adds exactly one request. The count would also reveal a request from the
        // earlier click, and the test stops here before reading the last entry of a list that may
        // be empty.
        ASSERT_EQ(main.asked.size(), i + 1);
        EXPECT_EQ(main.asked.back(), expected[i]);
        // A stored button brings its own picture.
        button.picture = *views::metafile_picture(picture_test::metafile_with_rectangle());
        platform::config_stream s;
        button.store_config(s);
        // The second button starts without a picture like the first, so the bytes compared below
        // can only have come from the record.
        auto back = views::make_view_element(kind.type_name, page);
        framework::read_version = framework::write_version;
        s.seek(0);
        back->load_config(s);
        EXPECT_EQ(dynamic_cast<views::action_button&>(*back).picture.bytes, button.picture.bytes);
    }
    // Checked before the next part, which counts on an empty list when it expects a single
    // message.
    EXPECT_TRUE(message_texts().empty());
    // Placed by the user: the missing picture file is told.
    views::button_of<0> start;
    // This expects that the program's pictures folder does not hold start_button.emf; with the
    // file in place the picture would load and no message would come.
    start.load_default_picture();
    ASSERT_EQ(message_texts().size(), 1u);
    EXPECT_NE(message_texts()[0].find("start_button.emf not found. Assign your own picture."),
              std::string::npos);
}

} // namespace

/*
 * Turns canvas calls into Windows metafile records and appends them to one byte buffer, which gets
 * its header and end record only when a metafile is requested. Pens, brushes and fonts are
 * numbered objects: a slot table here mirrors the one a reader builds while playing the records,
 * so creations and deletions must go through it. Records play in the order of the calls, so
 * mapping, clipping and object changes affect only the drawing that follows them. A placeable file
 * is the same metafile behind a separately computed header.
 */
#include "platform/wmf_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/config_stream.h"
#include "platform/recording_canvas.h"
#include "platform/text_codec.h"

namespace platform {

namespace {

// Record functions of the Windows metafile format.
enum : std::uint16_t {
    meta_eof = 0x0000,
    meta_savedc = 0x001E,
    meta_setbkmode = 0x0102,
    meta_setmapmode = 0x0103,
    meta_restoredc = 0x0127,
    meta_selectobject = 0x012D,
    meta_settextalign = 0x012E,
    meta_deleteobject = 0x01F0,
    meta_settextcolor = 0x0209,
    meta_setwindoworg = 0x020B,
    meta_setwindowext = 0x020C,
    meta_lineto = 0x0213,
    meta_moveto = 0x0214,
    meta_createpenindirect = 0x02FA,
    meta_createfontindirect = 0x02FB,
    meta_createbrushindirect = 0x02FC,
    meta_polygon = 0x0324,
    meta_polyline = 0x0325,
    meta_intersectcliprect = 0x0416,
    meta_ellipse = 0x0418,
    meta_rectangle = 0x041B,
    meta_textout = 0x0521,
    meta_patblt = 0x061D,
};

// The raster operation that inverts the destination. It uses no brush, so invert_rect can leave
// the selected one alone.
constexpr std::uint32_t dst_invert = 0x00550009;
constexpr std::int16_t transparent_mode = 1, opaque_mode = 2;
constexpr std::int16_t ta_baseline = 24, ta_top_left = 0;
constexpr std::uint8_t ansi_charset = 0, symbol_charset = 2;

// Coordinates are 16 bits wide in a record. Clamping turns 40000 into 32767, where a plain cast
// would wrap it to -25536 on the opposite side.
std::int16_t clamp16(int v)
{
    return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

// 32-bit parameters are passed as two words, low word first: 0x00550009 becomes 0x0009, then
// 0x0055.
std::int16_t low_word(std::uint32_t v)
{
    return static_cast<std::int16_t>(v & 0xFFFF);
}
std::int16_t high_word(std::uint32_t v)
{
    return static_cast<std::int16_t>(v >> 16);
}

/// Bytes as little-endian 16-bit words, padded with a zero byte to an even length.
void append_bytes_as_words(std::vector<std::int16_t>& words, const std::string& bytes)
{
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        // Made unsigned before combining: a negative char would sign-extend and overwrite the high
        // byte. "ABC" gives 0x4241 and 0x0043.
        const auto lo = static_cast<std::uint8_t>(bytes[i]);
        const auto hi = i + 1 < bytes.size() ? static_cast<std::uint8_t>(bytes[i + 1]) : 0;
        words.push_back(static_cast<std::int16_t>(lo | (hi << 8)));
    }
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

std::int16_t pen_style_code(pen_style s)
{
    switch (s) {
    case pen_style::solid:
        return 0;
    case pen_style::dash:
        return 1;
    case pen_style::dot:
        return 2;
    case pen_style::dash_dot:
        return 3;
    // GDI's code 4 is dash-dot-dot, which is not produced here, so the null pen follows 3 with 5.
    case pen_style::null:
        return 5;
    }
    return 0;
}

std::vector<std::int16_t> point_words(const std::vector<point>& points)
{
    std::vector<std::int16_t> w;
    // The count is a signed 16-bit word, so points beyond 32767 are dropped. Points (1,2) and
    // (3,4) give the words 2, 1, 2, 3, 4; an empty list gives a single 0.
    const std::size_t n = std::min<std::size_t>(points.size(), 32767);
    w.push_back(static_cast<std::int16_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        w.push_back(clamp16(points[i].x));
        w.push_back(clamp16(points[i].y));
    }
    return w;
}

std::vector<std::int16_t> rect_words(const rect& r)
{
    // These records hold their parameters in reverse of the GDI call, hence bottom first and left
    // last.
    return {clamp16(r.bottom), clamp16(r.right), clamp16(r.top), clamp16(r.left)};
}

} // namespace

// Calls the create functions directly because set_pen and its siblings return early when the
// description equals the current one. Starting from an empty table, the pen, brush and font take
// slots 0, 1 and 2.
wmf_canvas::wmf_canvas(size extent, size dpi) : extent_(extent), dpi_(dpi)
{
    // The device context's own objects are the system's: select ours from the start, so that the
    // drawing does not depend on the reader's defaults.
    pen_slot_ = create_pen(pen());
    select_object(pen_slot_);
    brush_slot_ = create_brush(brush());
    select_object(brush_slot_);
    font_slot_ = create_font(font());
    select_object(font_slot_);
}

void wmf_canvas::record(std::uint16_t function, const std::vector<std::int16_t>& words)
{
    // Sizes count 16-bit words and include the record's own head: two words of size and one of
    // function. A moveto with two parameters is therefore 5 words.
    const auto size_words = static_cast<std::uint32_t>(3 + words.size());
    max_record_words_ = std::max(max_record_words_, size_words);
    put32(records_, size_words);
    put16(records_, function);
    for (std::int16_t w : words)
        put16(records_, static_cast<std::uint16_t>(w));
}

int wmf_canvas::create_object(std::uint16_t function, const std::vector<std::int16_t>& words)
{
    // A metafile reader puts a new object into the lowest free slot of its table.
    auto free = std::find(slots_.begin(), slots_.end(), false);
    // Taken before push_back, which may invalidate the iterator. With no free slot, the distance
    // to the end is the index of the slot about to be added; with slots used, free, used it is 1.
    const int slot = static_cast<int>(free - slots_.begin());
    if (free == slots_.end())
        slots_.push_back(true);
    else
        *free = true;
    // The table never shrinks, so its size is the peak number of slots, which the header reports
    // to the reader.
    max_objects_ = std::max(max_objects_, slots_.size());
    record(function, words);
    return slot;
}

void wmf_canvas::delete_object(int slot)
{
    // A negative slot means that there is no object, as in the fields' initial value.
    if (slot < 0) return;
    record(meta_deleteobject, {static_cast<std::int16_t>(slot)});
    // Marked free together with the record, so that the next creation picks the same slot as the
    // reader.
    slots_[static_cast<std::size_t>(slot)] = false;
}

void wmf_canvas::select_object(int slot)
{
    record(meta_selectobject, {static_cast<std::int16_t>(slot)});
}

int wmf_canvas::create_pen(const pen_desc& p)
{
    // The width is a point in this record; its y part is unused and stays 0.
    return create_object(meta_createpenindirect, {pen_style_code(p.style), clamp16(p.width), 0,
                                                  low_word(p.colour), high_word(p.colour)});
}

int wmf_canvas::create_brush(const brush_desc& b)
{
    // Every style except hollow is written as solid. The last word of the record is the hatch,
    // which neither style uses.
    const std::int16_t style = b.style == brush_style::hollow ? 1 : 0;
    return create_object(meta_createbrushindirect, {style, low_word(b.colour), high_word(b.colour), 0});
}

int wmf_canvas::create_font(const font_desc& f)
{
    const bool symbol = f.face == "Symbol";
    // From here on each word packs two one-byte fields, the first of them in the low byte.
    auto bytes2 = [](std::uint8_t lo, std::uint8_t hi) { return static_cast<std::int16_t>(lo | (hi << 8)); };
    std::vector<std::int16_t> w = {clamp16(f.height), 0, clamp16(f.escapement), clamp16(f.escapement),
                                   clamp16(f.weight)};
    w.push_back(bytes2(f.italic ? 1 : 0, f.underline ? 1 : 0));
    w.push_back(bytes2(0, symbol ? symbol_charset : ansi_charset)); // strike-out, character set
    w.push_back(bytes2(0, 2)); // default output precision, stroke clip precision
    w.push_back(bytes2(0, 2)); // default quality, variable pitch
    // The face name field holds 32 bytes including its terminator, hence the cut at 31. "Arial"
    // with its terminator fills three words after the nine fixed ones.
    std::string face = utf8_to_cp1252(f.face).substr(0, 31);
    face.push_back('\0');
    append_bytes_as_words(w, face);
    return create_object(meta_createfontindirect, w);
}

void wmf_canvas::set_pen(const pen_desc& p)
{
    if (p == pen()) return;
    canvas::set_pen(p);
    // The old object is deleted only after the new one is selected, so a selected object is never
    // deleted. Both exist for a moment: the first change takes slot 3 and frees slot 0, which the
    // next change reuses, so the table stays at four slots.
    const int old = pen_slot_;
    pen_slot_ = create_pen(p);
    select_object(pen_slot_);
    delete_object(old);
}

void wmf_canvas::set_brush(const brush_desc& b)
{
    if (b == brush()) return;
    canvas::set_brush(b);
    // Same order as in set_pen: create, select, then delete.
    const int old = brush_slot_;
    brush_slot_ = create_brush(b);
    select_object(brush_slot_);
    delete_object(old);
}

void wmf_canvas::set_font(const font_desc& f)
{
    if (f == font()) return;
    canvas::set_font(f);
    // Same order as in set_pen: create, select, then delete.
    const int old = font_slot_;
    font_slot_ = create_font(f);
    select_object(font_slot_);
    delete_object(old);
}

void wmf_canvas::set_text_color(color c)
{
    canvas::set_text_color(c);
    record(meta_settextcolor, {low_word(c), high_word(c)});
}

void wmf_canvas::set_transparent_text(bool on)
{
    canvas::set_transparent_text(on);
    record(meta_setbkmode, {on ? transparent_mode : opaque_mode});
}

void wmf_canvas::set_text_align(text_align a)
{
    canvas::set_text_align(a);
    record(meta_settextalign, {a == text_align::baseline ? ta_baseline : ta_top_left});
}

void wmf_canvas::select_current_objects()
{
    select_object(pen_slot_);
    select_object(brush_slot_);
    select_object(font_slot_);
}

void wmf_canvas::set_clip_rect(std::optional<rect> r)
{
    canvas::set_clip_rect(r);
    // A clip region can only shrink: the one before is restored from a saved state, and the objects
    // selected since are selected again.
    if (clipped_) {
        // -1 restores the most recently saved state. At most one is open, because every clip is
        // undone here before another is saved.
        record(meta_restoredc, {-1});
        // The restored state brings back the objects selected at the time of the save, whose slots
        // may have been deleted or reused since.
        select_current_objects();
        clipped_ = false;
    }
    if (r) {
        // Must precede the intersection, since the restore has to return to the state without this
        // clip. With no rectangle, nothing is saved and drawing stays unclipped.
        record(meta_savedc, {});
        record(meta_intersectcliprect, rect_words(*r));
        clipped_ = true;
    }
}

void wmf_canvas::moved_to(point p)
{
    record(meta_moveto, {clamp16(p.y), clamp16(p.x)});
}

void wmf_canvas::draw_line(point, point to)
{
    // The start point is not written: the reader draws from its current position, left by the last
    // moveto or lineto.
    record(meta_lineto, {clamp16(to.y), clamp16(to.x)});
}

void wmf_canvas::polyline(const std::vector<point>& points)
{
    record(meta_polyline, point_words(points));
}
void wmf_canvas::polygon(const std::vector<point>& points)
{
    record(meta_polygon, point_words(points));
}
void wmf_canvas::rectangle(const rect& r)
{
    record(meta_rectangle, rect_words(r));
}
void wmf_canvas::ellipse(const rect& r)
{
    record(meta_ellipse, rect_words(r));
}

void wmf_canvas::fill_rect(const rect& r, color c)
{
    // Kept as copies, because the calls below change the current pen and brush.
    const pen_desc old_pen = pen();
    const brush_desc old_brush = brush();
    set_pen({pen_style::null, 1, colors::black});
    set_brush({brush_style::solid, c});
    // Without an outline a rectangle leaves out its right and bottom edges: widen it by one.
    record(meta_rectangle, rect_words({r.left, r.top, r.right + 1, r.bottom + 1}));
    set_brush(old_brush);
    set_pen(old_pen);
}

void wmf_canvas::invert_rect(const rect& r)
{
    // The order is raster operation, height, width, top, left: a size, not the opposite corner as
    // in rect_words.
    record(meta_patblt, {low_word(dst_invert), high_word(dst_invert), clamp16(r.height()), clamp16(r.width()),
                         clamp16(r.top), clamp16(r.left)});
}

void wmf_canvas::text_out(int x, int y, std::string_view text)
{
    std::string bytes = utf8_to_cp1252(text);
    if (bytes.size() > 32767) bytes.resize(32767);
    // The count is in converted bytes, without the padding byte: "abc" gives the count 3 followed
    // by two words. It is taken after conversion because a character may need several bytes in
    // UTF-8 but one in code page 1252. Position follows the text, y before x.
    std::vector<std::int16_t> w = {static_cast<std::int16_t>(bytes.size())};
    append_bytes_as_words(w, bytes);
    w.push_back(clamp16(y));
    w.push_back(clamp16(x));
    record(meta_textout, w);
}

size wmf_canvas::text_extent(std::string_view text)
{
    return recording_canvas::measure(font(), text);
}

void wmf_canvas::set_map_mode(int mode)
{
    // Readers ignore window extents in the fixed-scale modes, so set mm_anisotropic before calling
    // set_window_ext.
    record(meta_setmapmode, {clamp16(mode)});
}
void wmf_canvas::set_window_org(int x, int y)
{
    record(meta_setwindoworg, {clamp16(y), clamp16(x)});
}
void wmf_canvas::set_window_ext(int width, int height)
{
    record(meta_setwindowext, {clamp16(height), clamp16(width)});
}

std::vector<std::uint8_t> wmf_canvas::metafile() const
{
    constexpr std::uint32_t header_words = 9, eof_words = 3;
    // Records are written in whole words, so halving the byte count loses nothing. The total
    // includes the header and the end record, but not a placeable header.
    const auto total_words = static_cast<std::uint32_t>(header_words + records_.size() / 2 + eof_words);
    std::vector<std::uint8_t> out;
    out.reserve(total_words * 2);
    put16(out, 1);      // a metafile in a file or in memory
    put16(out, 9);      // header size in words
    put16(out, 0x0300); // version
    put32(out, total_words);
    put16(out, static_cast<std::uint16_t>(std::min<std::size_t>(max_objects_, 0xFFFF)));
    // The largest record starts at 3 words, which covers the end record appended below.
    put32(out, max_record_words_);
    put16(out, 0);
    out.insert(out.end(), records_.begin(), records_.end());
    put32(out, eof_words);
    put16(out, meta_eof);
    return out;
}

std::array<std::uint8_t, 22> wmf_canvas::placeable_header(const rect& bounds, std::uint16_t units_per_inch)
{
    std::vector<std::uint8_t> h;
    put32(h, 0x9AC6CDD7);
    put16(h, 0);
    for (int v : {bounds.left, bounds.top, bounds.right, bounds.bottom})
        put16(h, static_cast<std::uint16_t>(clamp16(v)));
    put16(h, units_per_inch);
    put32(h, 0);
    // Runs over the 20 bytes written so far, before the checksum itself is appended. For bounds
    // (0, 0, 1000, 500) and 1440 units per inch, the key's words give 0x5711 and the other words
    // 0x07BC, so the checksum is 0x50AD.
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < h.size(); i += 2)
        checksum ^= static_cast<std::uint16_t>(h[i] | (h[i + 1] << 8));
    put16(h, checksum);
    std::array<std::uint8_t, 22> out{};
    // The array has room for exactly these 22 bytes; another field above would overrun it.
    std::copy(h.begin(), h.end(), out.begin());
    return out;
}

std::vector<std::uint8_t> wmf_canvas::placeable_metafile(const rect& bounds,
                                                         std::uint16_t units_per_inch) const
{
    const auto header = placeable_header(bounds, units_per_inch);
    std::vector<std::uint8_t> out(header.begin(), header.end());
    // Built afresh from the records on each call, so the canvas can go on drawing and be exported
    // again.
    const auto body = metafile();
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

void wmf_canvas::save(const std::string& path) const
{
    write_file_atomically(path, metafile());
}

void wmf_canvas::save_placeable(const std::string& path, const rect& bounds,
                                std::uint16_t units_per_inch) const
{
    write_file_atomically(path, placeable_metafile(bounds, units_per_inch));
}

} // namespace platform

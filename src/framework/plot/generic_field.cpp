/*
 * Runs the window of data over a spectral axis: builds its menus, stores and loads the common
 * fields, paints the page and passes on diagram messages. A paint event enters paint_window, which
 * lends its canvas to update_plot; that maps the window area, lets print_the_paper narrow it to
 * the page and then calls do_plot. Outside a paint event, update_plot on a visible window just
 * requests one. Messages handed to report_plot wait in pending_ until a call posted to the GUI
 * shows them. Subclasses join in through virtual methods such as change_no_points and recalc.
 */
#include "framework/plot/generic_field.h"

#include <cmath>

#include "framework/objects/print_page.h"
#include "framework/objects/stream_version.h"
#include "framework/plot/drawing_state.h"
#include "framework/text/number_text.h"
#include "platform/desktop.h"
#include "platform/errors.h"
#include "platform/float32.h"
#include "platform/host.h"
#include "platform/threads.h"

namespace framework {

namespace {

platform::menu_item& add_item(platform::menu_item& parent, std::string name, std::string caption,
                              std::string hint, std::function<void()> click = {})
{
    auto& item = parent.add(std::move(caption), std::move(click));
    item.name = std::move(name);
    item.hint = std::move(hint);
    return item;
}

// Both are in device units. The shadow is narrower than the margin, so it stays on the grey
// surround and inside the window area.
constexpr int paper_margin = 5;
constexpr int shadow_width = 3;

} // namespace

Tgeneric_field::Tgeneric_field(platform::form* owner) : Tgeneric_zento_object(owner)
{
    metafileSaveDialog.default_ext = "*.wmf";
    metafileSaveDialog.file_name = "*.wmf";
    metafileSaveDialog.filter = "Windows metafile|*.wmf";
    metafileSaveDialog.overwrite_prompt = true;

    auto& bar = menu();
    graphics1 = &add_item(bar, "graphics1", "Graphics", "");
    tosimplemetafile1 = &add_item(*graphics1, "tosimplemetafile1", "to simple metafile", "",
                                  [this] { Metafilesimple1Click(); });
    toplaceablemetafile1 = &add_item(*graphics1, "toplaceablemetafile1", "to placeable metafile", "",
                                     [this] { Metafileplaceable1Click(); });
    toclipboard1 = &add_item(*graphics1, "toclipboard1", "to clipboard", "", [this] { toclipboard1Click(); });
    Range1 = &add_item(bar, "Range1", "Range", "Set the range of the x-values", [this] { Range1Click(); });

    // Both handlers capture this, which is why the destructor empties them.
    on_paint = [this](platform::canvas& c) { paint_window(c); };
    on_resize = [this] {
        // A resize repaints the whole window: ask for the paint rather than drawing outside it.
        set_full_repaint(10);
        invalidate();
    };

    type_name = generic_field_type_name;
}

// The flag is cleared first: a report call still waiting in the GUI queue holds its own share of
// alive_, finds it false and leaves the destroyed window alone.
Tgeneric_field::~Tgeneric_field()
{
    *alive_ = false;
    formdestroy();
    on_paint = nullptr;
    on_resize = nullptr;
}

void Tgeneric_field::formdestroy()
{
    comment.clear();
}

void Tgeneric_field::change_no_points(std::int32_t n)
{
    // The base has no arrays to resize. A subclass that holds values per point overrides this, and
    // load_config reaches that override by virtual dispatch.
    no_points = n;
}

bool Tgeneric_field::do_range_dialog(std::int32_t)
{
    return true;
}

void Tgeneric_field::set_range(std::int32_t, framework::spectral_unit, float, float) {}

float Tgeneric_field::wavenumber_from_point(std::int32_t)
{
    return 1.0f;
}

float Tgeneric_field::x_from_wavenumber(float w) { return framework::x_from_wavenumber(spectral_unit, w); }

void Tgeneric_field::store_config(platform::config_stream& stream)
{
    Tgeneric_zento_object::store_config(stream);
    stream.write_int32(no_points);
    // A fixed zero that load_config reads and discards. It has to stay, or the fields behind it
    // would shift by four bytes.
    stream.write_int32(0);
    stream.write_byte(zoom_x_axis);
    stream.write_byte(spectral_unit);
    stream.write_float32(spectrum_weight);
    write_section_end(stream);
}

void Tgeneric_field::load_config(platform::config_stream& stream)
{
    Tgeneric_zento_object::load_config(stream);
    // The fields are read in the order store_config writes them, into locals first, so a stream
    // that fails midway leaves this class's own members as they were.
    const std::int32_t stored = stream.read_int32();
    stream.read_int32();
    const std::uint8_t zoom = stream.read_byte();
    const std::uint8_t unit = stream.read_byte();
    const float weight = stream.read_float32();
    read_section_end(stream);
    // A negative count is treated as no points.
    const std::int32_t count = stored > 0 ? stored : 0;
    // The values of the points follow in the subclass's record: a count the rest of the stream cannot
    // hold is damage, refused before any array is sized for it.
    const std::size_t per_point = stored_bytes_per_point();
    // Dividing the remaining bytes avoids the overflow that count times size could cause. With 8
    // bytes per point and 100 bytes left, 12 points pass and 13 are refused. A subclass reporting
    // 0 bytes per point skips the test.
    if (per_point > 0 && static_cast<std::size_t>(count) > stream.remaining() / per_point)
        throw platform::stream_error("Error: the number of data points (" + std::to_string(count) +
                                     ") is larger than the file can hold!");
    zoom_x_axis = zoom;
    spectral_unit = unit;
    spectrum_weight = weight;
    // Comes last, so that an override already sees the loaded unit, weight and zoom axis.
    change_no_points(count);
}

void Tgeneric_field::process_key_input(platform::key_code key, platform::shift_state shift)
{
    Tgeneric_zento_object::process_key_input(key, shift);
    namespace vk = platform::vk;
    if (key == vk::letter('H') || key == vk::letter('Y')) zoom_x_axis = 0;
    if (key == vk::letter('V') || key == vk::letter('X')) zoom_x_axis = 1;
}

void Tgeneric_field::write_report(Treport_window& window, std::uint8_t mode)
{
    Tgeneric_zento_object::write_report(window, mode);
    // In other modes the report consists of the base class's part alone.
    if (mode != 1) return;
    Report_line("Number of data points: " + int_to_string(no_points, 5));
    Report_line("Comment: " + comment);
    Report_line("Spectral unit: " + std::string(spectral_unit_name(spectral_unit)));
    Report_line("Spectrum weight: " + real_to_string(spectrum_weight, 8, 3));
}

void Tgeneric_field::Range1Click()
{
    // The dialog and the recalculation are virtual, so a subclass supplies the real work. A click
    // arrives outside a paint event, so update_plot then asks for a repaint rather than drawing at
    // once.
    do_range_dialog(0);
    recalc();
    update_plot();
}

void Tgeneric_field::Formpaint()
{
    set_full_repaint(10);
    update_plot();
}

// The canvas is valid only during the paint event, and update_plot takes a non-null paint_canvas_
// as permission to draw. It is therefore cleared on both ways out, including when drawing throws.
void Tgeneric_field::paint_window(platform::canvas& c)
{
    paint_canvas_ = &c;
    try {
        Formpaint();
    } catch (...) {
        paint_canvas_ = nullptr;
        throw;
    }
    paint_canvas_ = nullptr;
}

// Narrows the device rectangle in the shared state from the window area to the largest centred
// page of the right proportions. The mapping is changed on each call, while surround, shadow and
// white paper are painted only on a full repaint.
void Tgeneric_field::print_the_paper()
{
    drawing_state& s = drawing();
    platform::canvas* dc = s.drawing_dc;
    if (!dc) return;
    const bool full = s.full_repaint == 10;
    if (full)
        dc->fill_rect(
            {s.device_left, s.device_top, s.device_left + s.device_width, s.device_top + s.device_height},
            platform::colors::silver);

    int left = s.device_left + paper_margin, top = s.device_top + paper_margin;
    int width = s.device_width - 2 * paper_margin, height = s.device_height - 2 * paper_margin;
    if (width <= 0 || height <= 0) {
        // No room for a page: nothing is drawn on it.
        s.device_width = std::max(width, 0);
        s.device_height = std::max(height, 0);
        return;
    }
    // Proportions are compared in millimetres because horizontal and vertical resolution may
    // differ; an unknown resolution counts as 96 per inch.
    const platform::size dpi = dc->resolution();
    const double w_mm = width / static_cast<double>(dpi.width > 0 ? dpi.width : 96) * 25.4;
    const double h_mm = height / static_cast<double>(dpi.height > 0 ? dpi.height : 96) * 25.4;
    const double aspect = s.page_width / static_cast<double>(s.page_height);
    // An area of 500 by 300 leaves 490 by 290 inside the margins. At 96 per inch its ratio 1.69
    // exceeds the 1.41 of a 297 by 210 page, so the width shrinks to 410 and left moves by 40.
    if (w_mm / h_mm > aspect) {
        const int new_width = static_cast<int>(std::lround(h_mm * aspect * width / w_mm));
        left += (width - new_width) / 2;
        width = new_width;
    } else {
        const int new_height = static_cast<int>(std::lround(w_mm * height / aspect / h_mm));
        top += (height - new_height) / 2;
        height = new_height;
    }
    s.device_left = left;
    s.device_top = top;
    s.device_width = width;
    s.device_height = height;
    if (full) {
        const int right = left + width, bottom = top + height;
        // The shadow is two strips, below and to the right, each starting 3 units in so that the
        // page seems raised.
        dc->fill_rect({left + shadow_width, bottom, right + shadow_width, bottom + shadow_width},
                      platform::colors::black);
        dc->fill_rect({right, top + shadow_width, right + shadow_width, bottom + shadow_width},
                      platform::colors::black);
        dc->fill_rect({left, top, right, bottom}, platform::colors::white);
    }
}

platform::rect Tgeneric_field::page_area() const
{
    // The room between the toolbar, the status line and any other bar along the window's edges.
    return free_area();
}

void Tgeneric_field::update_plot()
{
    if (!visible()) return;
    if (!paint_canvas_) {
        // The window's surface is drawn in its paint event: ask for one, which repaints the whole page.
        set_full_repaint(10);
        invalidate();
        return;
    }
    {
        // Restores the shared device when the block ends, since other windows draw through the
        // same state and this canvas does not outlive the paint.
        scoped_drawing_device keep;
        const platform::rect area = page_area();
        set_drawing_device(paint_canvas_, paint_canvas_, area.left, area.top, area.width(), area.height());
        print_the_paper();
        const drawing_state& s = drawing();
        if (s.device_width > 0 && s.device_height > 0) do_plot();
        // The paper is now in place, so the request for a full repaint is used up.
        if (full_repaint() == 10) set_full_repaint(0);
    }
    set_active_control(nullptr);
}

void Tgeneric_field::report_plot(const plot_report& report, const plot_parameters& record)
{
    // Diagrams are told apart by the address of their record. The pointer is only compared, while
    // the record is copied, so what is shown later does not depend on the original still existing.
    for (pending_report& p : pending_)
        if (p.diagram == &record) {
            p.report = report;
            p.record = record;
            return;
        }
    pending_.push_back({&record, report, record});
    // Shown once the drawing is over: a modal box must not run inside a paint handler.
    if (pending_.size() == 1)
        platform::post_to_gui([this, alive = alive_] {
            if (*alive) show_plot_reports();
        });
}

void Tgeneric_field::show_plot_reports()
{
    // A box shown here lets drawings through, which report anew.
    const std::vector<pending_report> reports = std::move(pending_);
    // The list has to be empty here, because report_plot posts a new call only when its entry is
    // the first.
    pending_.clear();
    // Latches belong to positions in the batch. The list grows but never shrinks, so a latch keeps
    // its memory of the last message from one batch to the next.
    if (latches_.size() < reports.size()) latches_.resize(reports.size());
    for (std::size_t i = 0; i < reports.size(); ++i)
        latches_[i].show(reports[i].report, reports[i].record);
}

} // namespace framework

/*
 * Plots a range of workbook cells, as one curve or as several with a legend. The range is kept as
 * positions along the x line and as line numbers, and by_rows_ decides which of the two is the
 * row, so both directions share the code. take_selection or load_config sets the range, sheet_name
 * and multi_curve; draw then selects the sheet, lets read_values copy the cells into x_values and
 * either y_values or the curves, and calls draw_curves. read_values only fills curves that are
 * already in the list, so the list must be built or loaded before.
 */
#include "views/plot/workbook_graph.h"

#include <algorithm>
#include <array>

#include "framework/collector/legend_dialog.h"
#include "framework/objects/print_page.h"
#include "framework/plot/drawing_state.h"
#include "framework/plot/plot_dialog.h"
#include "framework/plot/plot_markers.h"
#include "framework/spectrum/spectrum_plot.h"
#include "framework/text/number_text.h"
#include "framework/text/stream_strings.h"
#include "framework/workbook/cell_range_text.h"
#include "platform/dialogs.h"
#include "platform/input_dialogs.h"

namespace views {

namespace {

/// A selected range as spans along the x line and across the lines, ends in order.
struct oriented_range
{
    std::int32_t along1, along2, line1, line2;
};

oriented_range orient(const platform::cell_range& r, bool by_rows)
{
    const std::int32_t rows1 = std::min(r.row1, r.row2), rows2 = std::max(r.row1, r.row2);
    const std::int32_t cols1 = std::min(r.col1, r.col2), cols2 = std::max(r.col1, r.col2);
    if (by_rows) return {cols1, cols2, rows1, rows2};
    return {rows1, rows2, cols1, cols2};
}

// cell() returns a reference, so its answer for a position outside the sheet has to outlive the
// call.
const platform::cell empty_cell{};

} // namespace

workbook_graph::workbook_graph(std::string type_name, std::string default_name, bool by_rows)
    : generic_view(std::move(type_name)), plot_record(framework::default_spectrum_plot()),
      curves(std::make_unique<framework::Tcollector_list>()), by_rows_(by_rows)
{
    name = std::move(default_name);
    left = 100;
    top = 100;
    width = 5000;
    height = 5000;
    legend.top = by_rows ? 200 : 170;
    legend.left = 205;
    legend.letter_height = 6;
    legend.mode = 1;
    legend.width = 85;
}

workbook_graph::~workbook_graph() = default;

workbook_col_view::workbook_col_view(std::string type_name, std::string default_name)
    : workbook_graph(std::move(type_name), std::move(default_name), false)
{
}

workbook_row_view::workbook_row_view(std::string type_name, std::string default_name)
    : workbook_graph(std::move(type_name), std::move(default_name), true)
{
}

const platform::cell& workbook_graph::cell(const platform::sheet& sheet, std::int32_t along,
                                           std::int32_t line) const
{
    const std::int32_t row = by_rows_ ? line : along;
    const std::int32_t col = by_rows_ ? along : line;
    if (row < 1 || row > platform::spreadsheet_max_row || col < 1 || col > platform::spreadsheet_max_col)
        return empty_cell;
    return sheet.at(row, col);
}

std::string workbook_graph::cell_text(const platform::sheet& sheet, std::int32_t along,
                                      std::int32_t line) const
{
    const platform::cell& c = cell(sheet, along, line);
    // This test also covers positions outside the sheet, for which cell() gives empty_cell, so
    // sheet.text is not asked for a row or column that does not exist.
    if (c.type == platform::cell::kind::empty) return {};
    return by_rows_ ? sheet.text(line, along) : sheet.text(along, line);
}

bool workbook_graph::range_usable() const
{
    // The limits swap with the direction. last_y is not tested here: a curve line beyond the
    // sheet's edge still goes through cell() and is read as zeros.
    const std::int32_t along_max = by_rows_ ? platform::spreadsheet_max_col : platform::spreadsheet_max_row;
    const std::int32_t line_max = by_rows_ ? platform::spreadsheet_max_row : platform::spreadsheet_max_col;
    return first >= 1 && first <= last && last <= along_max && x_line >= 1 && x_line <= line_max &&
           first_y >= 1 && first_y <= line_max;
}

void workbook_graph::take_selection()
{
    if (!workbook) return;
    const platform::sheet& sheet = workbook->book().current();
    const auto& ranges = sheet.selection();
    const char* across = by_rows_ ? "rows" : "columns";
    const char* along = by_rows_ ? "column" : "row";
    // One block holds everything: its first line is x and the rest are curves. Columns 2 to 4 give
    // x_line 2, first_y 3 and last_y 4, hence two curves. A block of a single line leaves last_y
    // below first_y.
    if (ranges.size() == 1) {
        const oriented_range r = orient(ranges[0], by_rows_);
        first = r.along1;
        last = r.along2;
        x_line = r.line1;
        last_y = r.line2;
        first_y = x_line + 1;
    } else if (ranges.size() == 2) {
        // With two blocks the first one selected is x and the second y, whatever their places on
        // the sheet. Rows 2 to 10 of column 1, then of columns 3 to 5, give first 2, last 10,
        // x_line 1, first_y 3 and last_y 5.
        const oriented_range x = orient(ranges[0], by_rows_);
        first = x.along1;
        x_line = x.line1;
        last = x.along2;
        // The three messages here only inform: the range is taken all the same, with the span of
        // the x block used for the curves too.
        if (x.line2 != x.line1)
            platform::message_box(std::string("Selected region of x-values has too many ") + across + "!");
        const oriented_range y = orient(ranges[1], by_rows_);
        first_y = y.line1;
        last_y = y.line2;
        if (y.along1 != first)
            platform::message_box(std::string("Selected region of y-values starts at wrong ") + along + "!");
        if (y.along2 != last)
            platform::message_box(std::string("Selected region of y-values ends at wrong ") + along + "!");
    } else {
        return;
    }
    // draw finds the sheet again by this name, whichever sheet is current by then.
    sheet_name = sheet.name();
    multi_curve = last_y > first_y;
    if (!multi_curve) return;
    // The old curves go first, so list item k always belongs to line first_y + k.
    curves->clear();
    const std::int32_t count = last_y - first_y + 1;
    for (std::int32_t k = 0; k < count; ++k)
        curves->items.push_back(std::make_unique<framework::Tspectrum_object>());
    // One row more than there are curves; a grid that is already larger is not shrunk.
    if (curves->grid->row_count() < count + 1) curves->grid->set_row_count(count + 1);
    curves->Autocolor1Click();
    for (std::int32_t k = 0; k < count; ++k) {
        framework::Tspectrum_object* curve = curves->spectrum(k);
        // Numbers from 1 serve as names until read_values finds a header line and replaces them.
        curve->name = std::to_string(k + 1);
        curve->active = true;
    }
}

void workbook_graph::read_values(const platform::sheet& sheet)
{
    // Text in the first x cell marks a header line: it becomes the x axis text, and the cells
    // beside it name the curves or, for a single curve, the y axis. Without a header the earlier
    // texts and names stay.
    const platform::cell& corner = cell(sheet, first, x_line);
    header = corner.type == platform::cell::kind::text;
    if (header) {
        plot_record.x.text.set(corner.text);
        if (multi_curve) {
            for (int k = 0; k < curves->item_count(); ++k) {
                curves->spectrum(k)->name = cell_text(sheet, first, first_y + k);
            }
        } else {
            plot_record.y.text.set(cell_text(sheet, first, first_y));
        }
    }
    // A header takes one position from the values: first 1 and last 5 give 4 values with it and 5
    // without. A range that is nothing but a header gives 0.
    const std::int32_t n = last - first + 1 - (header ? 1 : 0);
    const std::size_t count = static_cast<std::size_t>(std::max(n, 0));
    const auto number = [&](std::int32_t along, std::int32_t line) {
        const platform::cell& c = cell(sheet, along, line);
        // Cells that hold no number, text and empty ones alike, count as 0, so x and y keep the
        // same length and stay aligned.
        return c.type == platform::cell::kind::number ? static_cast<float>(c.number) : 0.0f;
    };
    x_values.assign(count, 0.0f);
    if (multi_curve) {
        // Each curve gets its length before the loop below writes values[i].
        for (int k = 0; k < curves->item_count(); ++k)
            curves->spectrum(k)->set_no_points(static_cast<std::int32_t>(count));
    } else {
        y_values.assign(count, 0.0f);
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Skips the header: with first 1 and a header, value 0 comes from position 2.
        const std::int32_t along = first + static_cast<std::int32_t>(i) + (header ? 1 : 0);
        x_values[i] = number(along, x_line);
        if (multi_curve) {
            for (int k = 0; k < curves->item_count(); ++k)
                curves->spectrum(k)->values[i] = number(along, first_y + k);
        } else {
            y_values[i] = number(along, first_y);
        }
    }
}

void workbook_graph::draw_curve_legend()
{
    // The arrays built below are cut or padded to the fixed number of legend entries, so a list
    // that reaches this number gets no legend at all.
    if (curves->item_count() >= static_cast<int>(framework::legend_parameters::entries) || legend.mode <= 0)
        return;
    // The flags are kept in the legend record between drawings, so old ones are cleared before the
    // curves set theirs.
    std::fill(legend.entry_flags.begin(), legend.entry_flags.begin() + 50, std::uint8_t{0});
    std::vector<std::string> names, values;
    std::vector<std::int16_t> pens, modes;
    for (int k = 0; k < curves->item_count(); ++k) {
        const framework::Tspectrum_object& curve = *curves->spectrum(k);
        legend.entry_flags[static_cast<std::size_t>(k)] = curve.active ? 1 : 0;
        // The flags go by curve number, but the lists close up over inactive curves: with the
        // second of three switched off the flags are 1, 0, 1 and the third curve's name stands in
        // slot 1.
        if (!curve.active) continue;
        names.push_back(curve.name);
        values.push_back(framework::real_to_string(curve.parameter, 10, 4));
        modes.push_back(curve.line_type);
        pens.push_back(curve.colour);
    }
    // Fills the unused slots with empty texts and zeros, so that all four lists have the full
    // number of entries.
    names.resize(framework::legend_parameters::entries);
    values.resize(framework::legend_parameters::entries);
    pens.resize(framework::legend_parameters::entries);
    modes.resize(framework::legend_parameters::entries);
    framework::draw_legend(legend, names, values, pens, modes);
}

void workbook_graph::draw_curves()
{
    const std::int32_t n = static_cast<std::int32_t>(x_values.size());
    framework::plot_report report;
    // Keeps the first report that carries a message; later curves cannot overwrite it.
    const auto keep = [&report](framework::plot_report r) {
        if (report.message.empty()) report = std::move(r);
    };
    if (!multi_curve) {
        keep(framework::plot_2d(x_values, y_values, false, 0, 0, n, plot_record));
    } else {
        // The curves borrow plot_record for their own line type and colour. The three fields are
        // put back after the loop, because store_config writes this record and the next drawing
        // starts from it.
        const std::int16_t frame_mode = plot_record.frame_mode;
        const std::int16_t line_mode = plot_record.line_mode;
        const std::int16_t pen_data = plot_record.pen_data;
        for (int k = 0; k < curves->item_count(); ++k) {
            const framework::Tspectrum_object& curve = *curves->spectrum(k);
            plot_record.line_mode = curve.line_type;
            plot_record.pen_data = curve.colour;
            if (curve.active) keep(framework::plot_2d(x_values, curve.values, false, 0, 0, n, plot_record));
            plot_record.frame_mode = 0;
        }
        plot_record.frame_mode = frame_mode;
        plot_record.line_mode = line_mode;
        plot_record.pen_data = pen_data;
    }
    draw_curve_legend();
    pending_report_ = std::move(report);
}

void workbook_graph::draw(platform::canvas& canvas, const view_scales& scales)
{
    // The graph's own sheet is made current first, so that the header, the axis texts and the number of
    // values all come from it. Without a workbook or its sheet the old values are drawn.
    if (workbook && workbook->select_sheet(sheet_name)) {
        if (range_usable()) {
            read_values(workbook->book().current());
        } else {
            // An unusable range empties the values, so draw_curves plots 0 points instead of data
            // from an earlier range.
            x_values.clear();
            y_values.clear();
        }
    }
    {
        // The block ends the life of keep before the message is shown below, so no message appears
        // while the drawing device is still set to this canvas.
        framework::scoped_drawing_device keep;
        const platform::rect r = pixel_bounds(scales);
        framework::set_drawing_device(&canvas, &canvas, r.left, r.top, r.width(), r.height());
        const int repaint = framework::full_repaint();
        framework::set_full_repaint(10);
        draw_curves();
        framework::set_full_repaint(repaint);
    }
    latch_.show(pending_report_, plot_record);
}

void workbook_graph::edit()
{
    // The box is preset with the present range. The text function takes row, column, row, column,
    // so the arguments change places with the direction.
    const std::string x_text = by_rows_ ? framework::cell_range_text(x_line, first, x_line, last)
                                        : framework::cell_range_text(first, x_line, last, x_line);
    const framework::parsed_cell_range x = framework::parse_cell_range_text(
        platform::input_box("Workbook range", "Enter range of x-values", x_text));
    // A text that is no range leaves the range as it was.
    if (x.error == 0) {
        const oriented_range r = orient({x.row1, x.col1, x.row2, x.col2}, by_rows_);
        first = r.along1;
        last = r.along2;
        // The x line is the first corner as typed, not the smaller one as in orient(): a range
        // typed from column 4 to column 2 gives x_line 4. Further lines in the text are ignored.
        x_line = by_rows_ ? x.row1 : x.col1;
    }
    const std::string y_text = by_rows_ ? framework::cell_range_text(first_y, first, last_y, last)
                                        : framework::cell_range_text(first, first_y, last, last_y);
    const framework::parsed_cell_range y = framework::parse_cell_range_text(
        platform::input_box("Workbook range", "Enter range of y-values", y_text));
    if (y.error == 0) {
        const oriented_range r = orient({y.row1, y.col1, y.row2, y.col2}, by_rows_);
        // Only the lines are taken from the y range; its span is ignored, because the curves share
        // first and last with x.
        first_y = r.line1;
        last_y = r.line2;
    }
    framework::edit_plot_parameters(nullptr, plot_record);
    if (multi_curve) {
        curves->show_modal();
        framework::edit_legend_parameters(nullptr, legend);
    }
}

void workbook_graph::write_range(platform::config_stream& stream) const
{
    // The two graph kinds store the first two fields in opposite order, and read_range must mirror
    // this. With x_line 1, first 2, last 5, first_y 2 and last_y 3 the column graph writes 1, 2,
    // 5, 2, 3 and the row graph 2, 1, 5, 2, 3.
    const std::int32_t fields_by_cols[] = {x_line, first, last, first_y, last_y};
    const std::int32_t fields_by_rows[] = {first, x_line, last, first_y, last_y};
    for (std::int32_t v : by_rows_ ? fields_by_rows : fields_by_cols)
        stream.write_int32(v);
}

void workbook_graph::read_range(platform::config_stream& stream)
{
    std::int32_t* fields_by_cols[] = {&x_line, &first, &last, &first_y, &last_y};
    std::int32_t* fields_by_rows[] = {&first, &x_line, &last, &first_y, &last_y};
    for (std::int32_t* v : by_rows_ ? fields_by_rows : fields_by_cols)
        *v = stream.read_int32();
}

void workbook_graph::store_config(platform::config_stream& stream)
{
    // The parts follow each other without any marks, so load_config has to read them in exactly
    // this order.
    generic_view::store_config(stream);
    stream.write_bytes(plot_record.to_bytes());
    write_range(stream);
    framework::write_long_string(sheet_name, stream);
    curves->store_config(stream);
    stream.write_bytes(legend.to_bytes());
}

void workbook_graph::load_config(platform::config_stream& stream)
{
    generic_view::load_config(stream);
    const std::vector<std::uint8_t> plot = stream.read_bytes(framework::plot_parameters::size);
    // A span of fixed extent requires a count equal to that extent, so exactly
    // plot_parameters::size bytes must have been read.
    plot_record = framework::plot_parameters::from_bytes(
        std::span<const std::uint8_t, framework::plot_parameters::size>(plot.data(), plot.size()));
    read_range(stream);
    sheet_name = framework::read_long_string(stream);
    curves->load_config(stream);
    const std::vector<std::uint8_t> kept = stream.read_bytes(framework::legend_parameters::size);
    legend = framework::legend_parameters::from_bytes(
        std::span<const std::uint8_t, framework::legend_parameters::size>(kept.data(), kept.size()));
    // Not part of the record, so it is derived from the lines by the same test as in
    // take_selection.
    multi_curve = last_y > first_y;
}

} // namespace views

// The controls of the plot parameter dialog and their places.
#include "framework/plot/plot_dialog.h"
#include "framework/plot/plot_dialog_impl.h"

namespace framework {

namespace {

// Edits are 21 high, which leaves a gap of 3 between rows.
constexpr int row_height = 24;
constexpr int label_width = 80;
constexpr int edit_width = 110;

// Adds a label and, label_width to its right, an edit named exactly `name`. The label sits 3 lower
// so that its text lines up with the edit's. At left 8 an edit of default width ends at 8 + 80 +
// 110 = 198, inside an axis panel 210 wide.
platform::edit& labelled_edit(platform::control_parent& parent, const std::string& name,
                              const std::string& caption, int left, int top, int width = edit_width)
{
    auto& l = parent.add<platform::label>(name + "_label");
    l.set_caption(caption);
    l.set_bounds(left, top + 3, label_width, 16);
    auto& e = parent.add<platform::edit>(name);
    e.set_bounds(left + label_width, top, width, 21);
    return e;
}

} // namespace

namespace detail {

Tplotparameter_dialog::axis_controls build_axis(platform::form& form, const std::string& prefix,
                                                const std::string& heading, int left, int top)
{
    Tplotparameter_dialog::axis_controls a;
    // The prefix makes the control names match the dialog's members: "x" gives x_panel, x_text and
    // so on.
    a.panel = &form.add<platform::panel>(prefix + "_panel");
    a.panel->set_bounds(left, top, 210, 300);
    a.panel->set_caption("");
    auto& head = a.panel->add<platform::label>(prefix + "_heading");
    head.set_caption(heading);
    head.set_bounds(8, 4, 100, 16);
    int row = 24;
    // Hands out the current row and moves on, so the order of the statements below is the order on
    // the panel. The ten edits take rows 24 to 240 and the box takes 264, ending at 281 of the
    // panel's 300; two further rows would need a taller panel.
    auto next = [&] {
        const int r = row;
        row += row_height;
        return r;
    };
    a.text = &labelled_edit(*a.panel, prefix + "_text", "Text:", 8, next());
    a.height = &labelled_edit(*a.panel, prefix + "_height", "Height:", 8, next());
    a.unit = &labelled_edit(*a.panel, prefix + "_unit", "Unit:", 8, next());
    a.factor = &labelled_edit(*a.panel, prefix + "_factor", "Unit factor:", 8, next());
    a.minimum = &labelled_edit(*a.panel, prefix + "_minimum", "Minimum:", 8, next());
    a.maximum = &labelled_edit(*a.panel, prefix + "_maximum", "Maximum:", 8, next());
    a.ticks = &labelled_edit(*a.panel, prefix + "_ticks", "Tick spacing:", 8, next());
    a.decimals = &labelled_edit(*a.panel, prefix + "_decimals", "Decimals:", 8, next());
    a.offset = &labelled_edit(*a.panel, prefix + "_offset", "Offset:", 8, next());
    a.length = &labelled_edit(*a.panel, prefix + "_length", "Length:", 8, next());
    a.log = &a.panel->add<platform::check_box>(prefix + "_log");
    a.log->set_caption("logarithmic scale");
    a.log->set_bounds(8, next(), 180, 17);
    return a;
}

} // namespace detail

Tplotparameter_dialog::axis_controls Tplotparameter_dialog::axis(int which) const
{
    // The initialisers follow the declaration order of axis_controls. Nearly all members are edit
    // pointers, so two swapped entries would still compile and silently exchange fields. Any index
    // other than 0 yields the y axis.
    if (which == 0)
        return {x_panel,   x_text,  x_height,   x_unit,   x_factor, x_minimum,
                x_maximum, x_ticks, x_decimals, x_offset, x_length, x_log};
    return {y_panel,   y_text,  y_height,   y_unit,   y_factor, y_minimum,
            y_maximum, y_ticks, y_decimals, y_offset, y_length, y_log};
}

// Creates the controls and stores their pointers in the members. Until it has run, these are null,
// and axis(), copy_parameters and set_new_parameters depend on them; hence the constructor calls
// it.
void Tplotparameter_dialog::build_form()
{
    set_caption("2D graphics parameters");
    set_client_size(450, 520);

    title = &labelled_edit(*this, "title", "Title:", 8, 8, 340);
    title_height = &labelled_edit(*this, "title_height", "Height:", 8, 8 + row_height, 60);
    Frame_mode = &labelled_edit(*this, "Frame_mode", "Frame mode:", 8, 8 + 2 * row_height, 60);
    Line_mode = &labelled_edit(*this, "Line_mode", "Line mode:", 8, 8 + 3 * row_height, 60);
    grid_line_mode = &labelled_edit(*this, "grid_line_mode", "Grid line mode:", 8, 8 + 4 * row_height, 60);
    // The pens form a second column beside the modes. It starts at the third row because the title
    // edit above reaches to 428, across both columns.
    pen_data = &labelled_edit(*this, "pen_data", "Pen data:", 230, 8 + 2 * row_height, 60);
    pen_frame = &labelled_edit(*this, "pen_frame", "Pen frame:", 230, 8 + 3 * row_height, 60);
    pen_grid = &labelled_edit(*this, "pen_grid", "Pen grid:", 230, 8 + 4 * row_height, 60);

    // The panels start below the last mode row, which ends at 8 + 4 * 24 + 21 = 125, and end at
    // 440, above the buttons at 480. The pointers are copied into the members because axis()
    // rebuilds its result from those.
    const axis_controls xa = detail::build_axis(*this, "x", "x-axis", 8, 140);
    x_panel = xa.panel, x_text = xa.text, x_height = xa.height, x_unit = xa.unit, x_factor = xa.factor;
    x_minimum = xa.minimum, x_maximum = xa.maximum, x_ticks = xa.ticks, x_decimals = xa.decimals;
    x_offset = xa.offset, x_length = xa.length, x_log = xa.log;
    const axis_controls ya = detail::build_axis(*this, "y", "y-axis", 230, 140);
    y_panel = ya.panel, y_text = ya.text, y_height = ya.height, y_unit = ya.unit, y_factor = ya.factor;
    y_minimum = ya.minimum, y_maximum = ya.maximum, y_ticks = ya.ticks, y_decimals = ya.decimals;
    y_offset = ya.offset, y_length = ya.length, y_log = ya.log;
    // Attached only now, since x_log and y_log are null before the copies above. Either click
    // updates both axes, which leaves the other one unchanged if it was already consistent.
    x_log->on_click = [this] { x_logClick(); };
    y_log->on_click = [this] { y_logClick(); };

    // OK and Cancel carry the result that edit_plot_parameters tests after show_modal. Load and
    // Save carry none, because they act on the fields through on_click and do not settle the edit.
    auto button = [this](const std::string& name, const std::string& caption, int left, int result) {
        auto& b = add<platform::button>(name);
        b.set_caption(caption);
        b.set_bounds(left, 480, 90, 27);
        b.modal_result = result;
        return &b;
    };
    OKBtn = button("OKBtn", "OK", 8, platform::mr::ok);
    OKBtn->is_default = true;
    CancelBtn = button("CancelBtn", "Cancel", 108, platform::mr::cancel);
    CancelBtn->is_cancel = true;
    load_button = button("load_button", "Load", 250, platform::mr::none);
    load_button->on_click = [this] { load_buttonClick(); };
    Save_button = button("Save_button", "Save", 350, platform::mr::none);
    Save_button->on_click = [this] { Save_buttonClick(); };

    OpenDialog1.default_ext = "*.2d";
    OpenDialog1.file_name = "*.2d";
    OpenDialog1.filter = "ZENTO 2D plot parameters|*.2d|all files|*.*";
    SaveDialog1.default_ext = "*.2d";
    SaveDialog1.file_name = "*.2d";
    SaveDialog1.filter = "ZENTO 2d plot parameters|*.2d|all files|*.*";
}

} // namespace framework

/*
 * Asks the user for column widths, decimals and a comment, and passes them on to the writers of
 * the standard and the table file. Each export function runs its ask function, which fills a modal
 * dialog from the current formats, reads the entries back as integers and stores them only if
 * every one is valid. The dialogs build on each other: the two-column form rearranges the
 * inherited controls, and the three-column form rearranges that one. The accepted formats live in
 * the field's data, so the next dialog starts from them.
 */
#include "framework/complex_field/complex_export_dialogs.h"

#include <limits>
#include <optional>

#include "framework/complex_field/complex_field_messages.h"
#include "framework/complex_field/complex_standard_file.h"
#include "framework/complex_field/complex_table_file.h"
#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "platform/strict_number.h"

namespace framework {

namespace {

// Reads an edit as a 32-bit integer, ignoring surrounding blanks. Text that does not parse and
// numbers outside the 32-bit range both give an empty result; the range is tested before the cast,
// which would otherwise change the value.
std::optional<std::int32_t> integer_of(const platform::edit& e)
{
    const auto v = platform::parse_int(platform::trim_blanks(e.text()));
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

// A column's decimals: any negative count (the default real form) or up to max_real_decimals.
std::optional<std::int32_t> decimals_of(const platform::edit& e)
{
    const auto v = integer_of(e);
    // An entry that is no integer passes through as the empty v, so callers see one kind of
    // failure for bad text and for too many decimals.
    if (v && *v > max_real_decimals) return std::nullopt;
    return v;
}

void show(platform::edit* e, std::int32_t v)
{
    e->set_text(std::to_string(v));
}

// The base form's row labels ("size", "decimals" of the x and y columns) are hidden: the dialog labels
// its rows and columns itself. Returns the first of its own labels.
platform::label& hide_base_labels_and_add(Tio_paras_2& dialog, const char* name)
{
    // Every label present at this moment is hidden except the explanation, so this must run before
    // the dialog adds labels of its own; the first of them is added only after the loop.
    for (const auto& child : dialog.children())
        if (auto* l = dynamic_cast<platform::label*>(child.get()); l && l != dialog.explanation) l->hide();
    return dialog.add<platform::label>(name);
}

} // namespace

// size_label has to stay the first member declared: its initializer hides the base form's labels,
// and any own label created earlier would be hidden with them. The members are references to
// controls held in the dialog's child list, so they are valid only as long as the dialog. The x
// edits stand in the real-part column here, the other inherited pair in the imaginary one.
Tcomp_field_export_dialog::Tcomp_field_export_dialog(platform::form* owner)
    : Tio_paras_2(owner), size_label(hide_base_labels_and_add(*this, "size_label")),
      decimals_label(add<platform::label>("decimals_label")),
      x_column_label(add<platform::label>("x_column_label")),
      column_label(add<platform::label>("column_label")),
      comment_label(add<platform::label>("comment_label")),
      comment_editor(add<platform::edit>("comment_editor"))
{
    name = "comp_field_export_dialog";
    set_caption("Export parameters");
    set_client_size(400, 220);
    explanation->set_caption("Standard data format: Two columns (real part, imaginary part)");
    explanation->set_bounds(10, 10, 380, 17);
    x_column_label.set_caption("Real part:");
    x_column_label.set_bounds(100, 40, 120, 17);
    column_label.set_caption("Imaginary part:");
    column_label.set_bounds(240, 40, 120, 17);
    size_label.set_caption("Size");
    size_label.set_bounds(10, 63, 80, 17);
    decimals_label.set_caption("Decimals");
    decimals_label.set_bounds(10, 93, 80, 17);
    x_columnsize->set_bounds(100, 60, 120, 23);
    x_decimals->set_bounds(100, 90, 120, 23);
    columnsize->set_bounds(240, 60, 120, 23);
    decimals->set_bounds(240, 90, 120, 23);
    comment_label.set_caption("Comment:");
    comment_label.set_bounds(10, 120, 80, 17);
    comment_editor.set_bounds(10, 140, 380, 23);
    ok_button->set_bounds(110, 180, 80, 25);
    cancel_button->set_bounds(210, 180, 80, 25);
}

// The base constructor has already laid out two columns, so only the differences are set here. The
// imaginary column moves from 240 to 380 to make room for the new real-part column, and the
// inherited x edits now really mean x. The comment controls are hidden rather than removed, which
// keeps the base class's references valid.
Ttable_export_dialog::Ttable_export_dialog(platform::form* owner)
    : Tcomp_field_export_dialog(owner), real_column_label(add<platform::label>("real_column_label")),
      real_columnsize(add<platform::edit>("real_columnsize")),
      real_decimals(add<platform::edit>("real_decimals"))
{
    name = "table_export_dialog";
    set_caption("Table export");
    set_client_size(520, 170);
    explanation->set_caption("Table format: Three columns (x, real part, imaginary part)");
    size_label.set_caption("Column size");
    x_column_label.set_caption("x");
    real_column_label.set_caption("Real part:");
    real_column_label.set_bounds(240, 40, 120, 17);
    real_columnsize.set_bounds(240, 60, 120, 23);
    real_decimals.set_bounds(240, 90, 120, 23);
    column_label.set_bounds(380, 40, 120, 17);
    columnsize->set_bounds(380, 60, 120, 23);
    decimals->set_bounds(380, 90, 120, 23);
    comment_label.hide();
    comment_editor.hide();
    ok_button->set_bounds(170, 130, 80, 25);
    cancel_button->set_bounds(270, 130, 80, 25);
}

// The x edits carry the real part's format in this dialog, so x_column_size and x_column_decimals
// of the formats are neither shown nor changed.
bool ask_standard_export(platform::form* owner, complex_column_formats& formats, std::string& comment)
{
    Tcomp_field_export_dialog dialog(owner);
    show(dialog.x_columnsize, formats.re_column_size);
    show(dialog.x_decimals, formats.re_column_decimals);
    show(dialog.columnsize, formats.im_column_size);
    show(dialog.decimals, formats.im_column_decimals);
    dialog.comment_editor.set_text(comment);
    if (dialog.show_modal() != platform::mr::ok) return false;
    const auto re_size = integer_of(*dialog.x_columnsize);
    const auto re_decimals = decimals_of(*dialog.x_decimals);
    const auto im_size = integer_of(*dialog.columnsize);
    const auto im_decimals = decimals_of(*dialog.decimals);
    // All entries are judged before the first one is stored; a single bad one discards the whole
    // input, and the caller cannot tell this from a cancel.
    if (!re_size || !re_decimals || !im_size || !im_decimals) return false;
    formats.re_column_size = *re_size;
    formats.re_column_decimals = *re_decimals;
    formats.im_column_size = *im_size;
    formats.im_column_decimals = *im_decimals;
    comment = dialog.comment_editor.text();
    return true;
}

bool ask_table_export(platform::form* owner, complex_column_formats& formats)
{
    Ttable_export_dialog dialog(owner);
    show(dialog.x_columnsize, formats.x_column_size);
    show(dialog.x_decimals, formats.x_column_decimals);
    show(&dialog.real_columnsize, formats.re_column_size);
    show(&dialog.real_decimals, formats.re_column_decimals);
    show(dialog.columnsize, formats.im_column_size);
    show(dialog.decimals, formats.im_column_decimals);
    dialog.comment_editor.set_text("");
    if (dialog.show_modal() != platform::mr::ok) return false;
    // The order is that of the members of complex_column_formats (x, real, imaginary, each with
    // size before decimals), because the aggregate below is filled by position. A new or moved
    // member there needs the same change here.
    const std::optional<std::int32_t> v[] = {
        integer_of(*dialog.x_columnsize), decimals_of(*dialog.x_decimals), integer_of(dialog.real_columnsize),
        decimals_of(dialog.real_decimals), integer_of(*dialog.columnsize), decimals_of(*dialog.decimals)};
    for (const auto& e : v)
        if (!e) return false;
    formats = {*v[0], *v[1], *v[2], *v[3], *v[4], *v[5]};
    return true;
}

// The dialog works directly on data.formats and the caller's comment, so accepted entries are
// already stored when writing starts and remain even if the writer throws.
void export_complex_standard(platform::form* owner, const std::string& file_name, complex_field_data& data,
                             std::string& comment)
{
    if (!ask_standard_export(owner, data.formats, comment)) {
        message_box(complex_field_messages::no_output);
        return;
    }
    write_complex_standard(file_name, data, comment);
}

// Unlike the standard export, this one can also change the x column's format in data.
void export_complex_table(platform::form* owner, const std::string& file_name, complex_field_data& data)
{
    if (!ask_table_export(owner, data.formats)) {
        message_box(complex_field_messages::no_output);
        return;
    }
    write_complex_table(file_name, data);
}

} // namespace framework

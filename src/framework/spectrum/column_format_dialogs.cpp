/*
 * Builds two modal dialogs for column widths and decimals and carries their numbers between edit
 * fields and a column_format. The second dialog derives from the first and rearranges the rows its
 * base constructor has already made, so it depends on that constructor's captions and positions.
 * Both dialog functions fill the fields, run the dialog and, on OK, parse each field with
 * column_entry; the completeness flags together become the return value.
 */
#include "framework/spectrum/column_format_dialogs.h"

#include <limits>

namespace framework {

namespace {

void add_buttons(Tio_paras_1& dialog, int top)
{
    dialog.ok_button = &dialog.add<platform::button>("ok_button");
    dialog.ok_button->set_caption("OK");
    dialog.ok_button->modal_result = platform::mr::ok;
    dialog.ok_button->is_default = true;
    dialog.ok_button->set_bounds(40, top, 89, 25);
    dialog.cancel_button = &dialog.add<platform::button>("cancel_button");
    dialog.cancel_button->set_caption("Abbrechen");
    dialog.cancel_button->modal_result = platform::mr::cancel;
    dialog.cancel_button->is_cancel = true;
    dialog.cancel_button->set_bounds(144, top, 89, 25);
}

std::string entry_text(std::int16_t value)
{
    return std::to_string(value);
}

} // namespace

Tio_paras_1::Tio_paras_1(platform::form* owner) : platform::form(owner)
{
    name = "io_paras_1";
    set_caption("Standard data format parameters");
    set_client_size(270, 140);
    explanation = &add<platform::label>("explanation");
    explanation->set_caption("Standard data format: one column of y-values");
    explanation->set_bounds(16, 10, 240, 17);
    add_row("size of column :", columnsize, "columnsize", 40);
    add_row("decimals :", decimals, "decimals", 68);
    add_buttons(*this, 104);
}

// The address of the new edit goes out through `editor`, so the member passed in is set once the
// call returns. The label gets no name; Tio_paras_2 finds it again by its caption.
platform::label& Tio_paras_1::add_row(const char* caption, platform::edit*& editor, const char* name, int top)
{
    auto& l = add<platform::label>();
    l.set_caption(caption);
    l.set_bounds(16, top + 4, 130, 17);
    editor = &add<platform::edit>(name);
    editor->set_bounds(160, top, 90, 21);
    return l;
}

Tio_paras_2::Tio_paras_2(platform::form* owner) : Tio_paras_1(owner)
{
    name = "io_paras_2";
    set_caption("x-y format (spreadsheet)");
    set_client_size(270, 196);
    // The inherited y rows move below the new x rows.
    for (const auto& child : children()) {
        // What remains are the two y labels and their edits. They move down by 56, two rows of 28:
        // the edit at 40 goes to 96, the one at 68 to 124. This has to run before the x rows are
        // added, or those would move too.
        if (child.get() == explanation || child.get() == ok_button || child.get() == cancel_button) continue;
        child->set_top(child->top() + 56);
    }
    ok_button->set_top(160);
    cancel_button->set_top(160);
    add_row("size of x-column :", x_columnsize, "x_columnsize", 40);
    add_row("decimals of x-values :", x_decimals, "x_decimals", 68);
    // The y rows keep their editors under new captions.
    for (const auto& child : children()) {
        auto* l = dynamic_cast<platform::label*>(child.get());
        if (!l) continue;
        // The comparison needs the exact captions given in the base constructor; changing one
        // there without this line leaves the old caption standing. The x labels have other
        // captions and are not touched.
        if (l->caption() == "size of column :") l->set_caption("size of y-column");
        if (l->caption() == "decimals :") l->set_caption("decimals of y-values :");
    }
}

std::int16_t column_entry(const std::string& text, bool& complete)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const std::size_t digits = i;
    long long value = 0;
    bool in_range = true;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        // Holding the value at 32768 keeps a long run of digits from overflowing. 32768 itself
        // does not clear in_range here, because with a minus sign it is valid; the test after the
        // sign decides.
        if (value > 32768) in_range = false, value = 32768;
        ++i;
    }
    if (i == digits) {
        complete = false;
        return 0;
    }
    // At least one digit was read, so text[start] exists.
    if (text[start] == '-') value = -value;
    in_range = in_range && value >= std::numeric_limits<std::int16_t>::min() &&
               value <= std::numeric_limits<std::int16_t>::max();
    // Examples: "12.5" and "12 " give 12 but are incomplete, "-32768" is complete, "40000" gives 0
    // and is incomplete.
    complete = in_range && i == text.size();
    return in_range ? static_cast<std::int16_t>(value) : 0;
}

bool standard_format_dialog(platform::form* owner, column_format& format)
{
    Tio_paras_1 dialog(owner);
    dialog.columnsize->set_text(entry_text(format.y_column_size));
    dialog.decimals->set_text(entry_text(format.y_column_decimals));
    if (dialog.show_modal() != platform::mr::ok) return false;
    bool size_ok = false, decimals_ok = false;
    // From here on the format is overwritten even if an entry turns out incomplete; only Cancel
    // leaves it untouched.
    format.y_column_size = column_entry(dialog.columnsize->text(), size_ok);
    format.y_column_decimals = column_entry(dialog.decimals->text(), decimals_ok);
    return size_ok && decimals_ok;
}

bool xy_format_dialog(platform::form* owner, column_format& format)
{
    Tio_paras_2 dialog(owner);
    dialog.x_columnsize->set_text(entry_text(format.x_column_size));
    dialog.x_decimals->set_text(entry_text(format.x_column_decimals));
    dialog.columnsize->set_text(entry_text(format.y_column_size));
    dialog.decimals->set_text(entry_text(format.y_column_decimals));
    if (dialog.show_modal() != platform::mr::ok) return false;
    bool ok[4] = {};
    format.x_column_size = column_entry(dialog.x_columnsize->text(), ok[0]);
    format.x_column_decimals = column_entry(dialog.x_decimals->text(), ok[1]);
    format.y_column_size = column_entry(dialog.columnsize->text(), ok[2]);
    format.y_column_decimals = column_entry(dialog.decimals->text(), ok[3]);
    return ok[0] && ok[1] && ok[2] && ok[3];
}

} // namespace framework

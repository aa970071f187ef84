// The complex field window's files, workbook columns, drags and drops.
#include "framework/complex_field/complex_export_dialogs.h"
#include "framework/complex_field/complex_part_spc.h"
#include "framework/complex_field/complex_standard_file.h"
#include "framework/complex_field/complex_table_file.h"
#include "framework/complex_field/complex_workbook_exchange.h"
#include "framework/complex_field/generic_complex_field.h"
#include "framework/workbook/report_window.h"
#include "platform/files.h"

namespace framework {

namespace {

// Changes only a to z and leaves other bytes alone, so the result does not depend on the locale:
// ".Std" becomes ".STD".
std::string upper_ascii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

void Tgeneric_complex_field::import_standard(const std::string& file_name)
{
    import_complex_standard(file_name, data, comment, caption());
    // The reader sized the arrays; the window's count (and what subclasses keep per point) follows.
    if (data.no_points() != no_points) change_no_points(data.no_points());
    changed = 1;
}

void Tgeneric_complex_field::import_table(const std::string& file_name, std::int32_t n)
{
    import_complex_table(file_name, n, data);
    // A rejected table leaves data at its old count, so nothing happens here. After a successful
    // one the arrays already have the new size and the window's count has to follow.
    if (data.no_points() != no_points) change_no_points(data.no_points());
}

void Tgeneric_complex_field::import_workbook(report_workbook& workbook)
{
    import_complex_workbook(workbook, data);
    if (data.no_points() != no_points) change_no_points(data.no_points());
}

void Tgeneric_complex_field::export_standard(const std::string& file_name)
{
    export_complex_standard(this, file_name, data, comment);
}

void Tgeneric_complex_field::export_table(const std::string& file_name)
{
    export_complex_table(this, file_name, data);
}

bool Tgeneric_complex_field::export_re_spc(const std::string& file_name)
{
    return export_complex_part_spc(file_name, data, complex_part::real);
}

bool Tgeneric_complex_field::export_im_spc(const std::string& file_name)
{
    return export_complex_part_spc(file_name, data, complex_part::imaginary);
}

void Tgeneric_complex_field::export_workbook()
{
    // Without a report window the export does nothing and shows no message.
    if (report_window) export_complex_workbook(data, *report_window);
}

void Tgeneric_complex_field::Import1Click()
{
    if (!importdialog.execute()) return;
    const std::string file = importdialog.file_name;
    if (importdialog.filter_index == 1) {
        import_standard(file);
        do_range_dialog(1);
    } else if (importdialog.filter_index == 2) {
        // The first reading uses one point per non-empty line, so the dialog can start from the
        // count and limits the file itself gives.
        import_table(file, 0);
        // A copy is edited because no_points may change only through change_no_points, which
        // resizes the arrays with it.
        std::int32_t count = no_points;
        plain_range_dialog(2, data.xmin, data.xmax, count, spectral_unit);
        // A new count reads the file again, so the points are interpolated from its own triples
        // and not from the grid of the first pass. With 100 lines and 500 entered, the second pass
        // puts the 100 triples onto 500 points. After Cancel the count is unchanged and the file
        // is not read twice.
        if (count != no_points) import_table(file, count);
    }
    full_redraw();
}

void Tgeneric_complex_field::Export1Click()
{
    if (!exportdialog.execute()) return;
    // The chosen filter entry decides the format, not the extension of the typed name.
    if (exportdialog.filter_index == 1)
        export_standard(exportdialog.file_name);
    else if (exportdialog.filter_index == 2)
        export_table(exportdialog.file_name);
}

void Tgeneric_complex_field::Openworkbook1Click()
{
    if (report_window) report_window->show();
}

void Tgeneric_complex_field::Importxrealpartimaginarypart1Click()
{
    if (report_window) import_workbook(*report_window);
    update_plot();
}

void Tgeneric_complex_field::start_drag(bool imaginary)
{
    // The part goes as the SPC file of a spectrum drag, its exponent chosen from the values.
    const equidistant_grid part =
        complex_part_grid(data, imaginary ? complex_part::imaginary : complex_part::real);
    // The drag file is a member, so it outlives this call and a drop target can still read it
    // afterwards.
    start_spectrum_drag(imaginary ? *drag_im : *BitBtn2, drag_file, part, spectral_unit);
}

void Tgeneric_complex_field::DragDrop_imProcessDropped(const std::vector<std::string>& files)
{
    // The test for an empty list must come first, since front() needs an element. Only the first
    // file is considered; others dropped with it are ignored.
    if (!files.empty() && upper_ascii(platform::extract_file_ext(files.front())) == ".STD") {
        import_standard(files.front());
        do_range_dialog(1);
    }
    full_redraw();
}

} // namespace framework

// The ellipsometry spectrum's files and workbook exchange: the Import menu with its six layouts and the
// range dialog, the text exports of the simulated curves, and the three workbook columns.
#include "framework/objects/print_page.h"
#include "framework/spectrum/column_format_dialogs.h"
#include "framework/spectrum/range_dialog.h"
#include "framework/spectrum/spectrum_messages.h"
#include "framework/text/user_messages.h"
#include "framework/workbook/report_window.h"
#include "layers/ellipsometry/ellipsometry_spectrum.h"
#include "layers/ellipsometry_files/ellipsometry_messages.h"
#include "layers/ellipsometry_files/ellipsometry_readers.h"
#include "layers/ellipsometry_files/ellipsometry_workbook.h"
#include "layers/ellipsometry_files/ellipsometry_writers.h"
#include "layers/ellipsometry_files/opus_curve.h"
#include "platform/desktop.h"

namespace layers {

namespace {

// The position of an entry is the filter_index that Import1Click switches on, counted from 1, so
// an entry moved here needs its case moved too. Both OPUS entries use *.*, which leaves the index
// as the only thing that tells a Psi file from a Delta file.
constexpr const char* import_filter = "ZENTO standard format|*.std|xy-format (spreadsheet)|*.xy|SOPRA "
                                      "(ASCII)|*.asc|OPUS format (Psi)|*.*|OPUS format (Delta)|*.*|mm302 "
                                      "format|*.dat";
// Entry 1 goes to export_standard and entry 2 to export_xy. Export1Click tests for just these two
// numbers, so a further entry would write nothing until it gets a test of its own.
constexpr const char* export_filter = "ZENTO standard format|*.std|xy-format (spreadsheet)|*.xy";

// The platform's boxes, remembering whether a read error was reported.
class watching_ui final : public framework::import_ui
{
  public:
    bool read_error = false;
    void message(std::string_view text) override
    {
        // A read error is recognised by the wording alone, so a reader has to report it with
        // exactly the input_failed text. The flag stays set through later messages, and the
        // message itself is still shown.
        if (text == ellipsometry_messages::input_failed) read_error = true;
        boxes_.message(text);
    }
    std::string ask(std::string_view caption, std::string_view prompt, std::string_view answer) override
    {
        return boxes_.ask(caption, prompt, answer);
    }
    std::optional<std::size_t> choose(std::string_view caption, std::string_view prompt,
                                      const std::vector<std::string>& items) override
    {
        return boxes_.choose(caption, prompt, items);
    }

  private:
    framework::dialog_import_ui boxes_;
};

} // namespace

// The reader works on a copy of the measured data, and the copy is taken back in one step after
// the read. If loading or reading throws, the curves, their limits and the angle stay as they
// were. An error that the reader only reports through its messages does not stop the import: the
// record is taken as the reader left it and the spectrum's comment is replaced.
template <class Reader> void TEllipsometry::import_text(const std::string& file_name, Reader read)
{
    {
        // The inner block exists for this object: it is destroyed at the closing brace, before
        // redraw_all runs.
        platform::hourglass busy;
        ellipsometry_record record = measured_record();
        watching_ui ui;
        const framework::spectrum_file file = framework::load_spectrum_file(file_name);
        read(file.contents(), record, ui);
        take_measured(record);
        if (ui.read_error) comment = std::string(framework::spectrum_messages::bad_data_comment);
        // Set whatever the reader put into record.changed, whereas take_measured alone raises the
        // flag only when the record asks for it.
        changed = 1;
    }
    redraw_all();
}

void TEllipsometry::import_standard(const std::string& file_name)
{
    import_text(file_name, read_ellipsometry_standard);
}

void TEllipsometry::import_xy(const std::string& file_name)
{
    import_text(file_name, read_ellipsometry_xy);
}

void TEllipsometry::import_mm302(const std::string& file_name)
{
    import_text(file_name, read_ellipsometry_mm302);
}

void TEllipsometry::import_sopra_ascii(const std::string& file_name)
{
    import_text(file_name, read_ellipsometry_sopra);
}

// One call imports one curve, chosen by `delta`, and the record starts from the present data so
// that the other curve is handed along with it. Unlike import_text this leaves the comment alone,
// draws nothing, and marks the spectrum as changed only through take_measured. The readers come
// from opus_helper, which the constructor creates.
void TEllipsometry::import_opus_ellipsometry(const std::string& file_name, bool delta)
{
    ellipsometry_record record = measured_record();
    framework::dialog_import_ui ui;
    import_opus_curve(*opus_helper->readers, file_name, delta ? opus_curve::delta : opus_curve::psi, record,
                      ui);
    take_measured(record);
}

void TEllipsometry::Import1Click()
{
    Importdialog.title = caption() + ": Import measured data";
    Importdialog.filter = import_filter;
    Importdialog.default_ext.clear(); // the layouts have extensions of their own, OPUS files any
    if (Importdialog.execute()) {
        const std::string& file = Importdialog.file_name;
        switch (Importdialog.filter_index) {
        case 1:
            import_standard(file);
            break;
        case 2:
            import_xy(file);
            break;
        case 3:
            import_sopra_ascii(file);
            break;
        case 4:
            import_opus_ellipsometry(file, false);
            break;
        case 5:
            import_opus_ellipsometry(file, true);
            break;
        case 6:
            import_mm302(file);
            break;
        default:
            break;
        }
    }
    // Runs for every layout, since the readers take no unit from this window: the user is asked
    // for the unit of the data and warned if it differs from the simulation's.
    exp_range_dialog();
    update_plot();
}

void TEllipsometry::exp_range_dialog()
{
    // The dialog edits this local copy. Limits and point count are passed in for display, and
    // nothing is written back to exp_min, exp_max, exp_count or spectral_unit afterwards.
    framework::spectral_range range;
    range.xmin = exp_min;
    range.xmax = exp_max;
    range.no_points = exp_count;
    range.unit = spectral_unit;
    // Only the unit can be chosen, and it only warns: measured data are never converted.
    if (!framework::plain_range_dialog(this, framework::range_dialog_modes::unit_only, range,
                                       plotpara.x.decimals))
        return;
    if (range.unit != spectral_unit)
        framework::message_box(
            "Warning!\n\rSpectral units of experimental data and simulation do not match!");
}

void TEllipsometry::Export1Click()
{
    Exportdialog.title = caption() + ": Save spectrum";
    Exportdialog.filter = export_filter;
    if (!Exportdialog.execute()) return;
    if (Exportdialog.filter_index == 1) export_standard(Exportdialog.file_name);
    if (Exportdialog.filter_index == 2) export_xy(Exportdialog.file_name);
}

void TEllipsometry::export_standard(const std::string& file_name)
{
    framework::column_format format = columns();
    const bool write = framework::standard_format_dialog(this, format);
    // Stored before the answer is looked at, so column settings changed in the dialog are kept for
    // the next export even when no file is written.
    set_columns(format);
    if (!write) {
        framework::message_box(std::string(framework::spectrum_messages::no_output));
        return;
    }
    platform::hourglass busy;
    // Both simulated curves share the grid xmin..xmax, so one pair of limits describes them. The
    // comment goes into this layout only; export_xy passes none.
    write_ellipsometry_standard(file_name, {xmin, xmax, y_values, value2_array}, comment, columns());
}

void TEllipsometry::export_xy(const std::string& file_name)
{
    framework::column_format format = columns();
    const bool write = framework::xy_format_dialog(this, format);
    set_columns(format);
    if (!write) {
        framework::message_box(std::string(framework::spectrum_messages::no_output));
        return;
    }
    platform::hourglass busy;
    write_ellipsometry_xy(file_name, {xmin, xmax, y_values, value2_array}, columns());
}

// The record is taken only when the importer returns true, so a refused import leaves the measured
// curves untouched, while the grid is refreshed in both cases. Nothing is redrawn here: the menu
// entry calls update_data and update_plot after it.
void TEllipsometry::import_workbook()
{
    if (!framework::report_window) return;
    ellipsometry_record record = measured_record();
    framework::dialog_import_ui ui;
    if (import_ellipsometry_workbook(framework::report_window->book().current(), record, ui))
        take_measured(record);
    framework::report_window->refresh_grid();
}

// Uses the measured grid exp_min..exp_max, which may differ from the simulated grid in limits and
// in number of points.
void TEllipsometry::export_measured_workbook()
{
    if (!framework::report_window) return;
    export_ellipsometry_workbook(framework::report_window->book().current(), exp_min, exp_max, psi_exp,
                                 delta_exp);
    framework::report_window->refresh_grid();
}

// The same three-column writer as for the measured data, here given the simulated limits with the
// first and second simulated curve.
void TEllipsometry::export_simulated_workbook()
{
    if (!framework::report_window) return;
    export_ellipsometry_workbook(framework::report_window->book().current(), xmin, xmax, y_values,
                                 value2_array);
    framework::report_window->refresh_grid();
}

} // namespace layers

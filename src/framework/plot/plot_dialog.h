// The modal dialog "2D graphics parameters": edits a plot record, loads and saves *.2d files.
#pragma once
#include <string>

#include "framework/plot/plot_parameters.h"
#include "platform/basic_controls.h"
#include "platform/file_dialogs.h"
#include "platform/form.h"
#include "platform/panels.h"

namespace framework {

inline constexpr const char* plot_parameters_error_message = "Error in graphics parameters - please correct!";

class Tplotparameter_dialog : public platform::form
{
  public:
    explicit Tplotparameter_dialog(platform::form* owner = nullptr);

    /// One axis panel's edit fields and its "logarithmic scale" box, as the code of both axes sees them.
    struct axis_controls
    {
        platform::panel* panel = nullptr;
        platform::edit* text = nullptr;
        platform::edit* height = nullptr;
        platform::edit* unit = nullptr;
        platform::edit* factor = nullptr;
        platform::edit* minimum = nullptr;
        platform::edit* maximum = nullptr;
        platform::edit* ticks = nullptr;
        platform::edit* decimals = nullptr;
        platform::edit* offset = nullptr;
        platform::edit* length = nullptr;
        platform::check_box* log = nullptr;
    };

    platform::edit* title = nullptr;
    platform::edit* title_height = nullptr;
    platform::edit* Frame_mode = nullptr;
    platform::edit* Line_mode = nullptr;
    platform::edit* grid_line_mode = nullptr;
    platform::edit* pen_data = nullptr;
    platform::edit* pen_frame = nullptr;
    platform::edit* pen_grid = nullptr;
    platform::panel* x_panel = nullptr;
    platform::edit* x_text = nullptr;
    platform::edit* x_height = nullptr;
    platform::edit* x_unit = nullptr;
    platform::edit* x_factor = nullptr;
    platform::edit* x_minimum = nullptr;
    platform::edit* x_maximum = nullptr;
    platform::edit* x_ticks = nullptr;
    platform::edit* x_decimals = nullptr;
    platform::edit* x_offset = nullptr;
    platform::edit* x_length = nullptr;
    platform::check_box* x_log = nullptr;
    platform::panel* y_panel = nullptr;
    platform::edit* y_text = nullptr;
    platform::edit* y_height = nullptr;
    platform::edit* y_unit = nullptr;
    platform::edit* y_factor = nullptr;
    platform::edit* y_minimum = nullptr;
    platform::edit* y_maximum = nullptr;
    platform::edit* y_ticks = nullptr;
    platform::edit* y_decimals = nullptr;
    platform::edit* y_offset = nullptr;
    platform::edit* y_length = nullptr;
    platform::check_box* y_log = nullptr;
    platform::button* OKBtn = nullptr;
    platform::button* CancelBtn = nullptr;
    platform::button* load_button = nullptr;
    platform::button* Save_button = nullptr;
    platform::open_dialog OpenDialog1;
    platform::save_dialog SaveDialog1;

    /// Fills the controls from a record.
    virtual void copy_parameters(const plot_parameters& record);
    /// Writes every control into the record; true only when every number converted and both axes have
    /// different limits. The record is written in any case: callers apply it to a copy.
    virtual bool set_new_parameters(plot_parameters& record);
    /// Shows a *.2d file's record; a file that is not one valid record is refused with a message.
    virtual void load_buttonClick();
    /// Writes the fields into a *.2d file when they are valid; otherwise shows the error of OK.
    virtual void Save_buttonClick();
    /// Hides or shows the fields a logarithmic axis has no use for and keeps its decimals.
    virtual void check_status();
    void x_logClick() { check_status(); }
    void y_logClick() { check_status(); }

    /// The controls of the x axis (0) or the y axis (1).
    axis_controls axis(int which) const;

  private:
    void build_form();
};

/// What makes a record unfit to be loaded from a *.2d file (empty when it is fit): a unit factor of 0
/// or below, a float that is not finite, a pen outside 0 to 16, a line mode below 1 or a grid line mode
/// outside 1 to 9. The dialog's Save refuses such a record as well.
std::string plot_record_problem(const plot_parameters& record);

/// Reads a *.2d file: exactly one record of 2380 bytes. Throws stream_error with the reason otherwise.
plot_parameters read_plot_parameter_file(const std::string& path);
/// Writes a *.2d file through a temporary file.
void write_plot_parameter_file(const std::string& path, const plot_parameters& record);

/// The protocol of every window that owns a record: the dialog on a copy, shown again after an error
/// message until the input is valid or the user cancels. True when the record was changed; the window
/// then redraws with a full repaint (set here).
bool edit_plot_parameters(platform::form* owner, plot_parameters& record);

} // namespace framework

// The modal dialog "3D plot parameters": the plot record and the parameter axis of a collector, and
// the *.3d files that hold both.
#pragma once
#include <string>

#include "framework/plot/plot_dialog.h"
#include "framework/plot/plot_parameters.h"

namespace framework {

/// A *.3d file: the plot record (2380 bytes) followed by the parameter axis block (798 bytes).
inline constexpr std::size_t plot3d_file_size = plot_parameters::size + axis_parameters::size;

class Tplotpara_dialog_3d : public Tplotparameter_dialog
{
  public:
    explicit Tplotpara_dialog_3d(platform::form* owner = nullptr);

    platform::panel* p_panel = nullptr;
    platform::edit* p_text = nullptr;
    platform::edit* p_height = nullptr;
    platform::edit* p_unit = nullptr;
    platform::edit* P_factor = nullptr;
    platform::edit* p_minimum = nullptr;
    platform::edit* P_maximum = nullptr;
    platform::edit* p_ticks = nullptr;
    platform::edit* p_decimals = nullptr;
    platform::edit* p_offset = nullptr;
    platform::edit* P_length = nullptr;

    /// Fills every edit of the three axis panels and the record's fields; the log boxes stay.
    virtual void copy_3d_parameters(const plot_parameters& record, const axis_parameters& parameter_axis);
    /// Writes the edits into both records; true only when every number converted, each axis has
    /// different limits and no tick spacing is negative. The records are written in any case.
    virtual bool set_new_3d_parameters(plot_parameters& record, axis_parameters& parameter_axis);
    /// Shows a *.3d file; a file of another size or with invalid fields is refused with a message.
    void load_buttonClick() override;
    /// Writes a *.3d file of valid entries; invalid entries write nothing and say nothing.
    void Save_buttonClick() override;

    axis_controls parameter_controls() const;
};

/// Reads a *.3d file (exactly 3178 bytes); stream_error with the reason otherwise.
void read_plot3d_file(const std::string& path, plot_parameters& record, axis_parameters& parameter_axis);
/// Writes a *.3d file through a temporary file.
void write_plot3d_file(const std::string& path, const plot_parameters& record,
                       const axis_parameters& parameter_axis);

/// The collector's protocol: the dialog on copies, shown again after "Error in graphics parameters -
/// please correct!" until the entries are valid or the user cancels; true when both were changed.
bool edit_3d_plot_parameters(platform::form* owner, plot_parameters& record, axis_parameters& parameter_axis);

} // namespace framework

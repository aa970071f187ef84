// The column-format dialogs of the complex field's text exports, and the exports that ask them.
#pragma once
#include <string>

#include "framework/complex_field/complex_field_data.h"
#include "framework/spectrum/column_format_dialogs.h"
#include "platform/basic_controls.h"
#include "platform/form.h"

namespace framework {

/// "Export parameters": size and decimals of the real part (the base form's x edits) and of the
/// imaginary part (its y edits), and the comment; the base form's row labels give way to its own.
class Tcomp_field_export_dialog : public Tio_paras_2
{
  public:
    explicit Tcomp_field_export_dialog(platform::form* owner);

    platform::label& size_label;
    platform::label& decimals_label;
    platform::label& x_column_label;
    platform::label& column_label;
    platform::label& comment_label;
    platform::edit& comment_editor;
};

/// "Table export": size and decimals of the x, real-part and imaginary-part columns.
class Ttable_export_dialog : public Tcomp_field_export_dialog
{
  public:
    explicit Ttable_export_dialog(platform::form* owner);

    platform::label& real_column_label;
    platform::edit& real_columnsize;
    platform::edit& real_decimals;
};

/// Asks the real and imaginary column formats and the comment. True on OK with four integers; only
/// then are `formats` and `comment` changed.
bool ask_standard_export(platform::form* owner, complex_column_formats& formats, std::string& comment);

/// Asks the six column formats. True on OK with six integers; only then are `formats` changed.
bool ask_table_export(platform::form* owner, complex_column_formats& formats);

/// The standard export: asks, then writes the file; a cancelled dialog or an entry that is no integer
/// shows "Warning: no output to file!" and writes nothing. A file that cannot be written throws
/// platform::stream_error.
void export_complex_standard(platform::form* owner, const std::string& file_name, complex_field_data& data,
                             std::string& comment);

/// The table export, the same way. The comment is left as it is.
void export_complex_table(platform::form* owner, const std::string& file_name, complex_field_data& data);

} // namespace framework

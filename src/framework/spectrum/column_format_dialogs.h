// The column-format dialogs of the text exports: one column of y values (standard format) and the x and
// y columns of the x-y format.
#pragma once
#include "framework/spectrum/text_format_writers.h"
#include "platform/basic_controls.h"
#include "platform/form.h"

namespace framework {

class Tio_paras_1 : public platform::form
{
  public:
    explicit Tio_paras_1(platform::form* owner = nullptr);

    platform::label* explanation = nullptr;
    platform::edit* columnsize = nullptr;
    platform::edit* decimals = nullptr;
    platform::button* ok_button = nullptr;
    platform::button* cancel_button = nullptr;

  protected:
    platform::label& add_row(const char* caption, platform::edit*& editor, const char* name, int top);
};

class Tio_paras_2 : public Tio_paras_1
{
  public:
    explicit Tio_paras_2(platform::form* owner = nullptr);

    platform::edit* x_columnsize = nullptr;
    platform::edit* x_decimals = nullptr;
};

/// An entry as an integer: the text (leading blanks allowed) as far as it converts, 0 without leading
/// digits; `complete` tells whether the whole text converted to a number of the field's range.
std::int16_t column_entry(const std::string& text, bool& complete);

/// Tio_paras_1 filled with the y column format; on OK every entry is stored (as far as it converts).
/// True when the user confirmed and every entry converted: only then is the file to be written.
bool standard_format_dialog(platform::form* owner, column_format& format);

/// Tio_paras_2 for both columns, with the same rules.
bool xy_format_dialog(platform::form* owner, column_format& format);

} // namespace framework

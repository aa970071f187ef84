// Labels, edits, memos, buttons, flat tool buttons and check boxes. Setters change the state and tell the
// host but fire no events; events come from user input (user_input.h), for tests and backend alike.
#pragma once
#include <string>
#include <vector>

#include "platform/control.h"

namespace platform {

enum class text_alignment { left, right, center };

class label : public control
{
  public:
    using control::control;
    control_kind kind() const override { return control_kind::label; }
    const std::string& caption() const { return caption_; }
    void set_caption(std::string c);
    color font_color() const { return font_color_; }
    void set_font_color(color c);
    text_alignment alignment_of_text = text_alignment::left;
    bool auto_size = true;
    bool transparent = false;

  private:
    std::string caption_;
    color font_color_ = colors::black;
};

class edit : public control
{
  public:
    using control::control;
    control_kind kind() const override { return control_kind::edit; }
    const std::string& text() const { return text_; }
    void set_text(std::string t);
    /// Overwrites the text's memory before it is released and empties the editor: for secrets.
    void wipe_text();
    bool read_only = false;
    int max_length = 0;              ///< 0: no limit (characters)
    /// Not 0: the editor shows this character for every typed one, and a replaced text's memory is
    /// overwritten before it is released.
    char password_char = 0;
    std::function<void()> on_change; ///< the user changed the text
    std::function<void()> on_exit;   ///< the edit lost the focus

  private:
    std::string text_;
};

class memo : public control
{
  public:
    using control::control;
    control_kind kind() const override { return control_kind::memo; }
    const std::vector<std::string>& lines() const { return lines_; }
    void set_lines(std::vector<std::string> l);
    void add_line(std::string l);
    void clear();
    /// The lines joined with "\n".
    std::string text() const;
    /// Splits at "\n" (a "\r" before it is dropped).
    void set_text(std::string_view t);
    bool read_only = false;
    bool word_wrap = true;
    std::function<void()> on_change;

  private:
    std::vector<std::string> lines_;
};

class button : public control
{
  public:
    using control::control;
    control_kind kind() const override { return control_kind::button; }
    const std::string& caption() const { return caption_; }
    void set_caption(std::string c);
    /// A click on a button of a modal form sets the form's modal result to this (0: none).
    int modal_result = 0;
    bool is_default = false; ///< Enter clicks it
    bool is_cancel = false;  ///< Escape clicks it

  private:
    std::string caption_;
};

/// A flat button of a tool bar, usually with a hint and a short caption or a glyph name.
class tool_button : public button
{
  public:
    using button::button;
    control_kind kind() const override { return control_kind::tool_button; }
    bool flat = true;
    std::string glyph;   ///< a name for the backend's icon lookup; empty: the caption is shown
    int group_index = 0; ///< buttons of a group above 0 stay down one at a time
    bool down() const { return down_; }
    void set_down(bool d);

  private:
    bool down_ = false;
};

class check_box : public control
{
  public:
    using control::control;
    control_kind kind() const override { return control_kind::check_box; }
    const std::string& caption() const { return caption_; }
    void set_caption(std::string c);
    bool checked() const { return checked_; }
    void set_checked(bool c);

  private:
    std::string caption_;
    bool checked_ = false;
};

} // namespace platform

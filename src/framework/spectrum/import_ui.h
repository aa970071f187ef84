// The questions and messages of spectrum readers, so that a reader runs against real dialogs, a test
// script or nothing at all.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class import_ui
{
  public:
    virtual ~import_ui() = default;
    /// A modal message box with an OK button; the import goes on after it.
    virtual void message(std::string_view text) = 0;
    /// An input box; returns the text on OK and `default_answer` on Cancel.
    virtual std::string ask(std::string_view caption, std::string_view prompt,
                            std::string_view default_answer) = 0;
    /// A list choice with OK and Cancel, the first item selected; the chosen index (0-based) on OK,
    /// nullopt on Cancel and for an empty list.
    virtual std::optional<std::size_t> choose(std::string_view caption, std::string_view prompt,
                                              const std::vector<std::string>& items) = 0;
};

/// The platform's message and input boxes.
class dialog_import_ui final : public import_ui
{
  public:
    void message(std::string_view text) override;
    std::string ask(std::string_view caption, std::string_view prompt,
                    std::string_view default_answer) override;
    std::optional<std::size_t> choose(std::string_view caption, std::string_view prompt,
                                      const std::vector<std::string>& items) override;
};

/// Records the messages and questions; answers from a queue, then with the default answer (a list
/// choice: OK on the first item).
class scripted_import_ui final : public import_ui
{
  public:
    std::vector<std::string> messages;
    std::vector<std::string> prompts;
    std::deque<std::string> answers;
    /// The items offered by each list choice, and the answers to them (nullopt: Cancel).
    std::vector<std::vector<std::string>> choices;
    std::deque<std::optional<std::size_t>> choice_answers;

    void message(std::string_view text) override { messages.emplace_back(text); }
    std::string ask(std::string_view caption, std::string_view prompt,
                    std::string_view default_answer) override;
    std::optional<std::size_t> choose(std::string_view caption, std::string_view prompt,
                                      const std::vector<std::string>& items) override;
};

} // namespace framework

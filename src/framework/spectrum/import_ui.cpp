/*
 * Implements the reader questions twice: once through the platform's dialogs, and once from
 * prepared queues that need no user. The scripted version logs each prompt before it looks for an
 * answer, so prompts also holds the questions that fell back to a default.
 */
#include "framework/spectrum/import_ui.h"

#include "framework/text/user_messages.h"
#include "platform/input_dialogs.h"

namespace framework {

void dialog_import_ui::message(std::string_view text)
{
    message_box(text);
}

std::string dialog_import_ui::ask(std::string_view caption, std::string_view prompt,
                                  std::string_view default_answer)
{
    return platform::input_box(caption, prompt, default_answer);
}

std::optional<std::size_t> dialog_import_ui::choose(std::string_view caption, std::string_view prompt,
                                                    const std::vector<std::string>& items)
{
    int index = 0;
    if (!platform::choose_item(caption, prompt, items, index)) return std::nullopt;
    return static_cast<std::size_t>(index);
}

std::optional<std::size_t> scripted_import_ui::choose(std::string_view, std::string_view prompt,
                                                      const std::vector<std::string>& items)
{
    prompts.emplace_back(prompt);
    choices.push_back(items);
    std::optional<std::size_t> answer = 0;
    // An empty queue leaves the answer at 0, the first item, while a queued nullopt stands for
    // Cancel.
    if (!choice_answers.empty()) {
        answer = choice_answers.front();
        choice_answers.pop_front();
    }
    // Tested after the pop, so an unusable answer is still used up: index 2 for two items gives
    // nullopt.
    if (items.empty() || (answer && *answer >= items.size())) return std::nullopt;
    return answer;
}

std::string scripted_import_ui::ask(std::string_view, std::string_view prompt,
                                    std::string_view default_answer)
{
    prompts.emplace_back(prompt);
    // Only an empty queue gives the default; a queued empty string is returned as it is.
    if (answers.empty()) return std::string(default_answer);
    std::string answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

} // namespace framework

// What the user functions need of the window that owns their list: the answer to a request.
#pragma once
#include <optional>
#include <string>

namespace application {

class function_evaluator
{
  public:
    virtual ~function_evaluator() = default;
    /// The value of a request "name(argument)", or nothing when no list answers it.
    virtual std::optional<float> function_evaluation(const std::string& request) = 0;
};

} // namespace application

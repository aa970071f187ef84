/*
 * Passes a tool's program name to the platform's starter and shows the returned message when the
 * start fails.
 */
#include "application/commands/sibling_tools.h"

#include "platform/dialogs.h"
#include "platform/programs.h"

namespace application {

void start_sibling_tool(const sibling_tool& tool)
{
    const platform::start_result started = platform::start_sibling_program(tool.program);
    if (!started) platform::message_box(started.message);
}

} // namespace application

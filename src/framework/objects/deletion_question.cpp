#include "framework/objects/deletion_question.h"

#include <optional>
#include <string>
#include <utility>

#include "framework/objects/generic_zento_object.h"
#include "framework/text/user_messages.h"

namespace framework {

namespace {
// The question open on this thread; the first reason given to it, once one has been given.
struct open_question
{
    bool open = false;
    std::optional<std::string> reason;
};
thread_local open_question current;
} // namespace

bool may_be_deleted(Tgeneric_zento_object& asker, const list_object* object, std::string_view fallback)
{
    if (current.open) return asker.can_this_object_be_deleted(object);
    current = {true, std::nullopt};
    struct close_question
    {
        ~close_question() { current = {}; }
    } closing;
    const bool ok = asker.can_this_object_be_deleted(object);
    const std::optional<std::string> reason = std::move(current.reason);
    current = {}; // the box below is no part of the question
    if (!ok) {
        if (reason) message_box(*reason);
        else if (!fallback.empty()) message_box(fallback);
    }
    return ok;
}

void refuse_deletion(std::string_view reason)
{
    if (!current.open) {
        message_box(reason);
        return;
    }
    if (!current.reason) current.reason = std::string(reason);
}

} // namespace framework

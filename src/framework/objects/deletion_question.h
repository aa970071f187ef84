// The one question "may this object be deleted?", asked of everything that may refer to the object:
// however many of them refuse, the user sees one box.
#pragma once
#include <string_view>

namespace framework {

class Tgeneric_zento_object;
class list_object;

/// Asks `asker`.can_this_object_be_deleted(object) as one question. On a refusal one box is shown: the
/// reason the first refusing object gave, or `fallback` when none gave one (no box when it is empty).
/// A question asked while another is open on this thread belongs to the open one and shows nothing.
bool may_be_deleted(Tgeneric_zento_object& asker, const list_object* object, std::string_view fallback = {});

/// A refusing object's reason: kept for the box of the question open on this thread, or shown at once
/// when none is open.
void refuse_deletion(std::string_view reason);

} // namespace framework

// The label that a term dialog placed before an editor (add_labelled_editor adds the two in a row), for
// the derived dialogs that rename or hide it.
#pragma once
#include "platform/basic_controls.h"
#include "platform/form.h"

namespace materials {

inline platform::label* label_of(platform::form& dialog, const platform::control& editor)
{
    const auto& children = dialog.children();
    for (std::size_t i = 1; i < children.size(); ++i)
        if (children[i].get() == &editor) return dynamic_cast<platform::label*>(children[i - 1].get());
    return nullptr;
}

} // namespace materials

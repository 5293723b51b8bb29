#pragma once

#include "core/text.h"
#include "ui/tool_window.h"

namespace quill
{

// Takes every occurrence of what out of a field and writes the result back;
// a field that holds none is left untouched, so a large paste is not
// rewritten for nothing.
inline void RemoveFromField(ToolWindow& window, const char* field, TextView what)
{
    const Text text = window.fieldText(field);
    Text tidied = RemoveAll(text, what);
    if (tidied.size() != text.size())
        window.setFieldText(field, tidied);
}

} // namespace quill

#pragma once

#include "core/text/text.h"

#include <span>

namespace quill
{

enum class ControlKind {
    Label,
    CentredLabel,
    SingleLineBox, // single-line text box, scrolling sideways
    MultiLineBox,  // multi-line text box without scroll bars, wrapping long lines
    Button,
    ColourSwatch,
};

// One row of a window's control table, geometry in twips.
struct ControlRow {
    ControlKind kind;
    const char* name;
    TextView text; // caption or design text
    int left;
    int top;
    int width;
    int height;
    int tabIndex;
    const char* label = nullptr; // the label that names a field or a swatch
    TextView hint = {};          // what a field or a swatch is for, as its tooltip
    // A label whose note is about this field: its text comes first in the
    // field's description, before the hint.
    const char* note = nullptr;
};

struct WindowTable {
    const char* name;
    TextView caption;
    int clientWidth;
    int clientHeight;
    std::span<const ControlRow> controls;
};

} // namespace quill

// String After and String Before: one marker, and the snippet keeps the text
// on one side of it. Their windows are laid out alike; the numbers that differ
// are given per window.
#include "core/vb/parse_snippets.h"
#include "ui/parse/parse_window.h"

#include <array>

namespace quill
{

namespace
{

using enum ControlKind;

// The controls, named once for the table and the handler.
constexpr const char* kData = "Text1";
constexpr const char* kString = "Text2";
constexpr const char* kDataTo = "Text3";
constexpr const char* kOk = "Command1";

constexpr const char* kLiteralFields[] = {kString};

// What sets the two windows apart.
struct MarkerWindow {
    int dataLabelWidth;
    // The tab index of each control, in the order of the table below.
    std::array<int, 7> tabIndex;
    TextView marker;
    TextView markerHint;
    TextView dataToHint;
};

constexpr std::array<ControlRow, 7> Controls(const MarkerWindow& w)
{
    return {{
        {Label, "Label1", u"Data:", 120, 120, w.dataLabelWidth, 255, w.tabIndex[0]},
        {SingleLineBox, kData, u"Text1.Text", 840, 120, 2175, 285, w.tabIndex[1], "Label1",
         kDataHint},
        {Button, kOk, u"OK", 3120, 120, 735, 255, w.tabIndex[2]},
        {Label, "Label2", u"String:", 120, 480, 615, 255, w.tabIndex[3]},
        {SingleLineBox, kString, w.marker, 840, 480, 3015, 285, w.tabIndex[4], "Label2",
         w.markerHint},
        {Label, "Label3", u"Data To:", 120, 840, 735, 255, w.tabIndex[5]},
        {SingleLineBox, kDataTo, u"Text2.Text", 840, 840, 3015, 285, w.tabIndex[6], "Label3",
         w.dataToHint},
    }};
}

constexpr auto kAfterControls = Controls({
    495,
    {0, 1, 6, 2, 3, 4, 5},
    u"<\"",
    u"The marker; the snippet takes everything after it. OK doubles its quotes and writes them "
    u"back",
    u"Where the rest goes, such as Text2.Text",
});

constexpr auto kBeforeControls = Controls({
    615,
    {0, 3, 6, 1, 4, 2, 5},
    u"\">",
    u"The marker; the snippet takes everything before it. OK doubles its quotes and writes them "
    u"back",
    u"Where the start goes, such as Text2.Text",
});

} // namespace

const ParseTool kStringAfterTool{
    {"Form3", u"String After", 3990, 1260, kAfterControls},
    kOk,
    kLiteralFields,
    [](const ToolWindow& f) {
        return StringAfterSnippet(f.fieldText(kData), f.fieldText(kString), f.fieldText(kDataTo));
    },
};

const ParseTool kStringBeforeTool{
    {"Form4", u"String Before", 3975, 1260, kBeforeControls},
    kOk,
    kLiteralFields,
    [](const ToolWindow& f) {
        return StringBeforeSnippet(f.fieldText(kData), f.fieldText(kString), f.fieldText(kDataTo));
    },
};

} // namespace quill

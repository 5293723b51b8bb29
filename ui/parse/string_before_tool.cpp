// String Before: everything before a marker.
#include "core/vb/parse_snippets.h"
#include "ui/parse/marker_layout.h"

namespace quill
{

namespace
{

using namespace marker;

constexpr auto kControls = Controls({
    615,
    {0, 3, 6, 1, 4, 2, 5},
    u"\">",
    u"The marker; the snippet takes everything before it. OK doubles its quotes and writes them "
    u"back",
    u"Where the start goes, such as Text2.Text",
});

constexpr WindowTable kWindow{"Form4", u"String Before", 3975, 1260, kControls};

ToolResult Ok(FieldTexts fields, const ToolContext&)
{
    // The box for the marker is rewritten through this result: "> becomes "">, the form a VB
    // literal needs. Building a fresh result further down would lose that.
    ToolResult result = EscapeLiteralFields(fields, kLiteralFields);
    // With the marker "> and data holding a">b, the snippet's target receives a.
    result.block = StringBeforeSnippet(fields[kData], fields[kString], fields[kDataTo]);
    return result;
}

constexpr ToolAction kAction{kOk, kReads, &Ok, u"the String Before snippet"};

} // namespace

// The tool keeps only the address of kAction, which therefore has to live as long as the program,
// as a namespace-scope constant does.
extern const Tool kStringBeforeTool{{"mnuprse", 3, u"String Before", "straf"}, kWindow, &kAction};

} // namespace quill

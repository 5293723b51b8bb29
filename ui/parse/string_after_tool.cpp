// String After: everything after a marker.
#include "core/vb/parse_snippets.h"
#include "ui/parse/marker_layout.h"

namespace quill
{

namespace
{

using namespace marker;

constexpr auto kControls = Controls({
    495,
    {0, 1, 6, 2, 3, 4, 5},
    u"<\"",
    u"The marker; the snippet takes everything after it. OK doubles its quotes and writes them "
    u"back",
    u"Where the rest goes, such as Text2.Text",
});

constexpr WindowTable kWindow{"Form3", u"String After", 3990, 1260, kControls};

ToolResult Ok(FieldTexts fields, const ToolContext&)
{
    // The marker ends up in a VB string literal, where a quote has to be doubled, so <" goes back
    // to its box as <"". This call comes first because the result it returns is the one that then
    // receives the block.
    ToolResult result = EscapeLiteralFields(fields, kLiteralFields);
    result.block = StringAfterSnippet(fields[kData], fields[kString], fields[kDataTo]);
    return result;
}

constexpr ToolAction kAction{kOk, kReads, &Ok, u"the String After snippet"};

} // namespace

// Without extern, a const object at namespace scope would be visible in this file alone.
extern const Tool kStringAfterTool{{"mnuprse", 2, u"String After", "mnustrb4"}, kWindow, &kAction};

} // namespace quill

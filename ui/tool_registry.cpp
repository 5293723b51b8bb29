#include "ui/tool_registry.h"

namespace quill
{

// Each tool's description, in the tool's own file.
extern const Tool kStringMiddleTool;
extern const Tool kStringAfterTool;
extern const Tool kStringBeforeTool;
extern const Tool kStartAndLengthTool;
extern const Tool kReplaceStringTool;
extern const Tool kHexToVbCodeTool;
extern const Tool kTextToVbCodeTool;
extern const Tool kGetCountTool;
extern const Tool kCalculatorTool;
extern const Tool kColoursTool;

namespace
{

constexpr const Tool* kTools[] = {
    &kStringMiddleTool,  &kStringAfterTool, &kStringBeforeTool, &kStartAndLengthTool,
    &kReplaceStringTool, &kHexToVbCodeTool, &kTextToVbCodeTool, &kGetCountTool,
    &kCalculatorTool,    &kColoursTool,
};

} // namespace

std::span<const Tool* const> Tools()
{
    return kTools;
}

} // namespace quill

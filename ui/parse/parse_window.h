#pragma once

#include "ui/tool_window.h"

namespace quill
{

class Pad;

// What the Data field of every parse window holds, for its tooltip.
inline constexpr TextView kDataHint =
    u"The VB expression that holds the packet, such as Sock.Packet";

// What makes one parse window: its table, its button, the literal fields in
// the order they are escaped, and the generator fed from its fields.
struct ParseTool {
    WindowTable window;
    const char* button;
    std::span<const char* const> literalFields;
    Text (*build)(const ToolWindow& fields);
};

// A parse window: OK escapes the literal fields, writes them back, builds the
// snippet from all fields and appends it to the pad.
class ParseWindow final : public ToolWindow
{
    Q_OBJECT

public:
    ParseWindow(const ParseTool& tool, Pad& pad, AdvanceTables& tables);

    void ok();

private:
    const ParseTool& tool_;
    Pad& pad_;
};

// The five parse tools, each made of its table and its generator.
extern const ParseTool kStringMiddleTool;
extern const ParseTool kStringAfterTool;
extern const ParseTool kStringBeforeTool;
extern const ParseTool kStartAndLengthTool;
extern const ParseTool kReplaceStringTool;

} // namespace quill

#pragma once

#include "ui/tool.h"

namespace quill
{

// What the Data field of every parse window holds, for its tooltip.
inline constexpr TextView kDataHint =
    u"The VB expression that holds the packet, such as Sock.Packet";

// Step 1 of every parse tool's OK: each literal field, in escape order, gets
// its quotes doubled, and the doubled text is written back, also when it had
// none. The fields then hold the escaped texts that the snippet is built from.
ToolResult EscapeLiteralFields(FieldTexts& fields, std::span<const char* const> literalFields);

} // namespace quill

#include "ui/parse/parse_tool.h"

#include "core/vb/escape_quotes.h"

namespace quill
{

ToolResult EscapeLiteralFields(FieldTexts& fields, std::span<const char* const> literalFields)
{
    ToolResult result;
    for (const char* field : literalFields) {
        Text escaped = EscapeQuotes(fields[field]);
        result.writes.push_back({field, escaped});
        fields.set(field, std::move(escaped));
    }
    return result;
}

} // namespace quill

#include "ui/tool.h"

#include "core/codepages/ansi_code_page.h"
#include "core/text/pad.h"
#include "ui/alerts.h"
#include "ui/steps.h"
#include "ui/tool_window.h"
#include "ui/tools.h"

#include <algorithm>
#include <QPushButton>

namespace quill
{

void FieldTexts::set(const char* name, Text text)
{
    const auto found = std::ranges::find(texts_, std::string_view(name),
                                         [](const auto& entry) { return entry.first; });
    if (found != texts_.end())
        found->second = std::move(text);
    else
        texts_.emplace_back(name, std::move(text));
}

const Text& FieldTexts::operator[](std::string_view name) const
{
    return const_cast<FieldTexts*>(this)->find(name);
}

Text FieldTexts::take(std::string_view name)
{
    return std::move(find(name));
}

Text& FieldTexts::find(std::string_view name)
{
    const auto found = std::ranges::find(
        texts_, name, [](const auto& entry) { return std::string_view(entry.first); });
    Q_ASSERT_X(found != texts_.end(), "FieldTexts", "a field the handler does not read");
    return found->second;
}

namespace
{

// The fields' texts as they stand, for the handler.
FieldTexts ReadFields(const ToolWindow& window, std::span<const char* const> names)
{
    FieldTexts fields;
    for (const char* name : names)
        fields.set(name, window.fieldText(name));
    return fields;
}

// One press of the tool's button, at the window's edge: the handler makes the
// write-backs and the block from the fields' texts, then each write-back and
// the append is a step of its own. When memory runs out at any point the
// fields already written get their texts back, the pad keeps its text, and
// one message says what was being made.
void RunToolAction(ToolWindow& window, const ToolAction& action, Pad& pad, const Services& services)
{
    std::vector<FieldWrite> written; // each written field's text before, to put back
    // Most of the memory a press takes is the result's, given back by the time
    // this runs.
    auto putBack = [&] {
        for (const FieldWrite& before : written)
            Step([&] { window.setFieldText(before.name, before.text); });
        services.alerts.outOfMemory(&window, action.making);
    };
    try {
        // 1. The handler, on copies of the fields it reads.
        ToolResult result =
            action.handler(ReadFields(window, action.reads), ToolContext{services.codePage});
        // 2. The write-backs, in step order; the record of each is made first.
        written.reserve(result.writes.size());
        for (FieldWrite& write : result.writes)
            Step([&] {
                Text before = window.fieldText(write.name);
                window.setFieldText(write.name, write.text);
                written.push_back({write.name, std::move(before)});
            });
        // 3. Onto the pad.
        if (result.block)
            Step([&] { pad.AppendBlock(*result.block); });
    } catch (const std::bad_alloc&) {
        putBack();
    } catch (const std::length_error&) {
        putBack(); // a text longer than memory can hold
    }
}

} // namespace

ToolWindow* CreateToolWindow(const Tool& tool, Pad& pad, const Services& services)
{
    if (tool.create)
        return tool.create(tool, pad, services);
    auto* window = new ToolWindow(tool.window, services.advances);
    for (const AnsiDesignText& design : tool.ansiDesign)
        window->setFieldText(design.field, services.codePage.Decode(design.bytes));
    if (const ToolAction* action = tool.action)
        QObject::connect(
            window->button(action->button), &QPushButton::clicked, window,
            [window, action, &pad, &services] { RunToolAction(*window, *action, pad, services); });
    return window;
}

} // namespace quill

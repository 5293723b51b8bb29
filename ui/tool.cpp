#include "ui/tool.h"

#include "core/codepages/ansi_code_page.h"
#include "core/text/pad.h"
#include "ui/alerts.h"
#include "ui/steps.h"
#include "ui/tool_window.h"
#include "ui/tool_work.h"
#include "ui/tools.h"

#include <algorithm>
#include <exception>
#include <new>
#include <QPushButton>
#include <stdexcept>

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

bool IsMemoryFailure(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (const std::length_error&) {
        return true; // a text longer than memory can hold
    } catch (...) {
        return false;
    }
}

// The end of a press, at the window's edge, once the handler has made its
// result: each write-back and the append is a step of its own, in step order.
// When memory runs out the fields already written get their texts back, the
// pad keeps its text, and one message says what was being made.
void ApplyResult(ToolWindow& window, const ToolAction& action, Pad& pad, const Services& services,
                 ToolResult result)
{
    std::vector<FieldWrite> written; // each written field's text before, to put back
    try {
        // The record of each write-back is made first.
        written.reserve(result.writes.size());
        for (FieldWrite& write : result.writes)
            Step([&] {
                Text before = window.fieldText(write.name);
                window.setFieldText(write.name, write.text);
                written.push_back({write.name, std::move(before)});
            });
        if (result.block)
            Step([&] { pad.AppendBlock(*result.block); });
    } catch (...) {
        if (!IsMemoryFailure(std::current_exception()))
            throw;
        // Most of the memory a press takes is the result's, given back by now.
        result = {};
        for (const FieldWrite& before : written)
            Step([&] { window.setFieldText(before.name, before.text); });
        services.alerts.outOfMemory(&window, action.making);
    }
}

// A press whose handler runs between two events.
void RunHere(ToolWindow& window, const ToolAction& action, Pad& pad, const Services& services,
             FieldTexts fields)
{
    NoProgress progress;
    std::optional<ToolResult> result;
    try {
        result = action.handler(std::move(fields), ToolContext{services.codePage, progress});
    } catch (...) {
        if (!IsMemoryFailure(std::current_exception()))
            throw;
        services.alerts.outOfMemory(&window, action.making);
        return;
    }
    ApplyResult(window, action, pad, services, std::move(*result));
}

std::size_t Units(const FieldTexts& fields, std::span<const char* const> names)
{
    std::size_t units = 0;
    for (const char* name : names)
        units += fields[name].size();
    return units;
}

// Presses of a tool's button: the fields read, then the handler here or,
// for a tool that may and fields that are large, beside the window.
void ConnectAction(ToolWindow& window, const ToolAction& action, Pad& pad, const Services& services)
{
    QPushButton* button = window.button(action.button);
    ToolWork* work = nullptr;
    if (action.beside)
        work = new ToolWork(window, *button, [&window, &action, &pad, &services](auto outcome) {
            if (outcome.result)
                ApplyResult(window, action, pad, services, std::move(*outcome.result));
            else
                services.alerts.outOfMemory(&window, action.making);
        });
    QObject::connect(button, &QPushButton::clicked, &window,
                     [&window, &action, &pad, &services, work] {
                         std::optional<FieldTexts> fields;
                         try {
                             fields = ReadFields(window, action.reads);
                         } catch (...) {
                             if (!IsMemoryFailure(std::current_exception()))
                                 throw;
                             services.alerts.outOfMemory(&window, action.making);
                             return;
                         }
                         if (work && Units(*fields, action.reads) >= kBesideUnits)
                             work->start(action.handler, std::move(*fields), services.codePage);
                         else
                             RunHere(window, action, pad, services, std::move(*fields));
                     });
}

} // namespace

ToolWindow* CreateToolWindow(const Tool& tool, Pad& pad, const Services& services)
{
    if (tool.create)
        return tool.create(tool, pad, services);
    auto* window = new ToolWindow(tool.window, services.advances);
    for (const AnsiDesignText& design : tool.ansiDesign)
        window->setFieldText(design.field, services.codePage.Decode(design.bytes));
    if (tool.action)
        ConnectAction(*window, *tool.action, pad, services);
    return window;
}

} // namespace quill

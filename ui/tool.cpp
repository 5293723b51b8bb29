#include "ui/tool.h"

#include "core/codepages/ansi_code_page.h"
#include "core/text/pad.h"
#include "ui/alerts.h"
#include "ui/steps.h"
#include "ui/tool_window.h"
#include "ui/tool_work.h"
#include "ui/tools.h"

#include <algorithm>
#include <new>
#include <QPushButton>
#include <stdexcept>

namespace quill
{

namespace
{

// The entry of that field, const or not as the texts are.
template <typename Texts> auto FindField(Texts& texts, std::string_view name)
{
    const auto found = std::ranges::find(
        texts, name, [](const auto& entry) { return std::string_view(entry.first); });
    Q_ASSERT_X(found != texts.end(), "FieldTexts", "a field the handler does not read");
    return found;
}

} // namespace

void FieldTexts::set(const char* name, Text text)
{
    const auto found = std::ranges::find(texts_, std::string_view(name), [](const auto& entry) {
        return std::string_view(entry.first);
    });
    if (found != texts_.end())
        found->second = std::move(text);
    else
        texts_.emplace_back(name, std::move(text));
}

const Text& FieldTexts::operator[](std::string_view name) const
{
    return FindField(texts_, name)->second;
}

Text FieldTexts::take(std::string_view name)
{
    return std::move(FindField(texts_, name)->second);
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

// Runs a part of a press. When memory runs out, undo puts back what the part
// changed and one message says what was being made; any other failure skips
// the part without a message, as a failing step is skipped. False when it
// did not run to its end.
template <typename Part, typename Undo>
bool Guarded(ToolWindow& window, const ToolAction& action, const Services& services, Part part,
             Undo undo)
{
    try {
        part();
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) { // a text longer than memory can hold
    } catch (const std::exception&) {
        return false;
    }
    undo();
    services.alerts.outOfMemory(&window, action.making);
    return false;
}

constexpr auto kNothingToUndo = [] {};

// The end of a press, at the window's edge, once the handler has made its
// result: each write-back and the append is a step of its own, in step order.
// When memory runs out the fields already written get their texts back and
// the pad keeps its text.
void ApplyResult(ToolWindow& window, const ToolAction& action, Pad& pad, const Services& services,
                 ToolResult result)
{
    std::vector<FieldWrite> written; // each written field's text before, to put back
    auto apply = [&] {
        // The record of each write-back is made first.
        written.reserve(result.writes.size());
        // Each field takes its text in the text's own memory, and gives the
        // text it had back in its own: a field of megabytes is not copied.
        for (FieldWrite& write : result.writes)
            Step([&] {
                written.push_back(
                    {write.name, window.exchangeFieldText(write.name, std::move(write.text))});
            });
        // The block moved in, so that the pad can take over its memory.
        if (result.block)
            Step([&] { pad.AppendBlock(std::move(*result.block)); });
    };
    auto putBack = [&] {
        // Most of the memory a press takes is the result's, given back first.
        result = {};
        for (FieldWrite& before : written)
            Step([&] { window.exchangeFieldText(before.name, std::move(before.text)); });
    };
    Guarded(window, action, services, apply, putBack);
}

std::size_t Units(const FieldTexts& fields, std::span<const char* const> names)
{
    std::size_t units = 0;
    for (const char* name : names)
        units += fields[name].size();
    return units;
}

// A press of the tool's button.
void Press(ToolWindow& window, const ToolAction& action, Pad& pad, const Services& services,
           ToolWork* work)
{
    // 1. The texts of the fields the handler reads.
    FieldTexts fields;
    if (!Guarded(
            window, action, services, [&] { fields = ReadFields(window, action.reads); },
            kNothingToUndo))
        return;
    // 2. Large fields of a tool that may are worked beside the window; the
    //    result comes back to ApplyResult.
    if (work && Units(fields, action.reads) >= kBesideUnits) {
        work->start(action.handler, std::move(fields), services.codePage, pad.units());
        return;
    }
    // 3. Otherwise the handler here, then its result into the fields and the pad.
    NoProgress progress;
    ToolResult result;
    if (Guarded(
            window, action, services,
            [&] {
                result = action.handler(std::move(fields),
                                        ToolContext{services.codePage, progress, pad.units()});
            },
            kNothingToUndo))
        ApplyResult(window, action, pad, services, std::move(result));
}

void ConnectAction(ToolWindow& window, const ToolAction& action, Pad& pad, const Services& services)
{
    QPushButton* button = window.button(action.button);
    ToolWork* work = nullptr;
    if (action.beside)
        work = new ToolWork(window, *button, [&window, &action, &pad, &services](auto outcome) {
            if (outcome.result)
                ApplyResult(window, action, pad, services, std::move(*outcome.result));
            else if (outcome.outOfMemory)
                services.alerts.outOfMemory(&window, action.making);
        });
    QObject::connect(
        button, &QPushButton::clicked, &window,
        [&window, &action, &pad, &services, work] { Press(window, action, pad, services, work); });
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

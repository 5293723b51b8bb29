#pragma once

#include "core/text/text.h"

#include <functional>
#include <span>

class QMenuBar;

namespace quill
{

struct Tool;

enum class MenuCommand { Submenu, Separator, Clear, Exit, ShowTool };

// One item of the main window's menu, in menu order: its depth (0 for the
// menu bar), caption, name and command; an item that shows a tool names the
// tool.
struct MenuEntry {
    int level;
    TextView caption;
    const char* name;
    MenuCommand command;
    const Tool* tool = nullptr; // for ShowTool
};

// The menu: the main window's own items with every tool of the registry at
// its place.
std::span<const MenuEntry> MainMenuEntries();

// Fills the menu bar from the entries; every item becomes a QAction named as
// its entry, and choosing a command item calls run with its entry.
void BuildMenus(QMenuBar* bar, std::span<const MenuEntry> entries,
                const std::function<void(const MenuEntry&)>& run);

} // namespace quill

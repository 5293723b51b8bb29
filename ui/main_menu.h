#pragma once

#include "core/text/text.h"
#include "ui/tools.h"

#include <functional>
#include <span>

class QMenuBar;

namespace quill
{

enum class MenuCommand { Submenu, Separator, Clear, Exit, ShowTool };

// One item of the main window's menu: its depth (0 for the menu bar), caption,
// name and command. An item that shows a tool is that tool's one row: it
// says where the tool sits in the menu and how its window is made.
struct MenuEntry {
    int level;
    TextView caption;
    const char* name;
    MenuCommand command;
    ToolFactory tool = nullptr; // for ShowTool
};

std::span<const MenuEntry> MainMenuEntries();

// Fills the menu bar from the entries; every item becomes a QAction named as
// its entry, and choosing a command item calls run with its entry.
void BuildMenus(QMenuBar* bar, std::span<const MenuEntry> entries,
                const std::function<void(const MenuEntry&)>& run);

} // namespace quill

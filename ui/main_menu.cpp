#include "ui/main_menu.h"

#include "ui/qt_text.h"
#include "ui/tool_registry.h"

#include <algorithm>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <vector>

namespace quill
{

namespace
{

using enum MenuCommand;

// The main window's own items, each at its place in its submenu ("" for the
// menu bar); the tools take the places in between.
struct OwnItem {
    MenuPlace place;
    MenuCommand command;
};

constexpr OwnItem kOwnItems[] = {
    {{"", 1, u"File", "mnufle"}, Submenu},
    {{"mnufle", 1, u"Clear", "mnuclr"}, Clear},
    {{"mnufle", 3, u"-", "mnusepr"}, Separator},
    {{"mnufle", 4, u"Exit", "mnuexit"}, Exit},
    {{"", 2, u"Packet Help", "mnuopts"}, Submenu},
    {{"mnuopts", 1, u"Parse", "mnuprse"}, Submenu},
    {{"mnuopts", 2, u"-", "sep1mnu"}, Separator},
    {{"mnuopts", 3, u"Packet Coding", "mnupacktcoding"}, Submenu},
};

struct Placed {
    const MenuPlace* place;
    MenuCommand command;
    const Tool* tool;
};

// Appends the items of one submenu, in the order of their places, each
// submenu followed by its own items.
void AddItems(std::string_view submenu, int level, std::vector<MenuEntry>& menu)
{
    std::vector<Placed> items;
    for (const OwnItem& item : kOwnItems)
        if (item.place.submenu == submenu)
            items.push_back({&item.place, item.command, nullptr});
    for (const Tool* tool : Tools())
        if (tool->place.submenu == submenu)
            items.push_back({&tool->place, ShowTool, tool});
    std::ranges::stable_sort(items, {}, [](const Placed& item) { return item.place->position; });
    for (const Placed& item : items) {
        menu.push_back({level, item.place->caption, item.place->name, item.command, item.tool});
        if (item.command == Submenu)
            AddItems(item.place->name, level + 1, menu);
    }
}

std::vector<MenuEntry> MakeMenu()
{
    std::vector<MenuEntry> menu;
    AddItems("", 0, menu);
    return menu;
}

} // namespace

std::span<const MenuEntry> MainMenuEntries()
{
    static const std::vector<MenuEntry> menu = MakeMenu();
    return menu;
}

void BuildMenus(QMenuBar* bar, std::span<const MenuEntry> entries,
                const std::function<void(const MenuEntry&)>& run)
{
    // open[level] is the menu that takes the items of that level.
    std::vector<QMenu*> open;
    for (const MenuEntry& entry : entries) {
        // Cuts the path back to this entry's parents: after Replace String (level 2) it holds
        // Packet Help and Parse, and the separator at level 1 leaves just Packet Help to take it.
        // A row may go at most one level deeper than the path, or resize would add null menus, and
        // a row at level 0 must be a Submenu, since back() needs an open menu.
        open.resize(static_cast<std::size_t>(entry.level));
        const QString caption = ToQString(entry.caption);
        const QString name = QLatin1String(entry.name);
        QAction* action = nullptr;
        if (entry.command == Submenu) {
            QMenu* menu = entry.level == 0 ? bar->addMenu(caption) : open.back()->addMenu(caption);
            menu->setObjectName(name);
            open.push_back(menu);
            action = menu->menuAction();
        } else if (entry.command == Separator) {
            action = open.back()->addSeparator();
        } else {
            action = open.back()->addAction(caption);
            // The lambda copies run and entry, as it outlives this call; with bar as context, the
            // connection ends with the menu bar.
            QObject::connect(action, &QAction::triggered, bar, [run, entry] { run(entry); });
        }
        action->setObjectName(name);
    }
}

} // namespace quill

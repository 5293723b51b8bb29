/*
 * Keeps the whole menu as one flat table, where a row's level gives its depth, and turns such a
 * table into Qt menus. Rows that show a tool point to one of the factories above the table, which
 * share one signature, so the caller can make a tool's window without knowing its class.
 * BuildMenus reads the rows once from top to bottom, so a submenu's row must come before its
 * items.
 */
#include "ui/main_menu.h"

#include "ui/calculator/calculator_window.h"
#include "ui/colours/colours_window.h"
#include "ui/packet/packet_windows.h"
#include "ui/parse/parse_window.h"
#include "ui/qt_text.h"

#include <array>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <vector>

namespace quill
{

namespace
{

using enum MenuCommand;

// How each tool's window is made.
template <typename Window> ToolWindow* WithPad(Pad& pad, const Services& services)
{
    return new Window(pad, services.advances);
}

// The tool is a template argument, so each one gets a plain function that fits the table's factory
// pointer.
template <const ParseTool& tool> ToolWindow* Parse(Pad& pad, const Services& services)
{
    return new ParseWindow(tool, pad, services.advances);
}

ToolWindow* TextToVbCode(Pad& pad, const Services& services)
{
    return new TextToVbCodeWindow(pad, services.codePage, services.advances);
}

ToolWindow* Calculator(Pad& pad, const Services& services)
{
    return new CalculatorWindow(pad, services.decimalSeparator, services.advances);
}

ToolWindow* Colours(Pad& pad, const Services& services)
{
    return new ColoursWindow(pad, services);
}

// The menu, and with it the one row of each tool. Adding a tool takes its
// window's files, its row here and its files in CMake.
constexpr std::array kMainMenu = {
    MenuEntry{0, u"File", "mnufle", Submenu},
    MenuEntry{1, u"Clear", "mnuclr", Clear},
    MenuEntry{1, u"Colors", "mnusave", ShowTool, &Colours},
    MenuEntry{1, u"-", "mnusepr", Separator},
    MenuEntry{1, u"Exit", "mnuexit", Exit},
    MenuEntry{0, u"Packet Help", "mnuopts", Submenu},
    MenuEntry{1, u"Parse", "mnuprse", Submenu},
    MenuEntry{2, u"String Middle", "mnus2s", ShowTool, &Parse<kStringMiddleTool>},
    MenuEntry{2, u"String After", "mnustrb4", ShowTool, &Parse<kStringAfterTool>},
    MenuEntry{2, u"String Before", "straf", ShowTool, &Parse<kStringBeforeTool>},
    MenuEntry{2, u"Start And Length", "mnustrnlnght", ShowTool, &Parse<kStartAndLengthTool>},
    MenuEntry{2, u"Replace String", "mnurplestr", ShowTool, &Parse<kReplaceStringTool>},
    MenuEntry{1, u"-", "sep1mnu", Separator},
    MenuEntry{1, u"Packet Coding", "mnupacktcoding", Submenu},
    MenuEntry{2, u"Hex To vb Code", "mnuhxtovbcode", ShowTool, &WithPad<HexToVbCodeWindow>},
    MenuEntry{2, u"Text To vb Code", "mnutxrtovc", ShowTool, &TextToVbCode},
    MenuEntry{2, u"Get Count", "mnugetcount", ShowTool, &WithPad<GetCountWindow>},
    MenuEntry{1, u"Calculate", "mnucal", ShowTool, &Calculator},
};

} // namespace

std::span<const MenuEntry> MainMenuEntries()
{
    return kMainMenu;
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

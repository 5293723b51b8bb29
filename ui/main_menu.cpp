#include "ui/main_menu.h"

#include "ui/qt_text.h"

#include <algorithm>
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

constexpr std::array kMainMenu = {
    MenuEntry{0, u"File", "mnufle", Submenu},
    MenuEntry{1, u"Clear", "mnuclr", Clear},
    MenuEntry{1, u"Colors", "mnusave", ShowTool, Tool::Colours},
    MenuEntry{1, u"-", "mnusepr", Separator},
    MenuEntry{1, u"Exit", "mnuexit", Exit},
    MenuEntry{0, u"Packet Help", "mnuopts", Submenu},
    MenuEntry{1, u"Parse", "mnuprse", Submenu},
    MenuEntry{2, u"String Middle", "mnus2s", ShowTool, Tool::StringMiddle},
    MenuEntry{2, u"String After", "mnustrb4", ShowTool, Tool::StringAfter},
    MenuEntry{2, u"String Before", "straf", ShowTool, Tool::StringBefore},
    MenuEntry{2, u"Start And Length", "mnustrnlnght", ShowTool, Tool::StartAndLength},
    MenuEntry{2, u"Replace String", "mnurplestr", ShowTool, Tool::ReplaceString},
    MenuEntry{1, u"-", "sep1mnu", Separator},
    MenuEntry{1, u"Packet Coding", "mnupacktcoding", Submenu},
    MenuEntry{2, u"Hex To vb Code", "mnuhxtovbcode", ShowTool, Tool::HexToVbCode},
    MenuEntry{2, u"Text To vb Code", "mnutxrtovc", ShowTool, Tool::TextToVbCode},
    MenuEntry{2, u"Get Count", "mnugetcount", ShowTool, Tool::GetCount},
    MenuEntry{1, u"Calculate", "mnucal", ShowTool, Tool::Calculate},
};

// Every tool is shown by exactly one entry.
constexpr bool EachToolHasOneEntry()
{
    for (std::size_t tool = 0; tool < kToolCount; ++tool) {
        int entries = 0;
        for (const MenuEntry& entry : kMainMenu)
            entries += entry.command == ShowTool && static_cast<std::size_t>(entry.tool) == tool;
        if (entries != 1)
            return false;
    }
    return true;
}
static_assert(EachToolHasOneEntry());

} // namespace

std::span<const MenuEntry> MainMenuEntries()
{
    return kMainMenu;
}

const MenuEntry& MenuEntryFor(Tool tool)
{
    return *std::find_if(kMainMenu.begin(), kMainMenu.end(), [tool](const MenuEntry& entry) {
        return entry.command == ShowTool && entry.tool == tool;
    });
}

void BuildMenus(QMenuBar* bar, std::span<const MenuEntry> entries,
                const std::function<void(const MenuEntry&)>& run)
{
    // open[level] is the menu that takes the items of that level.
    std::vector<QMenu*> open;
    for (const MenuEntry& entry : entries) {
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
            QObject::connect(action, &QAction::triggered, bar, [run, entry] { run(entry); });
        }
        action->setObjectName(name);
    }
}

} // namespace quill

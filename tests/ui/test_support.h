#pragma once

#include "core/text/text.h"
#include "ui/main_menu.h"
#include "ui/platform/ini_file_settings_store.h"
#include "ui/program.h"

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <QPushButton>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <source_location>
#include <vector>

class QAction;
class QWidget;

namespace quill
{

class SettingsStore;
class ToolWindow;
struct ControlRow;
struct WindowTable;

// Colour dialogs that answer as a test says, recording how they were shown.
class ScriptedColourDialogs final : public ColourDialogFactory
{
public:
    // The next showing, of whichever dialog, is confirmed with the colour or cancelled.
    void confirm(ColourValue colour) { answers_.push_back({true, colour}); }
    void cancel() { answers_.push_back({false, kBlack}); }

    std::unique_ptr<ColourDialog> create(QWidget* owner) override;

    int created = 0;
    QStringList titles;                // title at each showing
    std::vector<ColourValue> selected; // colour selected at each showing

private:
    class Dialog;
    struct Answer {
        bool confirmed;
        ColourValue colour;
    };
    std::deque<Answer> answers_;
};

// Alerts recorded instead of shown: what each out-of-memory message was about.
class RecordedAlerts final : public Alerts
{
public:
    void outOfMemory(QWidget* window, TextView making) override
    {
        windows.push_back(window);
        outOfMemoryMaking << QString::fromUtf16(making.data(),
                                                static_cast<qsizetype>(making.size()));
    }

    std::vector<QWidget*> windows;
    QStringList outOfMemoryMaking;
};

// A main window on a settings store in a fresh temporary folder, with the
// clock pinned to 14:05:09 in en_US.
class MainWindowFixture final
{
public:
    explicit MainWindowFixture(std::chrono::milliseconds patience = SettingsSaver::kPatience);
    ~MainWindowFixture();

    // A new main window on the same store, as the next run of the program.
    MainWindow& start();
    MainWindow& window() const { return program_.window(); }
    // The fixture's program always keeps its settings in INI files.
    IniFileSettingsStore& settings()
    {
        return static_cast<IniFileSettingsStore&>(program_.settings());
    }
    SettingsSaver& saver() { return program_.saver(); }
    ScriptedColourDialogs& colourDialogs() { return dialogs_; }
    RecordedAlerts& alerts() { return alerts_; }
    const Services& services() const { return program_.services(); }
    // Writes the settings file as a user or an older run left it.
    void writeSettingsFile(const QByteArray& content);

    QAction* action(const char* name) const;
    // The action of the menu entry with that command, for the commands that
    // have one entry (Clear and Exit).
    QAction* action(MenuCommand command) const;
    // Chooses the menu item of the tool (by its name) and returns the tool window it
    // opened, shown and active. A missing command or window, or a window that
    // does not become active, fails the calling test at the caller's line.
    ToolWindow* open(const char* menuItem,
                     std::source_location caller = std::source_location::current());
    Text padText() const;

private:
    QTemporaryDir dir_;
    ScriptedColourDialogs dialogs_;
    RecordedAlerts alerts_;
    Program program_;
};

// Every tool window as the program must show it, written out: the menu item
// that opens it, its name and title, its client area in pixels at 96, 144 and
// 192 logical dpi, and the controls Tab visits from the one that has the focus
// when it opens, back to that one.
struct ExpectedToolWindow {
    const char* menuItem;
    const char* name;
    const char* title;
    std::array<QSize, 3> clientAt96x144x192;
    QStringList tabOrder;
};
const std::vector<ExpectedToolWindow>& ExpectedToolWindows();

// The main window's menu as it must be, item by item in order, each as
// "level|caption|name" (level 0 on the menu bar, separators with caption "-").
QStringList ExpectedMenu();

// The row of the table's control of that name, or null.
const ControlRow* FindRow(const WindowTable& table, const char* name);

// Names of the widgets the focus visits when Tab is pressed again and again
// in a shown window, starting with the one that has it now.
QStringList TabOrder(QWidget* window, int presses);

// Presses a button with the mouse.
void Click(QWidget* button);

QString Show(TextView text);

// Saves one value, waiting for another writer as long as the program would:
// true when it was saved.
bool SaveValue(SettingsStore& store, TextView application, TextView section, TextView key,
               TextView value);

} // namespace quill

#pragma once

#include "core/settings/saved_colours.h"
#include "ui/tools.h"

#include <QMainWindow>
#include <QPointer>
#include <vector>

class QMenuBar;
class QTimer;

namespace quill
{

class FindBar;
class PadView;
class TimeText;
class ToolWindow;
struct MenuEntry;

// The start-up window: the pad, the menu that opens the tools, and the title
// clock. Closing it saves the pad's colours that it changed and ends the
// program at once.
class MainWindow final : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(Services services, QWidget* parent = nullptr);
    ~MainWindow() override;

    PadView* pad() const { return pad_; }
    // The open window of the tool that the menu item of that name shows, or null.
    ToolWindow* toolWindow(const char* menuName) const;

    static QString ClockTitle(const QString& timeText);

    // The close's save of the pad's colours, put in line, without the end of
    // the program: for the session manager's request to save.
    void writeSettings();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createPad();
    FindBar& findBar();
    QMenuBar* createMenus();
    void startClock();
    void readSettings();
    void endProgram();

    void run(const MenuEntry& entry);
    void showTool(const MenuEntry& entry);
    void fitPad();
    void tick();

    Services services_;
    SavedColours savedColours_;
    PadView* pad_ = nullptr;
    // Made when first needed; goes before the pad whose text it searches.
    FindBar* findBar_ = nullptr;
    QTimer* timer_ = nullptr;
    // The open tool windows, one place for each menu entry.
    std::vector<QPointer<ToolWindow>> tools_;
};

} // namespace quill

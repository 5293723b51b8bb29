#pragma once

#include "tools.h"

#include <array>
#include <QMainWindow>
#include <QPointer>

class QTimer;

namespace quill
{

class AnsiCodePage;
class ColourDialogFactory;
class PadView;
class SettingsStore;
class TimeText;
class ToolWindow;
struct MenuEntry;

// The platform services the program runs on.
struct Services {
    SettingsStore& settings;
    const TimeText& clock;
    const AnsiCodePage& codePage;
    // The user's decimal separator, for the numbers the calculator shows.
    char16_t decimalSeparator;
    ColourDialogFactory& colourDialogs;
};

// The start-up window: the pad, the menu that opens the tools, and the title
// clock. Closing it saves the pad's colours and ends the program at once.
class MainWindow final : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(Services services, QWidget* parent = nullptr);
    ~MainWindow() override;

    PadView* pad() const { return pad_; }
    // The open window of a tool, or null.
    ToolWindow* toolWindow(Tool tool) const;

    static QString ClockTitle(const QString& timeText);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createPad();
    void createMenus();
    void startClock();
    void readSettings();
    void writeSettings();

    void run(const MenuEntry& entry);
    void showTool(Tool tool);
    void fitPad();
    void tick();

    Services services_;
    PadView* pad_ = nullptr;
    QTimer* timer_ = nullptr;
    std::array<QPointer<ToolWindow>, kToolCount> tools_;
};

} // namespace quill

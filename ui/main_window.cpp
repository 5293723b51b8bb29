#include "ui/main_window.h"

#include "ui/app_icon.h"
#include "ui/find_bar.h"
#include "ui/first_frame.h"
#include "ui/main_menu.h"
#include "ui/menu_bar_keys.h"
#include "ui/pad_view.h"
#include "ui/pad_zoom.h"
#include "ui/platform/time_text.h"
#include "ui/settings_saver.h"
#include "ui/steps.h"
#include "ui/tool.h"
#include "ui/tool_window.h"
#include "ui/twips.h"

#include <algorithm>
#include <optional>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>
#include <string_view>

namespace quill
{

namespace
{

constexpr int kClientWidthTwips = 7095;
constexpr int kClientHeightTwips = 4560;
// The pad takes the window's outer size less these fixed margins.
constexpr int kPadWidthMarginTwips = 120;
constexpr int kPadHeightMarginTwips = 690;
constexpr int kClockIntervalMs = 500;

// A size that the pad can take; none when it would be negative.
std::optional<int> CheckedSize(int size)
{
    return size < 0 ? std::nullopt : std::optional(size);
}

// Where the menu entry of that name stands in the menu; past its end for none.
std::size_t EntryIndex(std::string_view menuName)
{
    const auto entries = MainMenuEntries();
    const auto entry = std::ranges::find_if(
        entries, [menuName](const MenuEntry& e) { return e.name == menuName; });
    return static_cast<std::size_t>(entry - entries.begin());
}

} // namespace

MainWindow::MainWindow(Services services, QWidget* parent)
    : QMainWindow(parent), services_(services),
      savedColours_(settings::kPadSection, {settings::kPadTextColour, settings::kPadTextColour},
                    {settings::kPadBackgroundRead, settings::kPadBackgroundWritten}),
      tools_(MainMenuEntries().size())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillmarsh"));
    setAccessibleName(windowTitle());
    setWindowIcon(AppIcon());
    // The native window and the menus need no font, so they are made while
    // the fonts may still be being read (see StartupPreload). The window
    // takes its size and state before it is shown all the same; the bar
    // joins the window after the pad, as its last child, as it always has.
    create();
    QMenuBar* bar = createMenus();
    createPad();
    setMenuBar(bar);
    startClock();
    // The restored client area lies below the menu bar, which takes the
    // height the window's layout gives it at that width.
    const QSize client = TwipScale::ForScreen(screen()).size(kClientWidthTwips, kClientHeightTwips);
    resize(client.width(), client.height() + menuBar()->heightForWidth(client.width()));

    // Start-up: maximised, then the saved pad colours.
    Step([&] { setWindowState(windowState() | Qt::WindowMaximized); });
    readSettings();
}

MainWindow::~MainWindow()
{
    // Tool windows still open go with the program, without their own close
    // handling.
    for (QPointer<ToolWindow>& tool : tools_)
        delete tool.data();
    delete findBar_;
}

void MainWindow::createPad()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);
    pad_ = new PadView(services_.advances, services_.codePage, client);
    pad_->move(0, 0);
    pad_->setFocus();
    // Find and zoom: the find field stands over the pad, which keeps its
    // size. Hidden until its keys, it is made after the first frame, or by
    // the first of its keys if that comes sooner.
    FindBar::AddKeys(*this, [this]() -> FindBar& { return findBar(); });
    AfterFirstFrame(*this, [this] { findBar(); });
    AddZoomKeys(*this, *pad_);
}

FindBar& MainWindow::findBar()
{
    if (!findBar_)
        findBar_ = new FindBar(*pad_);
    return *findBar_;
}

QMenuBar* MainWindow::createMenus()
{
    auto* bar = new QMenuBar;
    bar->setNativeMenuBar(false);
    BuildMenus(bar, MainMenuEntries(), [this](const MenuEntry& entry) { run(entry); });
    // No caption marks an access key, so F10 takes the keyboard to the menu,
    // as on other desktops, and gives it back when the menu closes.
    auto* toMenu = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(toMenu, &QShortcut::activated, this, [this] { TakeKeyboardToMenuBar(*menuBar()); });
    return bar;
}

void MainWindow::startClock()
{
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(kClockIntervalMs);
    connect(timer_, &QTimer::timeout, this, &MainWindow::tick);
    timer_->start();
}

void MainWindow::readSettings()
{
    Step([&] {
        if (auto colour = savedColours_.Read(services_.settings, 0, pad_->textColour()))
            pad_->padModel().setTextColour(*colour);
    });
    Step([&] {
        if (auto colour = savedColours_.Read(services_.settings, 1, pad_->backgroundColour()))
            pad_->padModel().setBackgroundColour(*colour);
    });
}

void MainWindow::writeSettings()
{
    // Both colours in one save, each only where this window changed it or
    // found it missing or damaged: a copy that changed nothing leaves another
    // copy's change alone.
    Step([&] {
        SettingsChange change = savedColours_.Changes(pad_->textColour(), pad_->backgroundColour());
        services_.saver.save(change, this, [this, change] { savedColours_.Saved(change); });
    });
}

QString MainWindow::ClockTitle(const QString& timeText)
{
    return QStringLiteral("Quillmarsh By: Orvane Aka. Velkorr   Time: ") + timeText;
}

void MainWindow::tick()
{
    setWindowTitle(ClockTitle(services_.clock.Now()));
}

ToolWindow* MainWindow::toolWindow(const char* menuName) const
{
    const std::size_t index = EntryIndex(menuName);
    return index < tools_.size() ? tools_[index].data() : nullptr;
}

void MainWindow::run(const MenuEntry& entry)
{
    switch (entry.command) {
    case MenuCommand::Clear:
        // A tool's work still running would append to the cleared pad.
        for (QPointer<ToolWindow>& tool : tools_)
            if (tool)
                tool->stopWork();
        pad_->padModel().clear();
        break;
    case MenuCommand::Exit:
        close();
        break;
    case MenuCommand::ShowTool:
        showTool(entry);
        break;
    case MenuCommand::Submenu:
    case MenuCommand::Separator:
        break;
    }
}

void MainWindow::showTool(const MenuEntry& entry)
{
    QPointer<ToolWindow>& window = tools_.at(EntryIndex(entry.name));
    if (!window) {
        window = CreateToolWindow(*entry.tool, pad_->padModel(), services_);
        if (!window)
            return;
    }
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    fitPad();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Maximising or restoring can change the frame without resizing the
    // client area.
    if (event->type() == QEvent::WindowStateChange)
        fitPad();
}

void MainWindow::fitPad()
{
    // The native window is made before the pad, and at some scales the
    // platform resizes it at once (the pad is fitted again once it is in).
    if (!pad_)
        return;
    const TwipScale twips = TwipScale::ForScreen(screen());
    const QSize outer = frameGeometry().size();
    Step([&] {
        if (auto width = CheckedSize(outer.width() - twips.pixels(kPadWidthMarginTwips)))
            pad_->resize(*width, pad_->height());
    });
    Step([&] {
        if (auto height = CheckedSize(outer.height() - twips.pixels(kPadHeightMarginTwips)))
            pad_->resize(pad_->width(), *height);
    });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    writeSettings();
    event->accept();
    endProgram();
}

void MainWindow::endProgram()
{
    // A save held up by another running copy gets a last, bounded wait, with
    // every window out of sight first, so that the program looks ended and
    // nothing on screen stops answering. hide() rather than close(): the tool
    // windows go without their own close handling.
    if (services_.saver.pending()) {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->hide();
        services_.saver.finish();
    }
    // exit() rather than quit(): quit() would close the other windows first and
    // run their close handling.
    QCoreApplication::exit(0);
}

} // namespace quill

#include "ui/main_window.h"

#include "core/settings_store.h"
#include "core/steps.h"
#include "ui/app_icon.h"
#include "ui/main_menu.h"
#include "ui/pad_view.h"
#include "ui/platform/time_text.h"
#include "ui/tool_window.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>
#include <stdexcept>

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

// A step that sets a size fails when the size would be negative.
int CheckedSize(int size)
{
    if (size < 0)
        throw std::range_error("negative size");
    return size;
}

} // namespace

MainWindow::MainWindow(Services services, QWidget* parent)
    : QMainWindow(parent), services_(services)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillmarsh"));
    setAccessibleName(windowTitle());
    setWindowIcon(AppIcon());
    createPad();
    createMenus();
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
}

void MainWindow::createPad()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);
    pad_ = new PadView(client);
    pad_->move(0, 0);
    pad_->setFocus();
}

void MainWindow::createMenus()
{
    menuBar()->setNativeMenuBar(false);
    BuildMenus(menuBar(), MainMenuEntries(), [this](const MenuEntry& entry) { run(entry); });
    // No caption marks an access key, so F10 takes the keyboard to the menu,
    // as on other desktops.
    auto* toMenu = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(toMenu, &QShortcut::activated, this, [this] {
        menuBar()->setFocus(Qt::ShortcutFocusReason);
        menuBar()->setActiveAction(menuBar()->actions().constFirst());
    });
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
        if (auto colour =
                ReadColour(services_.settings, settings::kPadSection, settings::kPadTextColour))
            pad_->SetTextColour(*colour);
    });
    Step([&] {
        if (auto colour =
                ReadColour(services_.settings, settings::kPadSection, settings::kPadBackgroundRead))
            pad_->SetBackgroundColour(*colour);
    });
}

void MainWindow::writeSettings()
{
    Step([&] {
        SaveColour(services_.settings, settings::kPadSection, settings::kPadTextColour,
                   pad_->textColour());
    });
    Step([&] {
        SaveColour(services_.settings, settings::kPadSection, settings::kPadBackgroundWritten,
                   pad_->backgroundColour());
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

ToolWindow* MainWindow::toolWindow(Tool tool) const
{
    return tools_[static_cast<std::size_t>(tool)];
}

void MainWindow::run(const MenuEntry& entry)
{
    switch (entry.command) {
    case MenuCommand::Clear:
        pad_->Clear();
        break;
    case MenuCommand::Exit:
        close();
        break;
    case MenuCommand::ShowTool:
        showTool(entry.tool);
        break;
    case MenuCommand::Submenu:
    case MenuCommand::Separator:
        break;
    }
}

void MainWindow::showTool(Tool tool)
{
    QPointer<ToolWindow>& window = tools_[static_cast<std::size_t>(tool)];
    if (!window) {
        window = CreateToolWindow(tool, *pad_, services_);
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
    const TwipScale twips = TwipScale::ForScreen(screen());
    const QSize outer = frameGeometry().size();
    Step([&] {
        pad_->resize(CheckedSize(outer.width() - twips.pixels(kPadWidthMarginTwips)),
                     pad_->height());
    });
    Step([&] {
        pad_->resize(pad_->width(),
                     CheckedSize(outer.height() - twips.pixels(kPadHeightMarginTwips)));
    });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    writeSettings();
    event->accept();
    // exit() rather than quit(): quit() would close the other windows first and
    // run their close handling.
    QCoreApplication::exit(0);
}

} // namespace quill

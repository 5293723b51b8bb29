#include "ui/platform/colour_dialog_windows.h"

#include <atomic>
#include <mutex>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <string>
#include <thread>
#include <windows.h>
// Needs windows.h first.
#include <commdlg.h>

namespace quill
{

namespace
{

// One showing of the system's dialog, shared between the thread that runs
// it and the program's own thread, which may have to end it early.
class Showing final
{
public:
    explicit Showing(std::wstring title) : title_(std::move(title)) {}

    // From the dialog's hook as it starts: the title, and an end at once if
    // one was asked for before it existed.
    void started(HWND dialog)
    {
        const std::lock_guard lock(mutex_);
        dialog_ = dialog;
        SetWindowTextW(dialog, title_.c_str());
        if (cancelled_)
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }

    void ended()
    {
        const std::lock_guard lock(mutex_);
        dialog_ = nullptr;
    }

    // Ends the dialog as its Cancel button would, whether it is open yet or not.
    void cancel()
    {
        const std::lock_guard lock(mutex_);
        cancelled_ = true;
        if (dialog_)
            PostMessageW(dialog_, WM_COMMAND, IDCANCEL, 0);
    }

private:
    std::mutex mutex_;
    const std::wstring title_;
    HWND dialog_ = nullptr;
    bool cancelled_ = false;
};

// The dialog takes no title of its own: its hook sets it as it starts.
UINT_PTR CALLBACK DialogHook(HWND dialog, UINT message, WPARAM, LPARAM parameter)
{
    if (message == WM_INITDIALOG) {
        const auto* choice = reinterpret_cast<const CHOOSECOLORW*>(parameter);
        reinterpret_cast<Showing*>(choice->lCustData)->started(dialog);
        SetPropW(dialog, L"QuillmarshShowing", reinterpret_cast<HANDLE>(choice->lCustData));
    } else if (message == WM_DESTROY) {
        if (auto* showing = static_cast<Showing*>(GetPropW(dialog, L"QuillmarshShowing")))
            showing->ended();
        RemovePropW(dialog, L"QuillmarshShowing");
    }
    // Zero: the dialog's own procedure handles every message as well.
    return 0;
}

COLORREF ToColorRef(ColourValue colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}

ColourValue FromColorRef(COLORREF colour)
{
    return ColourValue::Rgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

class WindowsColourDialog final : public ColourDialog
{
public:
    WindowsColourDialog(QWidget* owner, WindowsColourDialogFactory::CustomColours& custom)
        : owner_(owner), custom_(custom)
    {
    }

    void setTitle(const QString& title) override { title_ = title; }

    bool exec() override
    {
        // 1. The dialog starts on its current colour, with the run's custom
        //    colours, under the title, owned by the asking window, which it
        //    keeps from input while it is open.
        Showing showing(title_.toStdWString());
        CHOOSECOLORW choice{};
        choice.lStructSize = sizeof choice;
        choice.hwndOwner = ownerWindow();
        choice.rgbResult = ToColorRef(colour_);
        choice.lpCustColors = reinterpret_cast<COLORREF*>(custom_.data());
        choice.Flags = CC_RGBINIT | CC_ENABLEHOOK;
        choice.lCustData = reinterpret_cast<LPARAM>(&showing);
        choice.lpfnHook = &DialogHook;
        // 2. It runs its own modal loop in a thread of its own, while this
        //    thread goes on with the program's loop, as the toolkit's dialog
        //    does: the other windows answer, and the program can end. The
        //    loop ends when the dialog closes, the program ends, or the
        //    owner goes, and with it this object.
        const QPointer<QWidget> owner = owner_;
        const bool hadOwner = owner;
        QEventLoop loop;
        if (owner)
            QObject::connect(owner, &QObject::destroyed, &loop, &QEventLoop::quit);
        bool confirmed = false;
        std::atomic<bool> finished = false;
        std::thread runner([&] {
            confirmed = ChooseColorW(&choice) != FALSE;
            finished = true;
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        // 3. A dialog still open when the program ends or the owner goes is
        //    cancelled. As it closes it gives the owner its input back, which
        //    this thread has to answer: it answers such calls alone until the
        //    dialog's thread is done.
        showing.cancel();
        while (!finished) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_SENDMESSAGE);
            MSG message;
            PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
        runner.join();
        if (hadOwner && !owner)
            return false;
        // 4. A confirmed choice becomes the current colour; a cancel leaves it.
        if (confirmed)
            colour_ = FromColorRef(choice.rgbResult);
        return confirmed;
    }

    ColourValue colour() const override { return colour_; }

private:
    HWND ownerWindow() const
    {
        if (!owner_)
            return nullptr;
        return reinterpret_cast<HWND>(owner_->window()->winId());
    }

    QPointer<QWidget> owner_;
    WindowsColourDialogFactory::CustomColours& custom_;
    QString title_;
    ColourValue colour_ = kBlack;
};

} // namespace

WindowsColourDialogFactory::WindowsColourDialogFactory()
{
    customColours_.fill(RGB(255, 255, 255));
}

std::unique_ptr<ColourDialog> WindowsColourDialogFactory::create(QWidget* owner)
{
    return std::make_unique<WindowsColourDialog>(owner, customColours_);
}

} // namespace quill

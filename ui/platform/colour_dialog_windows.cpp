#include "ui/platform/colour_dialog_windows.h"

#include <QPointer>
#include <QWidget>
#include <string>
#include <windows.h>
// Needs windows.h first.
#include <commdlg.h>

namespace quill
{

namespace
{

// The dialog takes no title of its own: its hook sets the one the caller
// passed in lCustData as the dialog starts.
UINT_PTR CALLBACK SetTitleHook(HWND dialog, UINT message, WPARAM, LPARAM parameter)
{
    if (message == WM_INITDIALOG) {
        const auto* choice = reinterpret_cast<const CHOOSECOLORW*>(parameter);
        SetWindowTextW(dialog, reinterpret_cast<const wchar_t*>(choice->lCustData));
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
        //    colours, under the title, owned by the asking window.
        const std::wstring title = title_.toStdWString();
        CHOOSECOLORW choice{};
        choice.lStructSize = sizeof choice;
        choice.hwndOwner = ownerWindow();
        choice.rgbResult = ToColorRef(colour_);
        choice.lpCustColors = reinterpret_cast<COLORREF*>(custom_.data());
        choice.Flags = CC_RGBINIT | CC_ENABLEHOOK;
        choice.lCustData = reinterpret_cast<LPARAM>(title.c_str());
        choice.lpfnHook = &SetTitleHook;
        // 2. It runs its own modal loop; the window that owns this dialog
        //    object may be destroyed meanwhile, and with it this object.
        const QPointer<QWidget> owner = owner_;
        const bool hadOwner = owner;
        const bool confirmed = ChooseColorW(&choice) != FALSE;
        if (hadOwner && !owner)
            return false;
        // 3. A confirmed choice becomes the current colour; a cancel leaves it.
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

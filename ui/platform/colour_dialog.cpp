#include "ui/platform/colour_dialog.h"

#include "ui/system_colours.h"

#include <QColorDialog>
#ifdef Q_OS_WIN
#include "ui/platform/colour_dialog_windows.h"
#endif
#include <QPointer>

namespace quill
{

namespace
{

class QtColourDialog final : public ColourDialog
{
public:
    explicit QtColourDialog(QWidget* owner) : owner_(owner) {}

    void setTitle(const QString& title) override { title_ = title; }

    bool exec() override
    {
        // Made for each showing and parented to the owner, so it is modal to
        // that window alone and goes with it if the window is destroyed.
        QPointer<QColorDialog> dialog = new QColorDialog(ToQColor(colour_), owner_);
        dialog->setObjectName(QStringLiteral("CommonDialog1"));
        dialog->setWindowTitle(title_);
        dialog->setWindowModality(Qt::WindowModal);
        const bool confirmed = dialog->exec() == QDialog::Accepted && dialog;
        if (confirmed)
            colour_ = FromQColor(dialog->selectedColor());
        delete dialog.data();
        return confirmed;
    }

    ColourValue colour() const override { return colour_; }

private:
    QPointer<QWidget> owner_;
    QString title_;
    ColourValue colour_ = kBlack;
};

} // namespace

std::unique_ptr<ColourDialog> QtColourDialogFactory::create(QWidget* owner)
{
    return std::make_unique<QtColourDialog>(owner);
}

std::unique_ptr<ColourDialogFactory> CreateDesktopColourDialogs()
{
#ifdef Q_OS_WIN
    return std::make_unique<WindowsColourDialogFactory>();
#else
    return std::make_unique<QtColourDialogFactory>();
#endif
}

} // namespace quill

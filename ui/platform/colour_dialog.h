#pragma once

#include "core/numbers/colour_value.h"

#include <memory>
#include <QString>

class QWidget;

namespace quill
{

// A colour dialog that keeps its current colour between showings: it starts
// black, a confirmed choice replaces it and a cancel leaves it.
class ColourDialog
{
public:
    virtual ~ColourDialog() = default;
    virtual void setTitle(const QString& title) = 0;
    // Shows the dialog with the current colour selected and waits until the
    // user closes it; true when a colour was confirmed.
    virtual bool exec() = 0;
    virtual ColourValue colour() const = 0;
};

class ColourDialogFactory
{
public:
    virtual ~ColourDialogFactory() = default;
    // A dialog modal to the owner's window only.
    virtual std::unique_ptr<ColourDialog> create(QWidget* owner) = 0;
};

// The desktop's own colour dialog: Windows' Color dialog on Windows, the
// toolkit's elsewhere, where a platform theme may give the desktop's own.
std::unique_ptr<ColourDialogFactory> CreateDesktopColourDialogs();

// The toolkit's own colour dialog.
class QtColourDialogFactory final : public ColourDialogFactory
{
public:
    std::unique_ptr<ColourDialog> create(QWidget* owner) override;
};

} // namespace quill

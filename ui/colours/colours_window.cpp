#include "ui/colours/colours_window.h"

#include "core/pad.h"
#include "core/settings_store.h"
#include "core/steps.h"
#include "ui/platform/colour_dialog.h"
#include "ui/swatch.h"

#include <QCloseEvent>
#include <QPointer>

namespace quill
{

namespace
{

using enum ControlKind;

// The swatches, named once for the table and the handlers.
constexpr const char* kTextColourSwatch = "Picture1";
constexpr const char* kBackgroundColourSwatch = "Picture2";

constexpr ControlRow kControls[] = {
    {Label, "Label1", u"Text ForeColor:", 120, 120, 1335, 255, 0},
    {ColourSwatch, kTextColourSwatch, u"", 1560, 120, 255, 255, 1, "Label1",
     u"Click to choose the pad's text colour"},
    {Label, "Label2", u"Text BackGround:", 120, 480, 1335, 255, 2},
    {ColourSwatch, kBackgroundColourSwatch, u"", 1560, 480, 255, 255, 3, "Label2",
     u"Click to choose the pad's background colour"},
};

constexpr WindowTable kWindow{"Form11", u"Colors", 1950, 870, kControls};

} // namespace

ColoursWindow::ColoursWindow(Pad& pad, SettingsStore& settings, ColourDialogFactory& dialogs)
    : ToolWindow(kWindow), pad_(pad), settings_(settings), dialog_(dialogs.create(this))
{
    swatch(kTextColourSwatch)->setColour(kWhite);
    swatch(kBackgroundColourSwatch)->setColour(kBlack);
    connect(swatch(kTextColourSwatch), &Swatch::clicked, this, &ColoursWindow::pickTextColour);
    connect(swatch(kBackgroundColourSwatch), &Swatch::clicked, this,
            &ColoursWindow::pickBackgroundColour);
    readSettings();
}

ColoursWindow::~ColoursWindow() = default;

Swatch* ColoursWindow::swatch(const char* name) const
{
    return qobject_cast<Swatch*>(control(name));
}

void ColoursWindow::readSettings()
{
    Step([&] {
        if (auto colour = ReadColour(settings_, settings::kSwatchSection, settings::kTextSwatch))
            swatch(kTextColourSwatch)->setColour(*colour);
    });
    Step([&] {
        if (auto colour =
                ReadColour(settings_, settings::kSwatchSection, settings::kBackgroundSwatch))
            swatch(kBackgroundColourSwatch)->setColour(*colour);
    });
}

void ColoursWindow::writeSettings()
{
    Step([&] {
        SaveColour(settings_, settings::kSwatchSection, settings::kTextSwatch,
                   swatch(kTextColourSwatch)->colour());
    });
    Step([&] {
        SaveColour(settings_, settings::kSwatchSection, settings::kBackgroundSwatch,
                   swatch(kBackgroundColourSwatch)->colour());
    });
}

void ColoursWindow::closeEvent(QCloseEvent* event)
{
    writeSettings();
    ToolWindow::closeEvent(event);
}

void ColoursWindow::pickTextColour()
{
    pick(QStringLiteral("Text Color"), &Pad::SetTextColour, kTextColourSwatch);
}

void ColoursWindow::pickBackgroundColour()
{
    pick(QStringLiteral("Text Background Color"), &Pad::SetBackgroundColour,
         kBackgroundColourSwatch);
}

void ColoursWindow::pick(const QString& title, void (Pad::*apply)(ColourValue),
                         const char* swatchName)
{
    QPointer<ColoursWindow> alive(this);
    dialog_->setTitle(title);
    // A cancel changes nothing: neither the pad nor the swatch.
    if (!dialog_->exec() || !alive)
        return;
    (pad_.*apply)(dialog_->colour());
    swatch(swatchName)->setColour(dialog_->colour());
}

} // namespace quill

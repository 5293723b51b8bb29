/*
 * Lets the user choose the pad's two colours, with the swatches holding the current choice.
 * Construction passes the control table to the base class, sets default colours, then lays any
 * saved ones over them; none of these steps sets a colour on the pad. A click goes through pick,
 * which runs the one shared dialog and hands a confirmed colour to pad and swatch. Closing reads
 * the swatches back and gives their changes to the saver.
 */
#include "ui/colours/colours_window.h"

#include "core/text/pad.h"
#include "ui/platform/colour_dialog.h"
#include "ui/settings_saver.h"
#include "ui/steps.h"
#include "ui/swatch.h"
#include "ui/tool.h"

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

ToolWindow* CreateColours(const Tool&, Pad& pad, const Services& services)
{
    return new ColoursWindow(pad, services);
}

} // namespace

extern const Tool kColoursTool{
    {"mnufle", 2, u"Colors", "mnusave"}, kWindow, nullptr, &CreateColours};

ColoursWindow::ColoursWindow(Pad& pad, const Services& services)
    : ToolWindow(kWindow, services.advances), pad_(pad), settings_(services.settings),
      saver_(services.saver),
      savedColours_(settings::kSwatchSection, {settings::kTextSwatch, settings::kTextSwatch},
                    {settings::kBackgroundSwatch, settings::kBackgroundSwatch}),
      dialog_(services.colourDialogs.create(this))
{
    swatch(kTextColourSwatch)->setColour(kWhite);
    swatch(kBackgroundColourSwatch)->setColour(kBlack);
    connect(swatch(kTextColourSwatch), &Swatch::clicked, this, &ColoursWindow::pickTextColour);
    connect(swatch(kBackgroundColourSwatch), &Swatch::clicked, this,
            &ColoursWindow::pickBackgroundColour);
    // Comes after the defaults, because each read is handed the colour its swatch shows at that
    // moment.
    readSettings();
}

ColoursWindow::~ColoursWindow() = default;

// The cast gives null for a control of another type, and callers here use the result unchecked, so
// pass only names of ColourSwatch rows.
Swatch* ColoursWindow::swatch(const char* name) const
{
    return qobject_cast<Swatch*>(control(name));
}

// Index 0 is the text colour and 1 the background, the order of the constructor's entries. An
// empty result leaves the default showing.
void ColoursWindow::readSettings()
{
    Step([&] {
        Swatch* text = swatch(kTextColourSwatch);
        if (auto colour = savedColours_.Read(settings_, 0, text->colour()))
            text->setColour(*colour);
    });
    Step([&] {
        Swatch* background = swatch(kBackgroundColourSwatch);
        if (auto colour = savedColours_.Read(settings_, 1, background->colour()))
            background->setColour(*colour);
    });
}

void ColoursWindow::writeSettings()
{
    // Both swatches in one save, each only where this window changed it or
    // found it missing or damaged. The window is closing: a save that has to
    // wait for another copy goes on without it.
    Step([&] {
        saver_.save(savedColours_.Changes(swatch(kTextColourSwatch)->colour(),
                                          swatch(kBackgroundColourSwatch)->colour()),
                    this, {});
    });
}

void ColoursWindow::closeEvent(QCloseEvent* event)
{
    writeSettings();
    ToolWindow::closeEvent(event);
}

void ColoursWindow::pickTextColour()
{
    pick(QStringLiteral("Text Color"), &Pad::setTextColour, kTextColourSwatch);
}

void ColoursWindow::pickBackgroundColour()
{
    pick(QStringLiteral("Text Background Color"), &Pad::setBackgroundColour,
         kBackgroundColourSwatch);
}

void ColoursWindow::pick(const QString& title, void (Pad::*apply)(ColourValue),
                         const char* swatchName)
{
    // The window, and dialog_ with it, may be destroyed while the dialog runs, so this guard is
    // tested before any member is used again.
    QPointer<ColoursWindow> alive(this);
    dialog_->setTitle(title);
    // A cancel changes nothing: neither the pad nor the swatch.
    if (!dialog_->exec() || !alive)
        return;
    (pad_.*apply)(dialog_->colour());
    // Set last: if the pad's setter throws, the swatch keeps its old colour.
    swatch(swatchName)->setColour(dialog_->colour());
}

} // namespace quill

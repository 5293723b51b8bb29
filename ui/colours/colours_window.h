#pragma once

#include "core/numbers/colour_value.h"
#include "core/settings/saved_colours.h"
#include "ui/tool_window.h"
#include "ui/tools.h"

#include <memory>

namespace quill
{

class ColourDialog;
class Swatch;

// The Colours window: two swatches that pick the pad's text and background
// colours. It restores the swatches from the settings when it opens and, when
// the user closes it, saves the swatches that it changed.
class ColoursWindow final : public ToolWindow
{
    Q_OBJECT

public:
    ColoursWindow(Pad& pad, const Services& services);
    ~ColoursWindow() override;

    Swatch* swatch(const char* name) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void readSettings();
    void writeSettings();
    void pickTextColour();
    void pickBackgroundColour();
    // Shows the dialog and, when a colour is confirmed, gives it to the pad
    // first and the swatch second.
    void pick(const QString& title, void (Pad::*apply)(ColourValue), const char* swatchName);

    Pad& pad_;
    SettingsStore& settings_;
    SettingsSaver& saver_;
    SavedColours savedColours_;
    std::unique_ptr<ColourDialog> dialog_; // CommonDialog1
};

} // namespace quill

#pragma once

#include "core/colour_value.h"
#include "ui/tool_window.h"

#include <memory>

namespace quill
{

class ColourDialog;
class ColourDialogFactory;
class Pad;
class SettingsStore;
class Swatch;

// The Colours window: two swatches that pick the pad's text and background
// colours. It restores the swatches from the settings when it opens and saves
// them when the user closes it.
class ColoursWindow final : public ToolWindow
{
    Q_OBJECT

public:
    ColoursWindow(Pad& pad, SettingsStore& settings, ColourDialogFactory& dialogs);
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
    std::unique_ptr<ColourDialog> dialog_; // CommonDialog1
};

} // namespace quill

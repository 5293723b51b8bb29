#pragma once

#include "ui/platform/colour_dialog.h"

#include <array>
#include <cstdint>

namespace quill
{

// Windows' own Color dialog (ChooseColorW), owned by the window that asks for
// it, so it is modal to that window alone. Each dialog keeps its current
// colour as the toolkit's does; all of them share the 16 custom colours, which
// last for the run as the system's common dialog keeps them for a program.
class WindowsColourDialogFactory final : public ColourDialogFactory
{
public:
    // A COLORREF each (0x00BBGGRR), white until the user defines one.
    using CustomColours = std::array<std::uint32_t, 16>;

    WindowsColourDialogFactory();
    std::unique_ptr<ColourDialog> create(QWidget* owner) override;

    const CustomColours& customColours() const { return customColours_; }

private:
    CustomColours customColours_;
};

} // namespace quill

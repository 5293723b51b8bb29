#include "core/numbers/colour_value.h"
#include "ui/platform/ini_file_settings_store.h"
#include "ui/platform/locale_code_page.h"
#include "ui/platform/platform_services.h"

#include <array>
#include <QApplication>
#include <QPalette>

namespace quill
{

namespace
{

struct PaletteColour {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The 25 classic system colour indices, each mapped to the palette colour
// that plays its part on this desktop.
constexpr std::array<PaletteColour, ColourValue::kSystemColourCount> kSystemColours = {{
    {QPalette::Active, QPalette::Button},            // 0 scroll bar
    {QPalette::Active, QPalette::Dark},              // 1 desktop
    {QPalette::Active, QPalette::Highlight},         // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},       // 3 inactive caption
    {QPalette::Active, QPalette::Window},            // 4 menu
    {QPalette::Active, QPalette::Base},              // 5 window background
    {QPalette::Active, QPalette::Shadow},            // 6 window frame
    {QPalette::Active, QPalette::WindowText},        // 7 menu text
    {QPalette::Active, QPalette::Text},              // 8 window text
    {QPalette::Active, QPalette::HighlightedText},   // 9 caption text
    {QPalette::Active, QPalette::Window},            // 10 active border
    {QPalette::Inactive, QPalette::Window},          // 11 inactive border
    {QPalette::Active, QPalette::Mid},               // 12 application workspace
    {QPalette::Active, QPalette::Highlight},         // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},   // 14 highlighted text
    {QPalette::Active, QPalette::Button},            // 15 button face
    {QPalette::Active, QPalette::Dark},              // 16 button shadow
    {QPalette::Disabled, QPalette::Text},            // 17 grey text
    {QPalette::Active, QPalette::ButtonText},        // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
    {QPalette::Active, QPalette::Light},             // 20 button highlight
    {QPalette::Active, QPalette::Shadow},            // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},          // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},       // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},       // 24 tooltip background
}};

} // namespace

std::unique_ptr<SettingsStore> CreateUserSettingsStore()
{
    return std::make_unique<IniFileSettingsStore>(IniFileSettingsStore::DefaultDirectory());
}

std::unique_ptr<TimeText> CreateUserTimeText(const QLocale& locale)
{
    return std::make_unique<LocaleTimeText>(locale);
}

int SystemAnsiCodePage(const QLocale& locale)
{
    return AnsiCodePageOf(locale);
}

QColor SystemColour(int index)
{
    const PaletteColour& colour = kSystemColours.at(static_cast<std::size_t>(index));
    return QApplication::palette().color(colour.group, colour.role);
}

} // namespace quill

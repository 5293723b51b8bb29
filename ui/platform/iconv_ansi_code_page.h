#pragma once

#include "ansi_code_page.h"

#include <array>
#include <memory>
#include <QLocale>
#include <string>

namespace quill
{

// The Windows code page a locale's programs use for ANSI text: 1252 unless
// the language is written in another one ("CP1251" for Russian, "CP932" for
// Japanese, ...).
std::string AnsiCodePageName(const QLocale& locale);

// An ANSI code page converted by the C library's iconv. The converters are
// opened at the first use and each character's code is worked out once.
class IconvAnsiCodePage final : public AnsiCodePage
{
public:
    explicit IconvAnsiCodePage(std::string codePageName);
    ~IconvAnsiCodePage() override;

    std::int16_t Code(char16_t character) const override;
    Text Decode(std::string_view bytes) const override;

private:
    struct Converters;
    Converters& converters() const;
    std::int16_t convert(char16_t character) const;

    std::string name_;
    mutable std::unique_ptr<Converters> converters_;
    // Codes already worked out; kUnknown where not yet.
    static constexpr std::int16_t kUnknown = INT16_MIN;
    mutable std::unique_ptr<std::array<std::int16_t, 0x10000>> codes_;
};

} // namespace quill

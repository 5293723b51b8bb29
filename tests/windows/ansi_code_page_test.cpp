// The built-in table of the system's ANSI code page against the system's own
// conversions, for every UTF-16 unit and every byte. scripts/windows runs it
// under several system code pages.
#include "core/codepages/code_page_table.h"
#include "ui/platform/platform_services.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <QLocale>
#include <windows.h>

namespace
{

// The code Visual Basic's Asc gives a unit: its bytes in the active code page,
// with the system's best-fit mapping, as a signed 16-bit number.
std::int16_t SystemCode(char16_t unit)
{
    const wchar_t wide = static_cast<wchar_t>(unit);
    char bytes[4] = {};
    const int length =
        WideCharToMultiByte(CP_ACP, 0, &wide, 1, bytes, sizeof bytes, nullptr, nullptr);
    if (length == 1)
        return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[0]));
    if (length == 2)
        return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[0]) * 256 +
                                         static_cast<unsigned char>(bytes[1]));
    return -1; // no conversion at all: never what the table gives
}

} // namespace

TEST(AnsiCodePage, IsTheSystemsActiveCodePage)
{
    // scripts/windows names the code page it has set up the system with.
    if (const char* expected = std::getenv("QUILL_EXPECTED_ACP")) {
        ASSERT_EQ(static_cast<int>(GetACP()), std::atoi(expected));
    }
    EXPECT_EQ(quill::SystemAnsiCodePage(QLocale(QLocale::English, QLocale::UnitedStates)),
              static_cast<int>(GetACP()));
}

TEST(AnsiCodePage, EveryUnitHasTheSystemsCode)
{
    const quill::CodePageTable table(quill::SystemAnsiCodePage(QLocale::system()));
    int mismatches = 0;
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
        const std::int16_t expected = SystemCode(static_cast<char16_t>(unit));
        const std::int16_t actual = table.Code(static_cast<char16_t>(unit));
        if (expected != actual && ++mismatches <= 20)
            ADD_FAILURE() << "code page " << table.number() << ", unit U+" << std::hex << unit
                          << ": the system gives " << std::dec << expected << ", the table "
                          << actual;
    }
    EXPECT_EQ(mismatches, 0) << "units whose code differs in code page " << table.number();
}

TEST(AnsiCodePage, EveryByteDecodesAsTheSystemDecodesIt)
{
    const quill::CodePageTable table(quill::SystemAnsiCodePage(QLocale::system()));
    for (unsigned code = 1; code < 256; ++code) {
        const char single = static_cast<char>(code);
        if (IsDBCSLeadByte(static_cast<BYTE>(code))) {
            // A lead byte with a trail byte after it: check the pair with
            // the first trail byte of each 16.
            for (unsigned trail = 0x40; trail < 0x100; trail += 16) {
                const char pair[2] = {single, static_cast<char>(trail)};
                wchar_t wide[4] = {};
                const int length = MultiByteToWideChar(CP_ACP, 0, pair, 2, wide, 4);
                const quill::Text expected(wide, wide + length);
                EXPECT_EQ(table.Decode(std::string_view(pair, 2)), expected)
                    << "bytes " << code << " " << trail;
            }
            continue;
        }
        wchar_t wide[4] = {};
        const int length = MultiByteToWideChar(CP_ACP, 0, &single, 1, wide, 4);
        const quill::Text expected(wide, wide + length);
        EXPECT_EQ(table.Decode(std::string_view(&single, 1)), expected) << "byte " << code;
    }
}

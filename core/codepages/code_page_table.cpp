/*
 * Turns textual code page tables, embedded as string literals, into arrays that are indexed
 * directly. The constructor finds a table by number and reads it line by line, filling the
 * byte-to-character arrays that Decode uses and, from the same mappings reversed, the
 * character-to-code array behind Code. A line's prefix tells its meaning: "lead", "default", "m"
 * for code to character, "e" for character to code. Lines of other kinds are passed over.
 */
#include "core/codepages/code_page_table.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quill
{

namespace
{

// Each table is the text tools/codepages/generate_code_pages.py writes; its
// format is described there and in codepages/README.md. The largest are past
// the 65,536 characters the standard asks every compiler to take in one
// string literal; the compilers this builds with take them whole.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverlength-strings"
constexpr std::string_view kCp874 =
#include "core/codepages/cp874.inc"
    ;
constexpr std::string_view kCp932 =
#include "core/codepages/cp932.inc"
    ;
constexpr std::string_view kCp936 =
#include "core/codepages/cp936.inc"
    ;
constexpr std::string_view kCp949 =
#include "core/codepages/cp949.inc"
    ;
constexpr std::string_view kCp950 =
#include "core/codepages/cp950.inc"
    ;
constexpr std::string_view kCp1250 =
#include "core/codepages/cp1250.inc"
    ;
constexpr std::string_view kCp1251 =
#include "core/codepages/cp1251.inc"
    ;
constexpr std::string_view kCp1252 =
#include "core/codepages/cp1252.inc"
    ;
constexpr std::string_view kCp1253 =
#include "core/codepages/cp1253.inc"
    ;
constexpr std::string_view kCp1254 =
#include "core/codepages/cp1254.inc"
    ;
constexpr std::string_view kCp1255 =
#include "core/codepages/cp1255.inc"
    ;
constexpr std::string_view kCp1256 =
#include "core/codepages/cp1256.inc"
    ;
constexpr std::string_view kCp1257 =
#include "core/codepages/cp1257.inc"
    ;
constexpr std::string_view kCp1258 =
#include "core/codepages/cp1258.inc"
    ;
#pragma GCC diagnostic pop

struct Page {
    int number;
    std::string_view table;
};

constexpr std::array kPages = {
    Page{874, kCp874},   Page{932, kCp932},   Page{936, kCp936},   Page{949, kCp949},
    Page{950, kCp950},   Page{1250, kCp1250}, Page{1251, kCp1251}, Page{1252, kCp1252},
    Page{1253, kCp1253}, Page{1254, kCp1254}, Page{1255, kCp1255}, Page{1256, kCp1256},
    Page{1257, kCp1257}, Page{1258, kCp1258},
};

// Built at compile time from kPages, so the two cannot drift apart, and of static lifetime, so the
// span that KnownCodePages returns stays valid.
constexpr std::array kNumbers = [] {
    std::array<int, kPages.size()> numbers{};
    for (std::size_t i = 0; i < kPages.size(); ++i)
        numbers[i] = kPages[i].number;
    return numbers;
}();

constexpr std::int16_t kQuestionMark = 63;

unsigned Number(std::string_view digits, int base)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value, base);
    // from_chars stops without an error at the first character it cannot read, so "4G" would pass
    // as 4 but for the check of end. Empty digits and numbers too large for unsigned fail through
    // error.
    if (error != std::errc() || end != digits.end())
        throw std::logic_error("malformed code page table");
    return value;
}

unsigned Hex(std::string_view digits)
{
    return Number(digits, 16);
}

// Calls take(key, value) for each value a line lists: "<key> <token>...",
// a token "XXXX" or "XXXX+n", the latter standing for n + 1 values counting up.
template <typename Take> void ReadRun(std::string_view line, Take take)
{
    // The key runs on across the tokens: "41 0041+2 0061" gives 41 to 43 the values 0041 to 0043,
    // and 44 the value 0061.
    std::size_t space = line.find(' ');
    unsigned key = Hex(line.substr(0, space));
    while (space != std::string_view::npos) {
        const std::size_t start = space + 1;
        space = line.find(' ', start);
        // On the last token space is npos, and substr cuts the oversized length to what is left.
        const std::string_view token = line.substr(start, space - start);
        const std::size_t plus = token.find('+');
        const unsigned value = Hex(token.substr(0, plus));
        // The count is decimal, unlike the key and the value: "+10" adds ten more values.
        const unsigned more =
            plus == std::string_view::npos ? 0 : Number(token.substr(plus + 1), 10);
        for (unsigned step = 0; step <= more; ++step)
            take(key++, value + step);
    }
}

} // namespace

std::span<const int> KnownCodePages()
{
    return kNumbers;
}

CodePageTable::CodePageTable(int number)
    : number_(number), codes_(std::make_unique<std::array<std::int16_t, 0x10000>>())
{
    const auto page = std::find_if(kPages.begin(), kPages.end(),
                                   [number](const Page& p) { return p.number == number; });
    if (page == kPages.end())
        throw std::out_of_range("no table for code page " + std::to_string(number));

    const std::string_view table = page->table;
    char16_t defaultCharacter = u'?';
    // Where a character has several codes, the lowest one is its own, unless
    // an "e" line says otherwise.
    std::vector<std::int32_t> lowest(0x10000, -1);
    std::vector<std::pair<unsigned, unsigned>> exceptions;
    std::size_t from = 0;
    while (from < table.size()) {
        std::size_t end = table.find('\n', from);
        if (end == std::string_view::npos)
            end = table.size();
        const std::string_view line = table.substr(from, end - from);
        from = end + 1;
        if (line.starts_with("lead ")) {
            for (std::size_t at = 5; at + 2 <= line.size(); at += 3)
                lead_[Hex(line.substr(at, 2))] = true;
            // Needed before any m line with a code of 0x100 or more, which writes through this
            // pointer.
            doubles_ = std::make_unique<std::array<char16_t, 0x10000>>();
        } else if (line.starts_with("default ")) {
            defaultCharacter = static_cast<char16_t>(Hex(line.substr(8)));
            // These fills overwrite whole arrays, so the default line has to precede the m lines,
            // and to follow the lead line if the double-byte array is to be filled too.
            singles_.fill(defaultCharacter);
            if (doubles_)
                doubles_->fill(defaultCharacter);
        } else if (line.starts_with("m ")) {
            ReadRun(line.substr(2), [&](unsigned code, unsigned unit) {
                if (code < 0x100)
                    singles_[code] = static_cast<char16_t>(unit);
                else
                    (*doubles_)[code] = static_cast<char16_t>(unit);
                // The first code seen is kept, which is the lowest only while the m lines list
                // codes in ascending order.
                if (lowest[unit] < 0)
                    lowest[unit] = static_cast<std::int32_t>(code);
            });
        } else if (line.starts_with("e ")) {
            // These lines run the other way, from unit to code, and are put aside so that they win
            // over the lowest codes wherever they stand in the table.
            ReadRun(line.substr(2),
                    [&](unsigned unit, unsigned code) { exceptions.emplace_back(unit, code); });
        }
    }
    // Codes above 0x7FFF wrap to negative numbers: 0x8140, 33088, is stored as -32448.
    for (std::size_t unit = 0; unit < lowest.size(); ++unit)
        (*codes_)[unit] =
            lowest[unit] < 0 ? kQuestionMark : static_cast<std::int16_t>(lowest[unit]);
    for (const auto& [unit, code] : exceptions)
        (*codes_)[unit] = static_cast<std::int16_t>(code);
}

Text CodePageTable::Decode(std::string_view bytes) const
{
    Text text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        // A lead byte that ends the input has no trail and is looked up as a single byte.
        // Otherwise the trail is consumed even when the pair is undefined.
        if (lead_[byte] && at + 1 < bytes.size()) {
            const auto trail = static_cast<unsigned char>(bytes[++at]);
            text += (*doubles_)[byte * 256u + trail];
        } else {
            text += singles_[byte];
        }
    }
    return text;
}

} // namespace quill

// The settings file: whole files, names and values through a save and a
// reload, with a plain line-by-line reading of the bytes to compare with.
//
// Input: section, key and value as UTF-16 text, each ended by U+FFFF, then
// the file's bytes. An input without three U+FFFF is a file alone, saved
// under the program's own S1/TxtBC.
#include "core/settings/ini_document.h"
#include "fuzz_input.h"

#include <algorithm>

using namespace quill;
using namespace quill::fuzz;

namespace
{

std::optional<std::string> Ascii(TextView text)
{
    std::string ascii;
    for (char16_t c : text) {
        if (c >= 0x80)
            return std::nullopt;
        ascii += static_cast<char>(c);
    }
    return ascii;
}

char Fold(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Fold(x) == Fold(y); });
}

// Names as the file compares them: ASCII letters without regard to case.
bool SameText(TextView a, TextView b)
{
    auto fold = [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](char16_t x, char16_t y) { return fold(x) == fold(y); });
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The value's bytes of the first entry of the key in a section of that name,
// every line looked at in turn; nothing when there is none.
std::optional<std::string> ReadLineByLine(std::string_view bytes, std::string_view section,
                                          std::string_view key)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    bool inSection = false;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\r'), bytes.find('\n'));
        const std::string_view line = Trim(bytes.substr(0, end));
        std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end != std::string_view::npos && bytes[end] == '\r' && next < bytes.size() &&
            bytes[next] == '\n')
            ++next;
        bytes.remove_prefix(next);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            inSection = SameName(Trim(line.substr(1, line.size() - 2)), section);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (inSection && equals != std::string_view::npos && line.front() != ';' &&
            line.front() != '#' && SameName(Trim(line.substr(0, equals)), key))
            return std::string(Trim(line.substr(equals + 1)));
    }
    return std::nullopt;
}

Text Widened(std::string_view ascii)
{
    return Text(ascii.begin(), ascii.end());
}

bool IsAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

// The document's value agrees with the line-by-line reading, where the names
// and the value are ASCII and so need no decoding to compare.
void CheckAgainstLines(const IniDocument& document, TextView section, TextView key)
{
    const std::optional<std::string> s = Ascii(section);
    const std::optional<std::string> k = Ascii(key);
    if (!s || !k)
        return;
    const std::optional<std::string> expected = ReadLineByLine(document.Bytes(), *s, *k);
    if (!expected)
        Check(document.Value(section, key).empty(), "a missing value reads empty");
    else if (IsAscii(*expected))
        Check(document.Value(section, key) == Widened(*expected), "value read line by line");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Text names[3] = {u"S1", u"TxtBC", u"-2147483643"};
    std::size_t fileStart = 0;
    const Text units = ToText(data, size);
    for (std::size_t at = 0, field = 0; at < units.size() && field < 3; ++at) {
        if (units[at] == kFieldSeparator && ++field == 3) {
            const std::vector<Text> fields = Fields(units.substr(0, at), 3);
            std::copy(fields.begin(), fields.end(), names);
            fileStart = 2 * (at + 1);
        }
    }
    const auto& [section, key, value] = names;
    const std::string before(reinterpret_cast<const char*>(data) + fileStart, size - fileStart);

    std::optional<IniDocument> document = IniDocument::Parse(before);
    if (!document)
        return 0;
    const std::pair<TextView, TextView> others[] = {
        {u"S1", u"TxtC"}, {u"S1", u"TxtBc"}, {u"S2", u"Pic1"}, {u"S2", u"Pic2"}, {section, u"x"}};
    for (const auto& [s, k] : others)
        CheckAgainstLines(*document, s, k);
    CheckAgainstLines(*document, section, key);

    std::vector<Text> othersBefore;
    for (const auto& [s, k] : others)
        othersBefore.push_back(document->Value(s, k));

    if (!document->SetValue(section, key, value)) {
        Check(document->Bytes() == before, "a refused save changes nothing");
        return 0;
    }
    Check(value.find_first_of(u"\r\n") == Text::npos, "a value with a line break is refused");

    // Saved, and read back from the new bytes.
    const std::string& after = document->Bytes();
    Check(document->Value(section, key) == value, "saved value reads back");
    const std::optional<IniDocument> reloaded = IniDocument::Parse(after);
    Check(reloaded.has_value(), "a saved file can be read again");
    Check(reloaded->Value(section, key) == value, "saved value survives the file");
    CheckAgainstLines(*reloaded, section, key);

    // The bytes before and after the change are the old ones, and the old
    // bytes between them lie within one line.
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::string_view replaced =
        std::string_view(before).substr(prefix, before.size() - prefix - suffix);
    Check(replaced.find_first_of("\r\n") == std::string_view::npos, "other lines keep their bytes");
    Check(!before.starts_with("\xEF\xBB\xBF") || after.starts_with("\xEF\xBB\xBF"),
          "the byte order mark stays");

    // Other keys keep their values.
    for (std::size_t i = 0; i < std::size(others); ++i) {
        const auto& [s, k] = others[i];
        if (!SameText(s, section) || !SameText(k, key))
            Check(reloaded->Value(s, k) == othersBefore[i], "other keys keep their values");
        CheckAgainstLines(*reloaded, s, k);
    }
    return 0;
}

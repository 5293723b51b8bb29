#include "core/settings/ini_document.h"

#include <algorithm>
#include <cstring>

namespace quill
{

namespace
{

constexpr std::size_t npos = std::string::npos;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsBreak(char c)
{
    return c == '\r' || c == '\n';
}

char FoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII letters compared without regard to case, other bytes exactly.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}

// Nothing for text with a lone surrogate, which UTF-8 cannot hold.
std::optional<std::string> EncodeUtf8(TextView text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c >= 0xDC00 || i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return std::nullopt;
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (c >> 18));
            bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

// UTF-8 as text; each byte that does not belong to a well-formed sequence
// gives U+FFFD.
Text DecodeUtf8(std::string_view bytes)
{
    Text text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = lead < 0x80   ? 1
                             : lead < 0xC2 ? 0
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF5 ? 4
                                           : 0;
        char32_t c = length == 1   ? lead
                     : length == 2 ? lead & 0x1F
                     : length == 3 ? lead & 0x0F
                                   : lead & 0x07;
        bool ok = length != 0 && i + length <= bytes.size();
        for (std::size_t k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        ok = ok && !(length == 3 && c < 0x800) && !(length == 4 && c < 0x10000) &&
             !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
        if (!ok) {
            text += u'\uFFFD';
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            text += static_cast<char16_t>(c);
        }
        i += length;
    }
    return text;
}

// The position of the first c at or after from, or the size.
std::size_t FindByte(std::string_view bytes, char c, std::size_t from)
{
    const void* found = std::memchr(bytes.data() + from, c, bytes.size() - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data())
                 : bytes.size();
}

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

std::string_view Trimmed(std::string_view bytes, Span& span)
{
    while (span.begin < span.end && IsBlank(bytes[span.begin]))
        ++span.begin;
    while (span.end > span.begin && IsBlank(bytes[span.end - 1]))
        --span.end;
    return bytes.substr(span.begin, span.end - span.begin);
}

// One line that may be a header or an entry, split into its parts.
struct Line {
    enum class Kind { Other, Header, Entry } kind = Kind::Other;
    Span whole; // without its line end
    Span name;  // section or key name
    Span value; // entry value
};

Line Classify(std::string_view bytes, Span whole)
{
    Line line;
    line.whole = whole;
    Span trimmed = whole;
    const std::string_view text = Trimmed(bytes, trimmed);
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        line.kind = Line::Kind::Header;
        line.name = {trimmed.begin + 1, trimmed.end - 1};
        Trimmed(bytes, line.name);
        return line;
    }
    const std::size_t equals = text.find('=');
    if (equals == npos || text.front() == ';' || text.front() == '#')
        return line;
    line.kind = Line::Kind::Entry;
    line.name = {trimmed.begin, trimmed.begin + equals};
    Trimmed(bytes, line.name);
    line.value = {trimmed.begin + equals + 1, trimmed.end};
    Trimmed(bytes, line.value);
    if (line.value.begin == line.value.end)
        line.value = {trimmed.begin + equals + 1, trimmed.begin + equals + 1};
    return line;
}

// The lines that hold '[' (and '='), in order. All other lines are blank lines,
// comments or text that the file does not read; they are skipped with memchr,
// and each byte is looked at a bounded number of times.
class LineFinder
{
public:
    LineFinder(std::string_view bytes, std::size_t from) : bytes_(bytes), pos_(from) {}

    // The next line that holds '[', or either '[' or '=' when entries are
    // wanted too.
    bool Next(Span& line, bool entries)
    {
        const std::size_t at =
            entries ? std::min(Find('[', bracket_), Find('=', equals_)) : Find('[', bracket_);
        if (at == bytes_.size())
            return false;
        std::size_t begin = at;
        while (begin > pos_ && !IsBreak(bytes_[begin - 1]))
            --begin;
        pos_ = at;
        const std::size_t end = std::min(Find('\n', lf_), Find('\r', cr_));
        line = {begin, end};
        pos_ = end;
        return true;
    }

private:
    // The first position of c at or after pos_, or the size; remembered until
    // pos_ passes it.
    std::size_t Find(char c, std::size_t& cached) const
    {
        if (cached == npos || cached < pos_)
            cached = FindByte(bytes_, c, pos_);
        return cached;
    }

    std::string_view bytes_;
    std::size_t pos_;
    mutable std::size_t bracket_ = npos, equals_ = npos, lf_ = npos, cr_ = npos;
};

// Where a key lives: its entry, or else the end of the first section of that
// name (the start of the next header, or the end of the file).
struct Location {
    bool found = false;
    Line entry;
    std::size_t sectionEnd = npos; // npos: there is no such section
};

Location Locate(std::string_view bytes, std::size_t start, std::string_view section,
                std::string_view key)
{
    Location location;
    LineFinder finder(bytes, start);
    bool inSection = false;
    bool inFirstSection = false;
    Span whole;
    // Outside the section only headers matter: lines without '[' are not
    // even looked at, and the rest are read no further than that.
    while (finder.Next(whole, inSection)) {
        Span trimmed = whole;
        const std::string_view text = Trimmed(bytes, trimmed);
        if (!inSection && !(text.size() >= 2 && text.front() == '[' && text.back() == ']'))
            continue;
        const Line line = Classify(bytes, whole);
        if (line.kind == Line::Kind::Header) {
            if (inFirstSection)
                location.sectionEnd = line.whole.begin;
            inFirstSection = false;
            inSection = EqualNoCase(bytes.substr(line.name.begin, line.name.end - line.name.begin),
                                    section);
            if (inSection && location.sectionEnd == npos)
                inFirstSection = true;
        } else if (line.kind == Line::Kind::Entry && inSection &&
                   EqualNoCase(bytes.substr(line.name.begin, line.name.end - line.name.begin),
                               key)) {
            location.found = true;
            location.entry = line;
            return location;
        }
    }
    if (inFirstSection)
        location.sectionEnd = bytes.size();
    return location;
}

// The position after the line end at pos (CR LF, LF or CR), or pos when none
// is there.
std::size_t AfterLineEnd(std::string_view bytes, std::size_t pos)
{
    if (pos < bytes.size() && bytes[pos] == '\r') {
        ++pos;
        if (pos < bytes.size() && bytes[pos] == '\n')
            ++pos;
    } else if (pos < bytes.size() && bytes[pos] == '\n') {
        ++pos;
    }
    return pos;
}

bool HoldsOnOneLine(TextView text)
{
    return text.find_first_of(u"\r\n") == TextView::npos;
}

bool IsTrimmed(TextView text)
{
    return TrimBlanks(text).size() == text.size();
}

} // namespace

IniDocument::IniDocument(std::string bytes) : bytes_(std::move(bytes))
{
    if (bytes_.starts_with("\xEF\xBB\xBF"))
        start_ = 3;
    // Two memchr scans: find_first_of looks at each byte against each of its
    // characters, many times slower on a long first line.
    const std::size_t lineBreak =
        std::min(FindByte(bytes_, '\n', start_), FindByte(bytes_, '\r', start_));
    if (lineBreak == bytes_.size() || bytes_[lineBreak] == '\n')
        lineEnd_ = "\n";
    else if (lineBreak + 1 < bytes_.size() && bytes_[lineBreak + 1] == '\n')
        lineEnd_ = "\r\n";
    else
        lineEnd_ = "\r";
}

std::optional<IniDocument> IniDocument::Parse(std::string bytes)
{
    // A byte order mark of UTF-16 or UTF-32 (FF FE, FE FF, 00 00 FE FF), or
    // a zero byte first or second, as UTF-16 without a mark has for the '['
    // or ';' that a settings file starts with.
    const bool wide = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
                      (!bytes.empty() && bytes[0] == '\0') ||
                      (bytes.size() >= 2 && bytes[1] == '\0');
    if (wide)
        return std::nullopt;
    return IniDocument(std::move(bytes));
}

Text IniDocument::Value(TextView section, TextView key) const
{
    const std::optional<std::string> sectionBytes = EncodeUtf8(section);
    const std::optional<std::string> keyBytes = EncodeUtf8(key);
    if (!sectionBytes || !keyBytes)
        return {};
    const Location location = Locate(bytes_, start_, *sectionBytes, *keyBytes);
    if (!location.found)
        return {};
    const Span value = location.entry.value;
    return DecodeUtf8(std::string_view(bytes_).substr(value.begin, value.end - value.begin));
}

bool IniDocument::SetValue(TextView section, TextView key, TextView value)
{
    // A section name may not start with U+0000: as the first header of a new
    // file, it would make the file look like UTF-16.
    const bool sectionOk = !section.empty() && section.front() != u'\0' &&
                           section.find(u']') == TextView::npos && HoldsOnOneLine(section) &&
                           IsTrimmed(section);
    const bool keyOk = !key.empty() && key.find(u'=') == TextView::npos && HoldsOnOneLine(key) &&
                       IsTrimmed(key) && key.front() != u'[' && key.front() != u';' &&
                       key.front() != u'#';
    const std::optional<std::string> sectionBytes = EncodeUtf8(section);
    const std::optional<std::string> keyBytes = EncodeUtf8(key);
    const std::optional<std::string> valueBytes = EncodeUtf8(value);
    if (!sectionOk || !keyOk || !HoldsOnOneLine(value) || !IsTrimmed(value) || !sectionBytes ||
        !keyBytes || !valueBytes)
        return false;

    const Location location = Locate(bytes_, start_, *sectionBytes, *keyBytes);
    if (location.found) {
        // The value first: it lies after the name, whose change would move it.
        const Span name = location.entry.name;
        const Span old = location.entry.value;
        bytes_.replace(old.begin, old.end - old.begin, *valueBytes);
        bytes_.replace(name.begin, name.end - name.begin, *keyBytes);
        return true;
    }

    const std::string entry = *keyBytes + '=' + *valueBytes;
    if (location.sectionEnd != npos) {
        // After the section's last line that is not blank; blank lines before
        // the next header stay between the sections.
        std::size_t last = location.sectionEnd;
        while (last > start_ && (IsBlank(bytes_[last - 1]) || IsBreak(bytes_[last - 1])))
            --last;
        while (last < location.sectionEnd && IsBlank(bytes_[last]))
            ++last;
        const std::size_t at = AfterLineEnd(bytes_, last);
        const bool atLineStart = at != last || at == start_;
        bytes_.insert(at, (atLineStart ? std::string() : std::string(lineEnd_)) + entry +
                              std::string(lineEnd_));
        return true;
    }

    std::string added;
    if (bytes_.size() > start_) {
        // The line ends after the file's last line, and whether that line is blank.
        std::size_t end = bytes_.size();
        while (end > start_ && IsBreak(bytes_[end - 1]))
            --end;
        std::size_t breaks = 0;
        for (std::size_t at = end; at < bytes_.size(); at = AfterLineEnd(bytes_, at))
            ++breaks;
        bool lastLineBlank = true;
        for (std::size_t at = end; at > start_ && !IsBreak(bytes_[at - 1]); --at)
            lastLineBlank = lastLineBlank && IsBlank(bytes_[at - 1]);
        if (breaks == 0)
            added += lineEnd_;
        // A blank line before the new section, unless the file ends with one.
        if (breaks < 2 && !lastLineBlank)
            added += lineEnd_;
    }
    added += '[' + *sectionBytes + ']' + std::string(lineEnd_) + entry + std::string(lineEnd_);
    bytes_ += added;
    return true;
}

} // namespace quill

/*
 * Holds settings text as a list of lines, so that comments and unknown lines survive a round trip.
 * Parse sorts each line into header, entry or other; Value and SetValue scan the list in order,
 * and Serialize writes it back. There is no index: the order of the lines alone decides which
 * section an entry belongs to. Spacing around names and values is not kept.
 */
#include "ini_document.h"

#include <algorithm>

namespace quill
{

namespace
{

constexpr std::size_t npos = static_cast<std::size_t>(-1);

char16_t FoldCase(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

TextView Trimmed(TextView text)
{
    auto isBlank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool HasLineBreak(TextView text)
{
    return text.find_first_of(u"\r\n") != TextView::npos;
}

// ASCII letters compared without regard to case, other characters exactly.
bool EqualNoCase(TextView a, TextView b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

} // namespace

IniDocument IniDocument::Parse(TextView content)
{
    IniDocument document;
    while (!content.empty()) {
        std::size_t end = content.find(u'\n');
        TextView raw = content.substr(0, end);
        // A final line without a break is taken whole, and a break at the very end adds no empty
        // line.
        content.remove_prefix(end == TextView::npos ? content.size() : end + 1);

        Line line;
        TextView trimmed = Trimmed(raw);
        std::size_t equals = trimmed.find(u'=');
        if (trimmed.size() >= 2 && trimmed.front() == u'[' && trimmed.back() == u']') {
            line.kind = Kind::Section;
            line.name = Trimmed(trimmed.substr(1, trimmed.size() - 2));
        } else if (equals != TextView::npos && trimmed.front() != u';' && trimmed.front() != u'#') {
            line.kind = Kind::Entry;
            // The first equals sign splits the line, so "a=b=c" has the name "a" and the value
            // "b=c".
            line.name = Trimmed(trimmed.substr(0, equals));
            line.value = Trimmed(trimmed.substr(equals + 1));
        } else {
            // Lines of blanks alone keep raw empty, which is how EndOfSection and SetValue
            // recognise a blank line.
            if (!trimmed.empty())
                line.raw = raw.substr(0, raw.find_last_not_of(u'\r') + 1);
        }
        document.lines_.push_back(std::move(line));
    }
    return document;
}

std::size_t IniDocument::FindEntry(TextView section, TextView key) const
{
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        // Each header switches the search on or off, so sections that repeat a name are searched
        // as one, and entries above the first header never match.
        if (line.kind == Kind::Section)
            inSection = EqualNoCase(line.name, section);
        else if (inSection && line.kind == Kind::Entry && EqualNoCase(line.name, key))
            return i;
    }
    return npos;
}

std::size_t IniDocument::EndOfSection(TextView section) const
{
    auto header = std::find_if(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.kind == Kind::Section && EqualNoCase(line.name, section);
    });
    if (header == lines_.end())
        return npos;
    auto end = header + 1;
    // The section's run ends at the next header; blank lines before it stay
    // between the sections.
    auto lastEntry = header;
    // With [A], k=1, a blank line and [B] at 0 to 3, lastEntry stops at 1 and the result is 2, so
    // a new entry goes right below k=1. Comments count as part of the section; a bare header gives
    // the index after itself.
    for (; end != lines_.end() && end->kind != Kind::Section; ++end)
        if (end->kind == Kind::Entry || !end->raw.empty())
            lastEntry = end;
    return static_cast<std::size_t>(lastEntry - lines_.begin()) + 1;
}

Text IniDocument::Value(TextView section, TextView key) const
{
    std::size_t index = FindEntry(section, key);
    return index == npos ? Text() : lines_[index].value;
}

bool IniDocument::SetValue(TextView section, TextView key, TextView value)
{
    bool sectionOk =
        !section.empty() && section.find(u']') == TextView::npos && !HasLineBreak(section);
    // A key starting with one of these marks could read back as a header or a comment, and one
    // with an equals sign would be split early.
    bool keyOk = !key.empty() && key.find(u'=') == TextView::npos && !HasLineBreak(key) &&
                 key.front() != u'[' && key.front() != u';' && key.front() != u'#';
    // Parse trims names and values, so padded ones would read back changed.
    if (!sectionOk || !keyOk || HasLineBreak(value) || Trimmed(section) != section ||
        Trimmed(key) != key || Trimmed(value) != value)
        return false;

    Line entry{Kind::Entry, Text(), Text(key), Text(value)};
    if (std::size_t index = FindEntry(section, key); index != npos) {
        // The entry takes on the caller's spelling of the key, whatever its case was before.
        lines_[index] = std::move(entry);
        return true;
    }
    if (std::size_t end = EndOfSection(section); end != npos) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(end), std::move(entry));
        return true;
    }
    // A blank line sets the new section off, unless the list is empty or already ends in one.
    if (!lines_.empty() && !(lines_.back().kind == Kind::Other && lines_.back().raw.empty()))
        lines_.push_back(Line{});
    lines_.push_back(Line{Kind::Section, Text(), Text(section), Text()});
    lines_.push_back(std::move(entry));
    return true;
}

Text IniDocument::Serialize() const
{
    Text content;
    for (const Line& line : lines_) {
        switch (line.kind) {
        case Kind::Section:
            content += u'[';
            content += line.name;
            content += u']';
            break;
        case Kind::Entry:
            content += line.name;
            content += u'=';
            content += line.value;
            break;
        case Kind::Other:
            content += line.raw;
            break;
        }
        // Every line ends in a single LF, including the last one and those read with CR LF.
        content += u'\n';
    }
    return content;
}

} // namespace quill

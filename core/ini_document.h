#pragma once

#include "text.h"

#include <vector>

namespace quill
{

// The text of an INI-style settings file: [section] headers and key=value
// lines. Section and key names compare without regard to case. Lines it does
// not understand, comments included, are kept as they are.
class IniDocument final
{
public:
    static IniDocument Parse(TextView content);

    // The value of the first entry of that key in a section of that name, or
    // the empty text.
    Text Value(TextView section, TextView key) const;
    // Replaces the value of the first matching entry, or adds the entry (and
    // its section) when there is none. Refuses, returning false, names and
    // values that the file cannot hold on one line.
    bool SetValue(TextView section, TextView key, TextView value);

    Text Serialize() const;

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        Kind kind = Kind::Other;
        Text raw;   // the line as read, for lines of kind Other
        Text name;  // section or key name
        Text value; // entry value
    };

    // Index of the first entry of key under a header of section, or npos.
    std::size_t FindEntry(TextView section, TextView key) const;
    // Index after the last line belonging to the first header of section, or npos.
    std::size_t EndOfSection(TextView section) const;

    std::vector<Line> lines_;
};

} // namespace quill

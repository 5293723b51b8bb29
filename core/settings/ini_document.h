#pragma once

#include "core/text/text.h"

#include <optional>
#include <string>
#include <string_view>

namespace quill
{

// An INI-style settings file held as its bytes: [section] headers and
// key=value lines. Section and key names compare without regard to the case
// of ASCII letters. Only the names and values asked for are decoded, as
// UTF-8; every other byte stays as it is, so comments, unknown sections and
// keys, their spacing, bytes in other encodings, the file's line ends (CR LF,
// LF or CR) and a UTF-8 byte order mark survive a change.
//
// Lookups and changes scan the bytes once at memchr speed: outside the section
// asked for only lines holding '[' are looked at, and inside it only those
// holding '[' or '=', so their cost grows with the file's size only.
class IniDocument final
{
public:
    // The file's bytes, or nothing when they are in a form that this class
    // cannot edit without damaging them: UTF-16 or UTF-32, with or without a
    // byte order mark (told by a zero byte first or second). Such a file is
    // best left alone; no change of a file that it reads makes one.
    static std::optional<IniDocument> Parse(std::string bytes);

    // The value of the first entry of that key in a section of that name, or
    // the empty text.
    Text Value(TextView section, TextView key) const;
    // Writes the name and value into the first matching entry, keeping the
    // spacing of its line, or adds the entry (and its section) with the file's
    // line end. Refuses, returning false and changing nothing, names and
    // values that one line of the file cannot hold as they are.
    bool SetValue(TextView section, TextView key, TextView value);

    const std::string& Bytes() const { return bytes_; }

private:
    explicit IniDocument(std::string bytes);

    std::string bytes_;
    std::size_t start_ = 0;    // after a byte order mark
    std::string_view lineEnd_; // the file's first line end, LF when it has none
};

} // namespace quill

#pragma once

#include "core/codepages/ansi_code_page.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace quill
{

// The Windows code pages whose tables are built into the program.
std::span<const int> KnownCodePages();

// A Windows ANSI code page converted by its built-in table: each UTF-16 unit
// gets the code the platform's own conversion gives it, a similar character's
// code where the page has no exact one ("best fit"), and 63 where it has
// neither. Each unit is converted alone, so half a surrogate pair gives 63.
class CodePageTable final : public AnsiCodePage
{
public:
    // One of KnownCodePages(); any other number throws std::out_of_range.
    explicit CodePageTable(int number);

    int number() const { return number_; }
    std::int16_t Code(char16_t character) const override { return (*codes_)[character]; }
    // Bytes as the platform decodes them: a lead byte and the byte after it
    // make one character, and a pair or a byte the page leaves undefined
    // gives its default character.
    Text Decode(std::string_view bytes) const override;

private:
    int number_;
    std::unique_ptr<std::array<std::int16_t, 0x10000>> codes_;
    std::array<bool, 256> lead_{};
    std::array<char16_t, 256> singles_{};
    // Characters of the double-byte codes, by lead * 256 + trail; empty for a
    // single-byte page.
    std::unique_ptr<std::array<char16_t, 0x10000>> doubles_;
};

} // namespace quill

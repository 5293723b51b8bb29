#pragma once

#include "ui/text_view/char_advances.h"

#include <memory>
#include <QFont>
#include <vector>

namespace quill
{

// The advance tables a program's text boxes measure with, one per font: a
// table has an entry for every unit of the Basic Multilingual Plane
// (256 KiB), and the fields of the tool windows all draw with one font, so
// they share one table instead of holding one each. A table lasts as long
// as a box uses it. The boxes ask again whenever their font changes, so the
// AdvanceTables must outlive them.
class AdvanceTables
{
public:
    AdvanceTables() = default;
    AdvanceTables(const AdvanceTables&) = delete;
    AdvanceTables& operator=(const AdvanceTables&) = delete;

    // The table of the font, made when no box uses one yet.
    std::shared_ptr<const CharAdvances> forFont(const QFont& font);
    // How many tables boxes use now.
    std::size_t inUse() const;

private:
    struct Entry {
        QFont font;
        std::weak_ptr<const CharAdvances> table;
    };
    // A few fonts at most, so a list: no hash of a font to keep.
    std::vector<Entry> entries_;
};

} // namespace quill

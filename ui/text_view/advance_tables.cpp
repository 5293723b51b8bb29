/*
 * Shares one table per font through weak references, so a table dies with its last user.
 */
#include "ui/text_view/advance_tables.h"

#include <algorithm>

namespace quill
{

std::shared_ptr<const CharAdvances> AdvanceTables::forFont(const QFont& font)
{
    std::erase_if(entries_, [](const Entry& entry) { return entry.table.expired(); });
    for (const Entry& entry : entries_)
        if (entry.font == font)
            if (std::shared_ptr<const CharAdvances> table = entry.table.lock())
                return table;
    // Held here until returned, since the entry's weak_ptr won't keep it alive.
    std::shared_ptr<const CharAdvances> table = std::make_shared<CharAdvances>(font);
    entries_.push_back({font, table});
    return table;
}

std::size_t AdvanceTables::inUse() const
{
    // Dead tables' entries stay until the next forFont, so the vector's size could overcount.
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const Entry& entry) { return !entry.table.expired(); }));
}

} // namespace quill

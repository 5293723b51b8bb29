#pragma once

#include "core/text/editable_text.h"
#include "core/text/text_search.h"

#include <functional>
#include <optional>
#include <QTimer>

namespace quill
{

// Searches a text box's text in slices from the event loop, so that a search
// through a long pad never holds the window up for more than a few
// milliseconds at a time. One search runs at once: a new one takes the place
// of the one under way. An edit of the text while a search runs starts it
// again from where it started, since positions found before no longer hold.
class PadFind final : private TextListener
{
public:
    using Done = std::function<void(const SearchResult&)>;

    // done is called once for each search that ends, found or not.
    PadFind(EditableText& text, Done done);
    ~PadFind();
    PadFind(const PadFind&) = delete;
    PadFind& operator=(const PadFind&) = delete;

    // The first slice runs at once, so a search of a short text ends here.
    void start(TextView needle, SearchOptions options, std::size_t from);
    void cancel();
    bool searching() const { return search_.has_value(); }

private:
    void textChanged(const TextChange& change) override;
    void selectionChanged() override {}
    void caretRevealed() override {}

    void restart();
    void runSlice();

    EditableText& text_;
    Done done_;
    Text needle_;
    SearchOptions options_;
    std::size_t from_ = 0;
    std::optional<TextSearch> search_;
    QTimer slices_;
};

} // namespace quill

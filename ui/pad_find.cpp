#include "ui/pad_find.h"

#include "core/text/buffer_reader.h"

#include <algorithm>
#include <chrono>

namespace quill
{

namespace
{

// How long one turn of the event loop searches: a third of a frame at 60
// frames a second, so the window keeps drawing and answering keys.
constexpr std::chrono::milliseconds kSliceTime{5};

} // namespace

PadFind::PadFind(EditableText& text, Done done) : text_(text), done_(std::move(done))
{
    slices_.setInterval(0);
    QObject::connect(&slices_, &QTimer::timeout, [this] { runSlice(); });
    text_.addListener(this);
}

PadFind::~PadFind()
{
    text_.removeListener(this);
}

void PadFind::start(TextView needle, SearchOptions options, std::size_t from)
{
    needle_.assign(needle);
    options_ = options;
    from_ = from;
    restart();
    runSlice();
}

void PadFind::cancel()
{
    search_.reset();
    slices_.stop();
}

void PadFind::restart()
{
    from_ = std::min(from_, text_.size());
    search_.emplace(needle_, options_, from_, text_.size());
}

void PadFind::textChanged(const TextChange&)
{
    if (search_)
        restart();
}

void PadFind::runSlice()
{
    // 1. Steps until the slice's time is up or the search ends.
    const BufferReader reader(text_.buffer());
    const auto started = std::chrono::steady_clock::now();
    SearchResult result = search_->step(reader);
    while (result.state == SearchState::Searching &&
           std::chrono::steady_clock::now() - started < kSliceTime)
        result = search_->step(reader);
    // 2. The next slice at the next turn of the event loop, or the end.
    if (result.state == SearchState::Searching) {
        slices_.start();
        return;
    }
    cancel();
    done_(result);
}

} // namespace quill

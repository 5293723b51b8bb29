#pragma once

#include "core/numbers/colour_value.h"
#include "core/text/editable_text.h"
#include "core/text/text.h"

#include <cstddef>
#include <vector>

namespace quill
{

// What AppendBlock puts between the pad's text and the block.
inline constexpr TextView kBlockSeparator = u"\r\n\r\n";

// The room beyond its own units that a block of blockUnits should be made
// with, for AppendBlock to take its memory over on a pad of padUnits: the
// pad's text and the separator, a little more for typing meanwhile, and a
// gap to type in afterwards. Room that is never written takes no memory.
std::size_t BlockRoom(std::size_t padUnits, std::size_t blockUnits);

// What every tool can do to the pad: append a block and set its two colours.
class Pad
{
public:
    virtual ~Pad() = default;
    // Adds CR LF, CR LF and the block at the end of the pad in one change; the
    // caret then stands after the block, with the end in view.
    virtual void AppendBlock(TextView block) = 0;
    // The same for a block moved in. Where its capacity holds the pad's text
    // too (see BlockRoom), the pad takes its memory over: a block of
    // megabytes is not copied, and the pad never holds it twice.
    virtual void AppendBlock(Text&& block) { AppendBlock(TextView(block)); }
    // A literal block.
    template <std::size_t N> void AppendBlock(const char16_t (&block)[N])
    {
        AppendBlock(TextView(block, N - 1));
    }
    // How many units the pad holds, for making a block with room for them.
    virtual std::size_t units() const = 0;
    virtual void setTextColour(ColourValue colour) = 0;
    virtual void setBackgroundColour(ColourValue colour) = 0;
};

// Told when the pad's colours change, so that a view shows them.
class PadColoursListener
{
public:
    virtual void coloursChanged() = 0;

protected:
    ~PadColoursListener() = default;
};

// The pad: its editable text, with the caret rule, and its two colours.
// Tools write here; views of it listen to the text and to the colours.
// AppendBlock and clear are one undo entry each, so a clear can be undone
// and nothing is lost. After either the caret stands at the end with nothing
// selected and is brought into view; the user's own editing leaves the caret
// where the edit puts it.
class PadModel final : public Pad, public EditableText
{
public:
    using Pad::AppendBlock;
    void AppendBlock(TextView block) override;
    void AppendBlock(Text&& block) override;
    std::size_t units() const override { return size(); }
    void setTextColour(ColourValue colour) override;
    void setBackgroundColour(ColourValue colour) override;

    void clear();

    ColourValue textColour() const { return textColour_; }
    ColourValue backgroundColour() const { return backgroundColour_; }

    void addColoursListener(PadColoursListener* listener);
    void removeColoursListener(PadColoursListener* listener);

private:
    void caretToEnd();
    void coloursChanged();

    ColourValue textColour_ = kSystemWindowText;
    ColourValue backgroundColour_ = kSystemWindowBackground;
    std::vector<PadColoursListener*> coloursListeners_;
};

} // namespace quill

#pragma once

#include "core/text/text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <vector>

namespace quill
{

// The unit a view draws for a character of the text: control characters,
// which a font has no glyph for and a layout would act on, show as their
// control pictures; everything else as itself. One unit stays one unit, so
// positions in the shown text are positions in the text.
char16_t ShownUnit(char16_t unit);

// How far each character moves the pen in one font, as a view lays out a
// line without shaping: looked up once per character and kept, so measuring
// a line costs a table lookup per unit.
class CharAdvances
{
public:
    explicit CharAdvances(const QFont& font);
    // A font whose every character moves the pen by advance (tabs still go
    // to the next tab stop), rows lineHeight tall: lays text out the same on
    // every machine, for tests of layout without a font.
    static CharAdvances Fixed(double advance, double lineHeight);

    // The advance of the character at index of text that starts at pen
    // position x (tabs go to the next tab stop), and how many units it takes
    // (2 for a surrogate pair).
    double advance(TextView text, std::size_t index, double x, std::size_t& units) const
    {
        // Most units are known characters of the Basic Multilingual Plane;
        // a tab's and a surrogate's entries stay unknown, so one test sends
        // them and characters not met before the slow way.
        units = 1;
        const float known = bmp_[text[index]];
        return known >= 0 ? known : special(text, index, x, units);
    }
    // The pen position after the units from offset up to limit, from pen
    // position x; tab is set where a tab stands among them.
    double sum(TextView text, std::size_t offset, std::size_t limit, double x) const
    {
        bool tab = false;
        return sum(text, offset, limit, x, tab);
    }
    double sum(TextView text, std::size_t offset, std::size_t limit, double x, bool& tab) const
    {
        const char16_t* units = text.data();
        const float* table = bmp_.data();
        while (offset < limit) {
            // Four known units at a time, added in pairs, so that each sum
            // does not wait on the one before. Advances are whole 64ths of
            // a pixel, which doubles add exactly in any order: the pen ends
            // where one unit at a time would put it.
            while (offset + 4 <= limit) {
                const float a = table[units[offset]];
                const float b = table[units[offset + 1]];
                const float c = table[units[offset + 2]];
                const float d = table[units[offset + 3]];
                if (a < 0 || b < 0 || c < 0 || d < 0)
                    break;
                x += (static_cast<double>(a) + b) + (static_cast<double>(c) + d);
                offset += 4;
            }
            if (offset >= limit)
                break;
            const float known = table[units[offset]];
            if (known >= 0) {
                x += known;
                ++offset;
            } else {
                tab = tab || units[offset] == u'\t';
                std::size_t taken = 1;
                x += special(text, offset, x, taken);
                offset += taken;
            }
        }
        return x;
    }
    // The pen position after the units from `from` up to `to`, from pen
    // position x, as far as every unit's advance is known already; returns
    // where it stopped: at `to`, or at the first unit not known yet. It only
    // reads what is known, so threads may call it together while no one
    // measures a character.
    const char16_t* sumKnown(const char16_t* from, const char16_t* to, double& x) const
    {
        const float* table = bmp_.data();
        while (to - from >= 4) {
            const float a = table[from[0]];
            const float b = table[from[1]];
            const float c = table[from[2]];
            const float d = table[from[3]];
            if (a < 0 || b < 0 || c < 0 || d < 0)
                break;
            x += (static_cast<double>(a) + b) + (static_cast<double>(c) + d);
            from += 4;
        }
        for (; from < to && table[*from] >= 0; ++from)
            x += table[*from];
        return from;
    }
    // The advance of a unit when it is known already, whatever stands
    // before it; negative when it is not.
    double knownAdvance(char16_t unit) const { return bmp_[unit]; }
    const QFont& font() const { return font_; }
    double lineHeight() const { return lineHeight_; }
    double ascent() const { return ascent_; }

private:
    double ofUnit(char16_t unit) const;
    double special(TextView text, std::size_t index, double x, std::size_t& units) const;
    bool drawsSequencesJoined() const;

    QFont font_;
    QFontMetricsF metrics_;
    double tabStop_;
    double lineHeight_;
    double ascent_;
    mutable std::vector<float> bmp_;
    mutable QHash<char32_t, double> astral_;
    mutable int joinsSequences_ = -1; // not known yet
    double fixedAdvance_ = -1;        // every character's, in a fixed font
};

} // namespace quill

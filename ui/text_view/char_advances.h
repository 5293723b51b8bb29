#pragma once

#include "text.h"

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

    // The advance of the character at index of text that starts at pen
    // position x (tabs go to the next tab stop), and how many units it takes
    // (2 for a surrogate pair).
    double advance(TextView text, std::size_t index, double x, std::size_t& units) const
    {
        const char16_t unit = text[index];
        units = 1;
        // Most units are known characters of the Basic Multilingual Plane.
        if (unit != u'\t' && !QChar::isSurrogate(unit)) {
            const float known = bmp_[unit];
            return known >= 0 ? known : ofUnit(unit);
        }
        return special(text, index, x, units);
    }
    double tabStop() const { return tabStop_; }
    double lineHeight() const { return lineHeight_; }
    double ascent() const { return ascent_; }

private:
    double ofUnit(char16_t unit) const;
    double special(TextView text, std::size_t index, double x, std::size_t& units) const;

    QFontMetricsF metrics_;
    double tabStop_;
    double lineHeight_;
    double ascent_;
    mutable std::vector<float> bmp_;
    mutable QHash<char32_t, double> astral_;
};

} // namespace quill

#include "ui/platform/time_text.h"

#include <algorithm>
#include <QRegularExpression>
#include <vector>

namespace quill
{

namespace
{

// One piece of a time format: a run of one pattern letter ("hh", "AP"),
// quoted text, or other text between them.
struct Piece {
    enum Kind { Field, Quoted, Other } kind;
    QString text;
};

std::vector<Piece> Split(const QString& format)
{
    std::vector<Piece> pieces;
    auto add = [&pieces](Piece::Kind kind, QChar c) {
        if (pieces.empty() || pieces.back().kind != kind || kind == Piece::Field)
            pieces.push_back({kind, QString()});
        pieces.back().text += c;
    };
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            if (i + 1 < format.size() && format[i + 1] == QLatin1Char('\'')) {
                add(quoted ? Piece::Quoted : Piece::Other, c); // '' is a quote mark itself
                ++i;
            } else {
                quoted = !quoted;
                if (quoted)
                    pieces.push_back({Piece::Quoted, QString()});
            }
        } else if (quoted) {
            add(Piece::Quoted, c);
        } else if (c.isLetter() && c.unicode() < 0x80) {
            // A run of one letter is one field, and "AP"/"ap" (any case) is one too.
            const bool amPm =
                (c == QLatin1Char('a') || c == QLatin1Char('A')) && i + 1 < format.size() &&
                (format[i + 1] == QLatin1Char('p') || format[i + 1] == QLatin1Char('P'));
            if (!pieces.empty() && pieces.back().kind == Piece::Field && !amPm &&
                pieces.back().text.back() == c)
                pieces.back().text += c;
            else
                pieces.push_back({Piece::Field, amPm ? format.mid(i++, 2) : QString(c)});
        } else {
            add(Piece::Other, c);
        }
    }
    return pieces;
}

bool IsAmPm(const Piece& piece)
{
    return piece.kind == Piece::Field && piece.text.front().toLower() == QLatin1Char('a');
}

// The letters a time can be formatted with, the time zone's 't' aside.
bool IsTimeField(const Piece& piece)
{
    return piece.kind == Piece::Field && QStringLiteral("hHmszaA").contains(piece.text.front());
}

QString Join(const std::vector<Piece>& pieces)
{
    QString format;
    for (const Piece& piece : pieces) {
        QString text = piece.text;
        text.replace(QLatin1Char('\''), QLatin1String("''"));
        format += piece.kind == Piece::Quoted ? QLatin1Char('\'') + text + QLatin1Char('\'') : text;
    }
    return format;
}

} // namespace

LocaleTimeText::LocaleTimeText(QLocale locale, Clock clock)
    : locale_(std::move(locale)), format_(TimeFormat(locale_)), clock_(std::move(clock))
{
}

QString LocaleTimeText::Now() const
{
    return locale_.toString(clock_(), format_);
}

QString LocaleTimeText::TimeFormat(const QLocale& locale)
{
    // The long format is the one with seconds.
    return WithoutZone(locale.timeFormat(QLocale::LongFormat));
}

QString LocaleTimeText::WithoutZone(const QString& format)
{
    // The time zone goes, with the brackets and separators around it, and so
    // does any letter the time formatter does not know, which it would print
    // as it stands. A day period ('B') becomes the AM/PM text where the hours
    // need one.
    std::vector<Piece> pieces = Split(format);
    const bool twelveHours = std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) {
        return p.kind == Piece::Field && p.text.front() == QLatin1Char('h');
    });
    bool hasAmPm = std::any_of(pieces.begin(), pieces.end(), IsAmPm);
    std::vector<Piece> kept;
    for (Piece& piece : pieces) {
        if (piece.kind == Piece::Field && piece.text.front() == QLatin1Char('B') && twelveHours &&
            !hasAmPm) {
            piece.text = QStringLiteral("AP");
            hasAmPm = true;
        }
        if (piece.kind == Piece::Field && !IsTimeField(piece))
            continue;
        // Texts that come together once a field between them is gone become
        // one: two quoted ones side by side would read as a quote mark.
        if (!kept.empty() && kept.back().kind == piece.kind && piece.kind != Piece::Field)
            kept.back().text += piece.text;
        else
            kept.push_back(std::move(piece));
    }

    static const QRegularExpression emptyBrackets(
        QStringLiteral("[(\\[\uFF08\u3010]\\s*[)\\]\uFF09\u3011]"));
    static const QRegularExpression blanks(QStringLiteral("\\s{2,}"));
    static const QRegularExpression leading(QStringLiteral("^[\\s,\u060C\uFF0C]+"));
    static const QRegularExpression trailing(QStringLiteral("[\\s,\u060C\uFF0C]+$"));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i].kind != Piece::Other)
            continue;
        QString& text = kept[i].text;
        text.remove(emptyBrackets);
        text.replace(blanks, QStringLiteral(" "));
        if (i == 0)
            text.remove(leading);
        if (i + 1 == kept.size())
            text.remove(trailing);
    }
    return Join(kept);
}

} // namespace quill

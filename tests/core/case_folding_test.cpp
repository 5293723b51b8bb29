// The pad's case folding against Qt's, which the program's windows use:
// every code point, and whole searches against QString's case-insensitive
// find in texts of whole characters. (Given a needle that starts with half a
// surrogate pair, the pad's search may match the half of a pair in the text,
// which Qt's does not.)
#include "core/text/case_folding.h"
#include "core/text/text_search.h"

#include <gtest/gtest.h>
#include <QChar>
#include <QString>
#include <random>

namespace quill
{
namespace
{

TEST(CaseFolding, FoldsEveryCodePointAsQtDoes)
{
    const std::array<char16_t, 0x10000>& units = UnitFolding();
    for (char32_t c = 0; c <= QChar::LastValidCodePoint; ++c) {
        const auto code = static_cast<unsigned>(c);
        ASSERT_EQ(FoldCase(c), QChar::toCaseFolded(c)) << std::hex << code;
        if (c < 0x10000 && !QChar::isSurrogate(c)) {
            ASSERT_EQ(units[c], QChar::toCaseFolded(c)) << std::hex << code;
        }
    }
    EXPECT_EQ(units[0xD801], 0xD801);
    EXPECT_EQ(units[0xDC00], 0xDC00);
}

QString ToQString(TextView text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

TEST(CaseFolding, SearchFindsWhatQtsCaseInsensitiveFindFinds)
{
    // Characters that fold alike, whole pairs of surrogates among them.
    static const TextView kCharacters[] = {u"a",          u"A",          u"\u00B5", u"\u039C",
                                           u"\u03BC",     u"\u0345",     u"\u0399", u"\u03B9",
                                           u"\u1FBE",     u"\u00DF",     u"\u1E9E", u"\U00010400",
                                           u"\U00010428", u"\U00010401", u"s"};
    std::mt19937 random(31);
    const auto randomText = [&](std::size_t characters) {
        Text text;
        for (; characters > 0; --characters)
            text += kCharacters[random() % std::size(kCharacters)];
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        const Text text = randomText(random() % 30);
        const Text needle = randomText(1 + random() % 3);
        const std::size_t from = random() % (text.size() + 1);
        const qsizetype qt = ToQString(text).indexOf(
            ToQString(needle), static_cast<qsizetype>(from), Qt::CaseInsensitive);
        const qsizetype qtFromStart =
            ToQString(text).indexOf(ToQString(needle), 0, Qt::CaseInsensitive);
        TextSearch search(needle, {}, from, text.size());
        const SearchResult result = search.run(ViewReader(text));
        const auto trace = ::testing::PrintToString(text) + " " + ::testing::PrintToString(needle) +
                           " from " + std::to_string(from);
        if (qt >= 0) {
            EXPECT_EQ(result.state, SearchState::Found) << trace;
            EXPECT_EQ(result.position, static_cast<std::size_t>(qt)) << trace;
            EXPECT_FALSE(result.wrapped) << trace;
        } else if (qtFromStart >= 0) {
            EXPECT_EQ(result.state, SearchState::Found) << trace;
            EXPECT_EQ(result.position, static_cast<std::size_t>(qtFromStart)) << trace;
            EXPECT_TRUE(result.wrapped) << trace;
        } else {
            EXPECT_EQ(result.state, SearchState::NotFound) << trace;
        }
    }
}

} // namespace
} // namespace quill

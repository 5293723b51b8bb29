/*
 * Checks the parts that adapt the program to its platform: the time text in the locale's format
 * without a time zone, the ANSI code page that belongs to a locale, and the settings store kept in
 * INI files. The time and code page tests run first on a few known locales and then on every
 * locale Qt knows. The store tests work in a temporary folder of their own and compare the file
 * byte for byte, because other programs may write to it too.
 */
#include "core/codepages/code_page_table.h"
#include "test_support.h"
#include "ui/platform/ini_file_settings_store.h"
#include "ui/platform/locale_code_page.h"
#include "ui/platform/time_text.h"
#include "ui/qt_text.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace quill;

// Qt Test runs the private slots in the order they are declared. Each store test makes its own
// QTemporaryDir, which removes its contents when the test ends, so no file passes from one test to
// the next.
class PlatformTest final : public QObject
{
    Q_OBJECT

private slots:
    void timeTextHasSecondsAndNoZone_data();
    void timeTextHasSecondsAndNoZone();
    void timeTextIsCleanInEveryLocale();
    void zoneGoesWithWhatBelongsToIt_data();
    void zoneGoesWithWhatBelongsToIt();
    void codePageFollowsTheLocale();
    void storeReadsWhatItSavedWhateverTheCase();
    void storeSaveFailsQuietlyAndKeepsTheOldValue();
    void storeKeepsOtherWritersBytes_data();
    void storeKeepsOtherWritersBytes();
    void storeSavesAChangeWholeOrNotAtAll_data();
    void storeSavesAChangeWholeOrNotAtAll();
};

// The clock is fixed at 14:05:09, so a 12-hour format must give 2 with a day period and a 24-hour
// format 14.
void PlatformTest::timeTextHasSecondsAndNoZone_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "2:05:09 PM";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "14:05:09";
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "14:05:09";
    // Zones in brackets and after a comma go with their brackets and comma.
    QTest::newRow("ca_ES") << QLocale(QLocale::Catalan, QLocale::Spain) << "14:05:09";
    QTest::newRow("be_BY") << QLocale(QLocale::Belarusian, QLocale::Belarus) << "14:05:09";
    // A day period the formatter lacks is given as its AM/PM text.
    QTest::newRow("zh_TW") << QLocale(QLocale::Chinese, QLocale::Taiwan)
                           << QString::fromUtf8("\u4e0b\u53482:05:09");
}

void PlatformTest::timeTextHasSecondsAndNoZone()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    // The time comes from a function handed in, which makes the text depend on the locale alone.
    LocaleTimeText clock(locale, [] { return QTime(14, 5, 9); });
    QCOMPARE(clock.Now(), expected);
}

void PlatformTest::timeTextIsCleanInEveryLocale()
{
    // Locales whose long format carries a zone in brackets, after a comma or
    // with a day-period letter the formatter does not know are among these.
    // Hour, minute and second are told apart by their digits.
    const QTime time(17, 43, 28);
    // An opening bracket, at most spaces, then a closing one: what is left of "(t)" when only the
    // zone itself is taken out. The full-width and East Asian brackets count as well.
    static const QRegularExpression emptyBrackets(
        QStringLiteral("[(\\[\uFF08\u3010]\\s*[)\\]\uFF09\u3011]"));
    // A space or comma at either end is what a removed zone would leave behind, for example
    // "17:43:28," from a format ending in ", t". The Arabic and full-width commas are included.
    static const QRegularExpression edges(
        QStringLiteral("^[\\s,\u060C\uFF0C]|[\\s,\u060C\uFF0C]$"));
    // The three Any values together match every locale Qt has data for.
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        const QString text = LocaleTimeText(locale, [time] { return time; }).Now();
        const QString where = locale.name() + QLatin1String(": ") + text;
        // The hour as a 12-hour or a 24-hour clock shows it, then the minute,
        // then the second, in the locale's digits.
        qsizetype hour = text.indexOf(locale.toString(17));
        // On a 12-hour clock 17 shows as 5. That digit is in neither 43 nor 28, so this second
        // search cannot hit the minute or second by mistake.
        if (hour < 0)
            hour = text.indexOf(locale.toString(5));
        // Each search starts after the previous find, so the parts must also stand in the order
        // hour, minute, second.
        const qsizetype minute = text.indexOf(locale.toString(43), hour + 1);
        const qsizetype second = text.indexOf(locale.toString(28), minute + 1);
        QVERIFY2(hour >= 0 && minute > hour && second > minute, qPrintable(where));
        QVERIFY2(!text.contains(emptyBrackets), qPrintable(where));
        QVERIFY2(!text.contains(edges), qPrintable(where));
        // No letter stands against a digit but the locale's own AM/PM text.
        QString rest = text;
        // The AM/PM text may touch a digit, so it is taken out before the check below.
        rest.remove(locale.pmText()).remove(locale.amText());
        for (qsizetype i = 0; i + 1 < rest.size(); ++i) {
            const QChar a = rest[i];
            const QChar b = rest[i + 1];
            // Catches a format letter that was printed as it stands, such as a t straight after
            // the seconds. Only ASCII letters count, since some locales write their own word for
            // hour or minute right against the number.
            const bool asciiLetterByDigit = (a.unicode() < 0x80 && a.isLetter() && b.isDigit()) ||
                                            (a.isDigit() && b.unicode() < 0x80 && b.isLetter());
            QVERIFY2(!asciiLetterByDigit, qPrintable(where));
        }
    }
}

// The rows are format strings, not times. A zone goes together with the space, comma or brackets
// that belong to it, while the rest of the format must come through unchanged.
void PlatformTest::zoneGoesWithWhatBelongsToIt_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("after a space") << "HH:mm:ss t"
                                   << "HH:mm:ss";
    QTest::newRow("in brackets") << "H:mm:ss (t)"
                                 << "H:mm:ss";
    QTest::newRow("in square brackets") << "APh:mm:ss [tttt]"
                                        << "APh:mm:ss";
    QTest::newRow("after a comma") << "h:mm:ss AP, t"
                                   << "h:mm:ss AP";
    QTest::newRow("in front") << "t HH:mm:ss"
                              << "HH:mm:ss";
    // The full stop belongs to the quoted text before it, so only the space and the t go.
    QTest::newRow("quoted text kept") << "H:mm:ss '\u0447'. t"
                                      << "H:mm:ss '\u0447'.";
    // Inside quotes a t is plain text. Only the one outside is a zone.
    QTest::newRow("quoted t kept") << "'t' H:mm t"
                                   << "'t' H:mm";
    // Qt reads h as a 12-hour clock only when the format has an AM/PM part, so B is replaced here
    // rather than dropped.
    QTest::newRow("day period as AM/PM") << "Bh:mm:ss [t]"
                                         << "APh:mm:ss";
    // H counts 0 to 23 in any case, so the day period adds nothing and is left out.
    QTest::newRow("day period dropped on 24 hours") << "BH:mm:ss"
                                                    << "H:mm:ss";
    // Taking out just the t would leave 'a''b', where the two quote marks in the middle stand for
    // a quote mark to be printed. The texts are joined to keep that mark from appearing.
    QTest::newRow("quotes that meet stay one text") << "'a't'b' H"
                                                    << "'ab' H";
    // Two quote marks together are a printed quote mark, not an empty text, and have to survive.
    QTest::newRow("quote mark kept") << "H'' t"
                                     << "H''";
}

void PlatformTest::zoneGoesWithWhatBelongsToIt()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(LocaleTimeText::WithoutZone(format), expected);
}

void PlatformTest::codePageFollowsTheLocale()
{
    QCOMPARE(AnsiCodePageOf(QLocale(QLocale::English, QLocale::UnitedStates)), 1252);
    QCOMPARE(AnsiCodePageOf(QLocale(QLocale::German, QLocale::Germany)), 1252);
    QCOMPARE(AnsiCodePageOf(QLocale(QLocale::Russian, QLocale::Russia)), 1251);
    QCOMPARE(AnsiCodePageOf(QLocale(QLocale::Polish, QLocale::Poland)), 1250);
    QCOMPARE(AnsiCodePageOf(QLocale(QLocale::Japanese, QLocale::Japan)), 932);
    // The language alone does not settle the code page: Chinese gives 950 for Taiwan and 936 for
    // China.
    QCOMPARE(AnsiCodePageOf(QLocale(QLocale::Chinese, QLocale::Taiwan)), 950);
    QCOMPARE(AnsiCodePageOf(QLocale(QLocale::Chinese, QLocale::China)), 936);

    // Whatever the locale, the program has a table for its code page.
    const std::span<const int> known = KnownCodePages();
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        QVERIFY2(std::find(known.begin(), known.end(), AnsiCodePageOf(locale)) != known.end(),
                 qPrintable(locale.name()));
}

void PlatformTest::storeReadsWhatItSavedWhateverTheCase()
{
    QTemporaryDir dir;
    // Neither folder exists yet. Reading must give an empty text then, and the first save must
    // create both.
    IniFileSettingsStore store(dir.path() + QStringLiteral("/nested/config"));
    QCOMPARE(store.Read(u"QuillApp", u"S1", u"TxtC"), Text());
    QVERIFY(SaveValue(store, u"QuillApp", u"S1", u"TxtBC", u"-2147483643"));
    // Differs from the line above only in case and value, so it must replace that entry instead of
    // adding a second one.
    QVERIFY(SaveValue(store, u"quillapp", u"s1", u"txtbc", u"255"));
    QCOMPARE(store.Read(u"QUILLAPP", u"S1", u"TxtBc"), Text(u"255"));

    // The file name is the application's name in lower case, so every spelling leads to the same
    // file even where the file system tells case apart.
    QFile file(dir.path() + QStringLiteral("/nested/config/quillapp.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The section header keeps the spelling of the first save, while the key's line takes that of
    // the latest.
    QCOMPARE(file.readAll(), QByteArray("[S1]\ntxtbc=255\n"));
}

void PlatformTest::storeSaveFailsQuietlyAndKeepsTheOldValue()
{
    QTemporaryDir dir;
    IniFileSettingsStore store(dir.path());
    QVERIFY(SaveValue(store, u"QuillApp", u"S2", u"Pic1", u"0"));
    // A value has one line in the file. With a line break in it, the rest would be read as a line
    // of its own, so the save is refused.
    QVERIFY(!SaveValue(store, u"QuillApp", u"S2", u"Pic1", u"two\r\nlines"));
    // The application's name becomes a file name, and this one would lead out of the settings
    // folder.
    QVERIFY(!SaveValue(store, u"../escape", u"S2", u"Pic1", u"1"));
    // Both refused saves must have left the stored value alone.
    QCOMPARE(store.Read(u"QuillApp", u"S2", u"Pic1"), Text(u"0"));
    QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/../escape.ini")));

    // A folder where the file should be: nothing read, nothing saved.
    QVERIFY(QFile::remove(dir.path() + QStringLiteral("/quillapp.ini")));
    // With a folder of that name in the way, the file can be neither read nor replaced, whatever
    // the rights of the user running the test.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("quillapp.ini")));
    QCOMPARE(store.Read(u"QuillApp", u"S2", u"Pic1"), Text());
    QVERIFY(!SaveValue(store, u"QuillApp", u"S2", u"Pic1", u"1"));
}

void PlatformTest::storeKeepsOtherWritersBytes_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    // The byte E9 followed by a line end is not valid UTF-8. Decoding the whole file and encoding
    // it again would change it, so untouched lines have to be carried over as bytes.
    QTest::newRow("Latin-1 comment") << QByteArray("; caf\xE9\n[S1]\nTxtC=1\n") << "TxtC"
                                     << "2" << QByteArray("; caf\xE9\n[S1]\nTxtC=2\n");
    // The changed line keeps the spaces around its equals sign too; only the value is replaced.
    QTest::newRow("other sections' spacing")
        << QByteArray("[Other]\nKey = a value\n  # note\n\n[S1]\nTxtC = 1\n") << "TxtC"
        << "2" << QByteArray("[Other]\nKey = a value\n  # note\n\n[S1]\nTxtC = 2\n");
    // A new key goes after the last key of its section, before the blank line that parts it from
    // the next one, and takes the CR LF the file uses.
    QTest::newRow("CR LF, new line too")
        << QByteArray("[S1]\r\nTxtC=1\r\n\r\n[X]\r\nk=v\r\n") << "TxtBC"
        << "2" << QByteArray("[S1]\r\nTxtC=1\r\nTxtBC=2\r\n\r\n[X]\r\nk=v\r\n");
    QTest::newRow("CR only") << QByteArray("[S1]\rTxtC=1\r") << "TxtC"
                             << "2" << QByteArray("[S1]\rTxtC=2\r");
    // With no LF anywhere, a lone CR has to count as a line end, both to find the section and to
    // end the new line.
    QTest::newRow("CR only, new line") << QByteArray("[S1]\rTxtC=1\r") << "TxtBC"
                                       << "2" << QByteArray("[S1]\rTxtC=1\rTxtBC=2\r");
    // The mark stands right before the bracket. The header must still be recognised, or the save
    // would add a second [S1] instead of changing the value.
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF[S1]\r\nTxtC=1\r\n") << "TxtC"
                                << "2" << QByteArray("\xEF\xBB\xBF[S1]\r\nTxtC=2\r\n");
    // The last line has no line end, so it gets one before the new key is added. Otherwise the two
    // would run together as TxtC=1TxtBC=2.
    QTest::newRow("unknown keys, bytes and no final line end")
        << QByteArray("[S1]\nZ=\xFF\x80\nTxtC=1") << "TxtBC"
        << "2" << QByteArray("[S1]\nZ=\xFF\x80\nTxtC=1\nTxtBC=2\n");
}

void PlatformTest::storeKeepsOtherWritersBytes()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    IniFileSettingsStore store(dir.path());
    // Asking the store for the path makes sure the bytes go where it will look for them.
    QFile file(store.filePath(u"QuillApp"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(before), before.size());
    // Closing writes out what QFile still buffers, so the store sees the whole file, and lets the
    // same object be opened again for reading.
    file.close();

    QVERIFY(SaveValue(store, u"QuillApp", u"S1", ToText(key), ToText(value)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), after);
    QCOMPARE(store.Read(u"QuillApp", u"s1", ToText(key)), ToText(value));
}

namespace
{

bool IsColourText(TextView stored)
{
    return ColourValue::FromText(stored).has_value();
}

} // namespace

// The values of a change go into the file in one new file, or none of them
// does; a value with keepIf leaves a good stored colour alone, and a change
// that leaves every value alone writes no file at all.
void PlatformTest::storeSavesAChangeWholeOrNotAtAll_data()
{
    QTest::addColumn<QByteArray>("before");
    // KEY=TEXT, with "?" after a value that keeps a good stored colour.
    QTest::addColumn<QStringList>("values");
    // True means that the change was dealt with, not that a file was written: the row with the
    // good colour is saved although nothing goes to disk.
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QByteArray>("after");
    // The values handed over just before the file is put in place. An empty list stands for no
    // write at all.
    QTest::addColumn<QStringList>("written");
    QTest::newRow("pair into no file")
        << QByteArray() << QStringList{"TxtC=1", "TxtBC=2"} << true
        << QByteArray("[S1]\nTxtC=1\nTxtBC=2\n") << QStringList{"TxtC=1", "TxtBC=2"};
    QTest::newRow("good colour kept")
        << QByteArray("[S1]\nTxtC=255\n") << QStringList{"TxtC=-2147483640?"} << true
        << QByteArray("[S1]\nTxtC=255\n") << QStringList{};
    QTest::newRow("damaged value replaced")
        << QByteArray("[S1]\nTxtC=red\n") << QStringList{"TxtC=-2147483640?"} << true
        << QByteArray("[S1]\nTxtC=-2147483640\n") << QStringList{"TxtC=-2147483640"};
    // Both values may be kept, but only TxtBC has something to keep, as 0 is a good colour. The
    // write therefore holds TxtC alone.
    QTest::newRow("missing one written, good one kept")
        << QByteArray("[S1]\nTxtBC=0\n") << QStringList{"TxtC=1?", "TxtBC=2?"} << true
        << QByteArray("[S1]\nTxtBC=0\nTxtC=1\n") << QStringList{"TxtC=1"};
    // The line break makes TxtBC unfit, and TxtC, which is fine by itself, must stay at 5 along
    // with it.
    QTest::newRow("one value refused, neither written")
        << QByteArray("[S1]\nTxtC=5\n") << QStringList{"TxtC=1", "TxtBC=two\nlines"} << false
        << QByteArray("[S1]\nTxtC=5\n") << QStringList{};
}

void PlatformTest::storeSavesAChangeWholeOrNotAtAll()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, values);
    QFETCH(bool, saved);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, written);
    QTemporaryDir dir;
    IniFileSettingsStore store(dir.path());
    const QString path = store.filePath(u"QuillApp");
    // An empty before means that there is no file, which is not the same as an empty one.
    if (!before.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(before), before.size());
    }
    SettingsChange change{u"QuillApp", u"S1", {}};
    for (QString value : values) {
        // "TxtC=-2147483640?" loses its mark here and becomes key TxtC, text -2147483640 and
        // keepIf set. Without the mark keepIf is null and the value is written whatever is stored.
        const bool keep = value.endsWith(QLatin1Char('?'));
        if (keep)
            value.chop(1);
        const qsizetype equals = value.indexOf(QLatin1Char('='));
        change.values.push_back({ToText(value.left(equals)), ToText(value.mid(equals + 1)),
                                 keep ? &IsColourText : nullptr});
    }
    QStringList committed;
    int commits = 0;
    // The function holds references to the two locals above it, so it must not be called once they
    // are gone. The one save of this test runs while they still exist.
    store.setBeforeCommit([&](const SettingsChange& changed) {
        ++commits;
        for (const SettingsValue& value : changed.values)
            committed << ToQString(value.key) + QLatin1Char('=') + ToQString(value.text);
    });

    QCOMPARE(store.Save(change, std::chrono::milliseconds(0)).saved(), saved);
    QFile file(path);
    // Opening must succeed in every row, also in the one that starts without a file, since the
    // save has created it by now.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), after);
    QCOMPARE(committed, written);
    // One write for each change, however many values it carries: the first row writes two values
    // and still counts 1.
    QCOMPARE(commits, written.isEmpty() ? 0 : 1);
}

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"

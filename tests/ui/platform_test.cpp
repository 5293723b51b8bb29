#include "platform/iconv_ansi_code_page.h"
#include "platform/ini_file_settings_store.h"
#include "platform/time_text.h"
#include "qt_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quill;

class PlatformTest final : public QObject
{
    Q_OBJECT

private slots:
    void timeTextHasSecondsAndNoZone_data();
    void timeTextHasSecondsAndNoZone();
    void ansiCodesFollowTheCodePage();
    void codePageFollowsTheLocale();
    void storeReadsWhatItSavedWhateverTheCase();
    void storeSaveFailsQuietlyAndKeepsTheOldValue();
    void storeKeepsOtherWritersBytes_data();
    void storeKeepsOtherWritersBytes();
};

void PlatformTest::timeTextHasSecondsAndNoZone_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "2:05:09 PM";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "14:05:09";
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "14:05:09";
}

void PlatformTest::timeTextHasSecondsAndNoZone()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    LocaleTimeText clock(locale, [] { return QTime(14, 5, 9); });
    QCOMPARE(clock.Now(), expected);
}

void PlatformTest::ansiCodesFollowTheCodePage()
{
    IconvAnsiCodePage western("CP1252");
    QCOMPARE(western.Code(u'A'), 65);
    QCOMPARE(western.Code(u'\u00C0'), 192);
    QCOMPARE(western.Code(u'\u20AC'), 128);
    QCOMPARE(western.Code(u'\u3042'), 63);
    QCOMPARE(western.Code(char16_t{0xD83D}), 63); // half a surrogate pair
    QCOMPARE(western.Decode("!\xC0\x80 \r\n"), Text(u"!\u00C0\u20AC \r\n"));

    IconvAnsiCodePage japanese("CP932");
    QCOMPARE(japanese.Code(u'\u3042'), -32096);
    QCOMPARE(japanese.Code(u'\uFF71'), 0xB1); // half-width katakana: one byte
    QCOMPARE(japanese.Code(u'\u00C0'), 63);

    IconvAnsiCodePage cyrillic("CP1251");
    QCOMPARE(cyrillic.Code(u'\u0410'), 192);
    QCOMPARE(cyrillic.Decode("\xC0"), Text(u"\u0410"));
}

void PlatformTest::codePageFollowsTheLocale()
{
    QCOMPARE(AnsiCodePageName(QLocale(QLocale::English, QLocale::UnitedStates)),
             std::string("CP1252"));
    QCOMPARE(AnsiCodePageName(QLocale(QLocale::German, QLocale::Germany)), std::string("CP1252"));
    QCOMPARE(AnsiCodePageName(QLocale(QLocale::Russian, QLocale::Russia)), std::string("CP1251"));
    QCOMPARE(AnsiCodePageName(QLocale(QLocale::Polish, QLocale::Poland)), std::string("CP1250"));
    QCOMPARE(AnsiCodePageName(QLocale(QLocale::Japanese, QLocale::Japan)), std::string("CP932"));
    QCOMPARE(AnsiCodePageName(QLocale(QLocale::Chinese, QLocale::Taiwan)), std::string("CP950"));
    QCOMPARE(AnsiCodePageName(QLocale(QLocale::Chinese, QLocale::China)), std::string("CP936"));
}

void PlatformTest::storeReadsWhatItSavedWhateverTheCase()
{
    QTemporaryDir dir;
    IniFileSettingsStore store(dir.path() + QStringLiteral("/nested/config"));
    QCOMPARE(store.Read(u"QuillApp", u"S1", u"TxtC"), Text());
    QVERIFY(store.Save(u"QuillApp", u"S1", u"TxtBC", u"-2147483643"));
    QVERIFY(store.Save(u"quillapp", u"s1", u"txtbc", u"255"));
    QCOMPARE(store.Read(u"QUILLAPP", u"S1", u"TxtBc"), Text(u"255"));

    QFile file(dir.path() + QStringLiteral("/nested/config/quillapp.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[S1]\ntxtbc=255\n"));
}

void PlatformTest::storeSaveFailsQuietlyAndKeepsTheOldValue()
{
    QTemporaryDir dir;
    IniFileSettingsStore store(dir.path());
    QVERIFY(store.Save(u"QuillApp", u"S2", u"Pic1", u"0"));
    QVERIFY(!store.Save(u"QuillApp", u"S2", u"Pic1", u"two\r\nlines"));
    QVERIFY(!store.Save(u"../escape", u"S2", u"Pic1", u"1"));
    QCOMPARE(store.Read(u"QuillApp", u"S2", u"Pic1"), Text(u"0"));
    QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/../escape.ini")));

    // A folder where the file should be: nothing read, nothing saved.
    QVERIFY(QFile::remove(dir.path() + QStringLiteral("/quillapp.ini")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("quillapp.ini")));
    QCOMPARE(store.Read(u"QuillApp", u"S2", u"Pic1"), Text());
    QVERIFY(!store.Save(u"QuillApp", u"S2", u"Pic1", u"1"));
}

void PlatformTest::storeKeepsOtherWritersBytes_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("Latin-1 comment") << QByteArray("; caf\xE9\n[S1]\nTxtC=1\n") << "TxtC"
                                     << "2" << QByteArray("; caf\xE9\n[S1]\nTxtC=2\n");
    QTest::newRow("other sections' spacing")
        << QByteArray("[Other]\nKey = a value\n  # note\n\n[S1]\nTxtC = 1\n") << "TxtC"
        << "2" << QByteArray("[Other]\nKey = a value\n  # note\n\n[S1]\nTxtC = 2\n");
    QTest::newRow("CR LF, new line too")
        << QByteArray("[S1]\r\nTxtC=1\r\n\r\n[X]\r\nk=v\r\n") << "TxtBC"
        << "2" << QByteArray("[S1]\r\nTxtC=1\r\nTxtBC=2\r\n\r\n[X]\r\nk=v\r\n");
    QTest::newRow("CR only") << QByteArray("[S1]\rTxtC=1\r") << "TxtC"
                             << "2" << QByteArray("[S1]\rTxtC=2\r");
    QTest::newRow("CR only, new line") << QByteArray("[S1]\rTxtC=1\r") << "TxtBC"
                                       << "2" << QByteArray("[S1]\rTxtC=1\rTxtBC=2\r");
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF[S1]\r\nTxtC=1\r\n") << "TxtC"
                                << "2" << QByteArray("\xEF\xBB\xBF[S1]\r\nTxtC=2\r\n");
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
    QFile file(store.filePath(u"QuillApp"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(before), before.size());
    file.close();

    QVERIFY(store.Save(u"QuillApp", u"S1", ToText(key), ToText(value)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), after);
    QCOMPARE(store.Read(u"QuillApp", u"s1", ToText(key)), ToText(value));
}

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"

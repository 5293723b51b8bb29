// A tool's press when memory runs out: the pad and the fields stay as they
// were, one message says what was being made, and the program goes on.
#include "core/text/pad.h"
#include "test_support.h"
#include "ui/pad_view.h"
#include "ui/qt_text.h"
#include "ui/tool.h"
#include "ui/tool_registry.h"
#include "ui/tool_window.h"

#include <memory>
#include <new>
#include <QTest>

using namespace quill;

namespace
{

using enum ControlKind;

// The window for the handler test. Its rows, kReads, kAction and Upper are tied together only by
// the strings "Text1" and "Command1", so a rename must reach all of them.
constexpr ControlRow kControls[] = {
    {SingleLineBox, "Text1", u"abc", 120, 120, 1200, 285, 0},
    {Button, "Command1", u"OK", 1440, 120, 495, 255, 1},
};
constexpr WindowTable kWindow{"FormTest", u"Test", 2055, 525, kControls};
constexpr const char* kReads[] = {"Text1"};

// Writes the field back in upper case and appends it, or runs out of memory
// first when the field says so.
ToolResult Upper(FieldTexts fields, const ToolContext&)
{
    Text text = fields.take("Text1");
    // Thrown before any result exists, so there is neither a field text nor a block to apply.
    if (text == u"big")
        throw std::bad_alloc();
    // Only a to z change, by their distance from 'a': 'm' is 12 on, which gives 'M'. The sum is an
    // int, hence the cast back to a unit.
    for (char16_t& unit : text)
        if (unit >= u'a' && unit <= u'z')
            unit = static_cast<char16_t>(unit - u'a' + u'A');
    return {{{"Text1", text}}, text};
}

// The last text is what the out-of-memory alert must repeat word for word in the test below.
constexpr ToolAction kAction{"Command1", kReads, &Upper, u"the test block"};
const Tool kTestTool{{"mnuopts", 9, u"Test", "mnutest"}, kWindow, &kAction};

// A pad that has no memory for any block.
class FullPad final : public Pad
{
public:
    // Fails at the append, after the handler has already returned its new field text; Upper above
    // covers the earlier failure, inside the handler.
    void AppendBlock(TextView) override { throw std::bad_alloc(); }
    std::size_t units() const override { return 0; }
    void setTextColour(ColourValue) override {}
    void setBackgroundColour(ColourValue) override {}
};

const Tool& ToolNamed(std::string_view menuItem)
{
    for (const Tool* tool : Tools())
        if (tool->place.name == menuItem)
            return *tool;
    // qFatal ends the program, so no return follows, and a misspelt name stops the whole run
    // instead of failing one row. Its %s needs a terminated string, which the QByteArray of the
    // caller provides.
    qFatal("no tool %s", menuItem.data());
}

} // namespace

class ToolActionTest final : public QObject
{
    Q_OBJECT

private slots:
    void handlerWithoutMemoryChangesNothingAndSaysSo();
    void padWithoutMemoryGetsNothingAndTheFieldsTheirTextsBack_data();
    void padWithoutMemoryGetsNothingAndTheFieldsTheirTextsBack();
};

void ToolActionTest::handlerWithoutMemoryChangesNothingAndSaysSo()
{
    MainWindowFixture f;
    PadModel& pad = f.window().pad()->padModel();
    // With a block already there, the later check can tell an untouched pad from an emptied one.
    pad.AppendBlock(u"before");
    // Declared after the fixture, so the window goes first, while the pad and services it was
    // given still exist.
    std::unique_ptr<ToolWindow> window(CreateToolWindow(kTestTool, pad, f.services()));
    window->show();
    window->setFieldText("Text1", u"big");
    Click(window->button("Command1"));
    QCOMPARE(Show(f.padText()), Show(u"\r\n\r\nbefore"));
    QCOMPARE(window->fieldText("Text1"), Text(u"big"));
    QCOMPARE(f.alerts().outOfMemoryMaking, QStringList{"the test block"});
    QCOMPARE(f.alerts().windows, std::vector<QWidget*>{window.get()});
    // The program goes on: the next press that has memory does its work.
    window->setFieldText("Text1", u"small");
    Click(window->button("Command1"));
    QCOMPARE(window->fieldText("Text1"), Text(u"SMALL"));
    // The pad puts two line breaks before each block, the first one included.
    QCOMPARE(Show(f.padText()), Show(u"\r\n\r\nbefore\r\n\r\nSMALL"));
    // Still the one alert from the failed press; the second press added none.
    QCOMPARE(f.alerts().outOfMemoryMaking.size(), 1);
}

void ToolActionTest::padWithoutMemoryGetsNothingAndTheFieldsTheirTextsBack_data()
{
    QTest::addColumn<QByteArray>("tool");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");
    // The words expected in the alert, which differ for each tool.
    QTest::addColumn<QString>("making");
    // Each writes the field back before it appends.
    QTest::newRow("String Middle")
        << QByteArray("mnus2s") << QByteArray("Command2") << QByteArray("Text1") << "a\"b"
        << "the String Middle snippet";
    QTest::newRow("Replace String")
        << QByteArray("mnurplestr") << QByteArray("Command1") << QByteArray("Text3") << "\""
        << "the Replace String snippet";
    QTest::newRow("Hex To vb Code") << QByteArray("mnuhxtovbcode") << QByteArray("Command1")
                                    << QByteArray("Text1") << "0 A-B\r\n"
                                    << "the Hex To vb Code block";
    QTest::newRow("Text To vb Code")
        << QByteArray("mnutxrtovc") << QByteArray("Command1") << QByteArray("Text1") << "x\r\ny"
        << "the Text To vb Code block";
    QTest::newRow("Get Count") << QByteArray("mnugetcount") << QByteArray("Command1")
                               << QByteArray("Text1") << "12"
                               << "the Get Count block";
}

void ToolActionTest::padWithoutMemoryGetsNothingAndTheFieldsTheirTextsBack()
{
    QFETCH(QByteArray, tool);
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QFETCH(QString, making);
    MainWindowFixture f;
    // Given to the tool in place of the main window's pad; the fixture still supplies the services
    // and records the alerts. It must outlive the window declared after it.
    FullPad pad;
    std::unique_ptr<ToolWindow> window(
        CreateToolWindow(ToolNamed(tool.constData()), pad, f.services()));
    window->show();
    window->setFieldText(field.constData(), ToText(text));
    Click(window->button(button.constData()));
    // The handler's rewritten text must not remain: the field shows what was typed before the
    // press.
    QCOMPARE(Show(window->fieldText(field.constData())), Show(ToText(text)));
    // Comparing the whole list also proves that there was exactly one message.
    QCOMPARE(f.alerts().outOfMemoryMaking, QStringList{making});
    QVERIFY(window->isVisible());
}

QTEST_MAIN(ToolActionTest)
#include "tool_action_test.moc"

// Windows' own Color dialog as the Colours window uses it: its title, whom
// it is modal to, the current colour a pick sets and a cancel keeps, and its
// end with the program or its owner. A helper thread finds the open dialog
// and works it through its controls, as a user would with the keyboard,
// while the test's thread waits in the dialog's exec(). Runs on the windows platform only: the
// offscreen platform's windows are no system windows that could own a dialog.
#include "ui/platform/colour_dialog_windows.h"

#include <algorithm>
#include <functional>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <thread>
#include <windows.h>
// Needs windows.h first.
#include <colordlg.h>

using namespace quill;

namespace
{

bool OnWindowsPlatform()
{
    return QGuiApplication::platformName() == QLatin1String("windows");
}

HWND Handle(QWidget& widget)
{
    return reinterpret_cast<HWND>(widget.winId());
}

// What the helper saw of the dialog while it was open.
struct Seen {
    bool found = false;
    QString title;
    bool ownerEnabled = true;
    bool otherEnabled = false;
    // The colour the dialog started on, from its red, green and blue fields.
    ColourValue start = kWhite;
    QImage shot;
    HWND handle = nullptr;
};

struct FindDialog {
    HWND owner;
    HWND dialog = nullptr;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM parameter)
{
    auto* find = reinterpret_cast<FindDialog*>(parameter);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (GetWindow(window, GW_OWNER) != find->owner || wcscmp(className, L"#32770") != 0 ||
        !IsWindowVisible(window))
        return TRUE;
    find->dialog = window;
    return FALSE;
}

// The visible dialog the owner owns, waited for up to ten seconds.
HWND WaitForDialog(HWND owner)
{
    for (int tries = 0; tries < 200; ++tries) {
        FindDialog find{owner};
        EnumWindows(&MatchDialog, reinterpret_cast<LPARAM>(&find));
        if (find.dialog)
            return find.dialog;
        Sleep(50);
    }
    return nullptr;
}

ColourValue FieldColour(HWND dialog)
{
    const auto field = [&](int id) {
        return static_cast<std::uint8_t>(GetDlgItemInt(dialog, id, nullptr, FALSE));
    };
    return ColourValue::Rgb(field(COLOR_RED), field(COLOR_GREEN), field(COLOR_BLUE));
}

void TypeColour(HWND dialog, ColourValue colour)
{
    SetDlgItemInt(dialog, COLOR_RED, colour.red(), FALSE);
    SetDlgItemInt(dialog, COLOR_GREEN, colour.green(), FALSE);
    SetDlgItemInt(dialog, COLOR_BLUE, colour.blue(), FALSE);
}

void Press(HWND dialog, int button)
{
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

// The dialog as the screen shows it, taken in the helper thread with the
// system's own calls alone, made an image afterwards.
QImage Shot(HWND dialog)
{
    RECT frame{};
    GetWindowRect(dialog, &frame);
    QImage image(frame.right - frame.left, frame.bottom - frame.top, QImage::Format_RGB32);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, image.width(), image.height());
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, image.width(), image.height(), screen, frame.left, frame.top, SRCCOPY);
    SelectObject(memory, previous);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width();
    info.bmiHeader.biHeight = -image.height(); // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(image.height()), image.bits(), &info,
              DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
}

// Shows the dialog and, from another thread, records what is open and then
// does what the action says with it; returns exec()'s answer.
bool ShowAndDo(ColourDialog& dialog, QWidget& owner, QWidget& other, Seen& seen,
               const std::function<void(HWND)>& action)
{
    const HWND ownerHandle = Handle(owner);
    const HWND otherHandle = Handle(other);
    std::thread helper([&] {
        const HWND open = WaitForDialog(ownerHandle);
        if (!open)
            return;
        Sleep(200);
        wchar_t title[128] = {};
        GetWindowTextW(open, title, 128);
        seen = {true,
                QString::fromWCharArray(title),
                IsWindowEnabled(ownerHandle) != FALSE,
                IsWindowEnabled(otherHandle) != FALSE,
                FieldColour(open),
                Shot(open),
                open};
        action(open);
    });
    const bool confirmed = dialog.exec();
    helper.join();
    return confirmed;
}

constexpr ColourValue kRed = ColourValue::Rgb(255, 0, 0);
constexpr ColourValue kTeal = ColourValue::Rgb(0, 128, 128);

} // namespace

class ColourDialogWindowsTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensWithItsTitleModalToItsOwnerAlone();
    void pickBecomesTheCurrentColourAndCancelKeepsIt();
    void eachWindowHasItsOwnCurrentColour();
    void customColoursLastForTheRun();
    void programEndingEndsTheDialog();
    void ownerGoingEndsTheDialog();

private:
    std::unique_ptr<QWidget> owner_;
    std::unique_ptr<QWidget> other_;
};

void ColourDialogWindowsTest::init()
{
    if (!OnWindowsPlatform())
        QSKIP("needs the windows platform's system windows");
    owner_ = std::make_unique<QWidget>();
    other_ = std::make_unique<QWidget>();
    owner_->setGeometry(40, 40, 200, 100);
    other_->setGeometry(300, 40, 200, 100);
    owner_->show();
    other_->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner_.get()));
    QVERIFY(QTest::qWaitForWindowExposed(other_.get()));
}

void ColourDialogWindowsTest::cleanup()
{
    owner_.reset();
    other_.reset();
}

void ColourDialogWindowsTest::opensWithItsTitleModalToItsOwnerAlone()
{
    WindowsColourDialogFactory factory;
    const auto dialog = factory.create(owner_.get());
    for (const QString& title :
         {QStringLiteral("Text Color"), QStringLiteral("Text Background Color")}) {
        dialog->setTitle(title);
        Seen seen;
        const bool confirmed =
            ShowAndDo(*dialog, *owner_, *other_, seen, [&](HWND open) { Press(open, IDCANCEL); });
        QVERIFY2(seen.found, "no dialog owned by the window opened");
        QCOMPARE(seen.title, title);
        // For a person to look at: the dialog as it was on the screen.
        seen.shot.save(QStringLiteral("colour-dialog %1.png").arg(title));
        QVERIFY(!seen.ownerEnabled);
        QVERIFY(seen.otherEnabled);
        QVERIFY(!confirmed);
        // Closing gives the owner its input back.
        QVERIFY(IsWindowEnabled(Handle(*owner_)));
    }
}

void ColourDialogWindowsTest::pickBecomesTheCurrentColourAndCancelKeepsIt()
{
    WindowsColourDialogFactory factory;
    const auto dialog = factory.create(owner_.get());
    dialog->setTitle(QStringLiteral("Text Color"));
    struct Step {
        bool pick;
        ColourValue typed;
        ColourValue start, after;
    };
    // The first showing starts black; each starts on the colour the last
    // pick confirmed; a cancel leaves it, whatever was typed before.
    const Step steps[] = {
        {false, kTeal, kBlack, kBlack},
        {true, kRed, kBlack, kRed},
        {false, kTeal, kRed, kRed},
        {true, kTeal, kRed, kTeal},
    };
    for (const Step& step : steps) {
        Seen seen;
        const bool confirmed = ShowAndDo(*dialog, *owner_, *other_, seen, [&](HWND open) {
            TypeColour(open, step.typed);
            Press(open, step.pick ? IDOK : IDCANCEL);
        });
        QVERIFY(seen.found);
        QCOMPARE(seen.start.number(), step.start.number());
        QCOMPARE(confirmed, step.pick);
        QCOMPARE(dialog->colour().number(), step.after.number());
    }
}

void ColourDialogWindowsTest::eachWindowHasItsOwnCurrentColour()
{
    WindowsColourDialogFactory factory;
    const auto first = factory.create(owner_.get());
    const auto second = factory.create(other_.get());
    Seen seen;
    QVERIFY(ShowAndDo(*first, *owner_, *other_, seen, [&](HWND open) {
        TypeColour(open, kRed);
        Press(open, IDOK);
    }));
    QVERIFY(!ShowAndDo(*second, *other_, *owner_, seen, [&](HWND open) { Press(open, IDCANCEL); }));
    QVERIFY(seen.found);
    QCOMPARE(seen.start.number(), kBlack.number());
    QCOMPARE(first->colour().number(), kRed.number());
    QCOMPARE(second->colour().number(), kBlack.number());
}

void ColourDialogWindowsTest::customColoursLastForTheRun()
{
    WindowsColourDialogFactory factory;
    const auto first = factory.create(owner_.get());
    Seen seen;
    ShowAndDo(*first, *owner_, *other_, seen, [&](HWND open) {
        TypeColour(open, kTeal);
        Press(open, COLOR_ADD);
        Press(open, IDCANCEL);
    });
    QCOMPARE(factory.customColours()[0], static_cast<std::uint32_t>(kTeal.number()));
    // The next dialog, of another window, adds to the same colours.
    const auto second = factory.create(other_.get());
    ShowAndDo(*second, *other_, *owner_, seen, [&](HWND open) {
        TypeColour(open, kRed);
        Press(open, COLOR_ADD);
        Press(open, IDOK);
    });
    const auto& custom = factory.customColours();
    QVERIFY(std::find(custom.begin(), custom.end(), static_cast<std::uint32_t>(kRed.number())) !=
            custom.end());
    QVERIFY(std::all_of(custom.begin() + 2, custom.end(), [](std::uint32_t colour) {
        return colour == static_cast<std::uint32_t>(kWhite.number());
    }));
}

void ColourDialogWindowsTest::programEndingEndsTheDialog()
{
    // The program's windows go on answering while the dialog is open, and
    // the end of the program ends the dialog, as it ends the toolkit's.
    WindowsColourDialogFactory factory;
    const auto dialog = factory.create(owner_.get());
    Seen seen;
    QVERIFY(!ShowAndDo(*dialog, *owner_, *other_, seen, [](HWND) {
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }));
    QVERIFY(seen.found);
    QVERIFY(!IsWindow(seen.handle));
    QVERIFY(IsWindowEnabled(Handle(*owner_)));
    QCOMPARE(dialog->colour().number(), kBlack.number());
    // The end asked for stays asked for until a main loop has run and
    // ended; the next tests need loops that run.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

void ColourDialogWindowsTest::ownerGoingEndsTheDialog()
{
    WindowsColourDialogFactory factory;
    const auto dialog = factory.create(owner_.get());
    Seen seen;
    QWidget& owner = *owner_;
    QVERIFY(!ShowAndDo(*dialog, owner, *other_, seen, [&](HWND) {
        QMetaObject::invokeMethod(
            qApp, [&] { owner_.reset(); }, Qt::QueuedConnection);
    }));
    QVERIFY(seen.found);
    QVERIFY(!owner_);
    QVERIFY(!IsWindow(seen.handle));
}

QTEST_MAIN(ColourDialogWindowsTest)
#include "colour_dialog_windows_test.moc"

#include "ui/find_bar.h"

#include "ui/pad_view.h"
#include "ui/qt_text.h"

#include <algorithm>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QShortcut>

namespace quill
{

namespace
{

// Wide enough for a line of code to look for.
constexpr int kFieldChars = 24;

bool IsEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

FindBar::FindBar(PadView& pad)
    : QFrame(pad.parentWidget()), pad_(pad),
      find_(pad.model(), [this](const SearchResult& result) { found(result); })
{
    setObjectName(QStringLiteral("FindBar"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    setAutoFillBackground(true);
    auto* label = new QLabel(QStringLiteral("Find:"), this);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("Find"));
    field_->setAccessibleName(QStringLiteral("Find"));
    field_->setMinimumWidth(field_->fontMetrics().averageCharWidth() * kFieldChars);
    label->setBuddy(field_);
    matchCase_ = new QCheckBox(QStringLiteral("Match case"), this);
    matchCase_->setObjectName(QStringLiteral("MatchCase"));
    // A click on the box leaves the keyboard in the field, for Enter and F3.
    matchCase_->setFocusPolicy(Qt::TabFocus);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("FindStatus"));
    // Room for the longest thing the label says, so the bar keeps its size.
    status_->setMinimumWidth(status_->fontMetrics().horizontalAdvance(QStringLiteral("Not found")));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    row->addWidget(label);
    row->addWidget(field_);
    row->addWidget(matchCase_);
    row->addWidget(status_);
    connect(field_, &QLineEdit::textEdited, this, &FindBar::needleChanged);
    connect(matchCase_, &QCheckBox::toggled, this, &FindBar::needleChanged);
    field_->installEventFilter(this);
    pad_.installEventFilter(this);
    hide();
}

void FindBar::AddKeys(QWidget& window, const std::function<FindBar&()>& bar)
{
    auto add = [&](QKeySequence key, void (FindBar::*action)()) {
        auto* shortcut = new QShortcut(key, &window);
        connect(shortcut, &QShortcut::activated, &window, [bar, action] { (bar().*action)(); });
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_F), &FindBar::open);
    add(QKeySequence(Qt::Key_F3), &FindBar::findNext);
    add(QKeySequence(Qt::SHIFT | Qt::Key_F3), &FindBar::findPrevious);
}

void FindBar::open()
{
    place();
    show();
    raise();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void FindBar::leave()
{
    find_.cancel();
    hide();
    pad_.setFocus(Qt::OtherFocusReason);
    pad_.ensureCaretVisible();
}

void FindBar::findNext()
{
    // With nothing searched for yet, F3 opens the field to type it in.
    if (field_->text().isEmpty())
        return open();
    search(false, pad_.model().selectionEnd());
}

void FindBar::findPrevious()
{
    if (field_->text().isEmpty())
        return open();
    search(true, pad_.model().selectionStart());
}

void FindBar::needleChanged()
{
    // The search starts where the match so far starts, so a longer needle
    // keeps to it while it still matches.
    if (field_->text().isEmpty()) {
        find_.cancel();
        status_->clear();
        return;
    }
    search(false, pad_.model().selectionStart());
}

void FindBar::search(bool backward, std::size_t from)
{
    const SearchOptions options{.matchCase = matchCase_->isChecked(), .backward = backward};
    find_.start(ToText(field_->text()), options, from);
}

void FindBar::found(const SearchResult& result)
{
    // 1. What the field says: that the search went round, or found nothing.
    if (result.state == SearchState::NotFound)
        status_->setText(QStringLiteral("Not found"));
    else
        status_->setText(result.wrapped ? QStringLiteral("Wrapped") : QString());
    if (result.state != SearchState::Found)
        return;
    // 2. The match selected and in view.
    pad_.editor().select(result.position, result.position + result.length);
    pad_.ensureCaretVisible();
}

void FindBar::place()
{
    // Over the pad's top right corner, inside its frame and left of its
    // scroll bar, and inside the window where the pad reaches past it.
    adjustSize();
    const QRect pad = pad_.geometry();
    const QWidget* bar = pad_.verticalScrollBar();
    const int inside = pad_.frameWidth();
    const int right = std::min(pad.right() - inside - (bar->isVisible() ? bar->width() : 0),
                               parentWidget()->width() - 1);
    move(std::max(pad.left() + inside, right - width() + 1), pad.top() + inside);
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &pad_) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            place();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (IsEnter(key)) {
        if (key.modifiers() & Qt::ShiftModifier)
            findPrevious();
        else
            findNext();
        return true;
    }
    if (key.key() == Qt::Key_Escape && !key.modifiers()) {
        leave();
        return true;
    }
    return false;
}

} // namespace quill

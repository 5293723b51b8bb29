#pragma once

#include "ui/pad_find.h"

#include <functional>
#include <QFrame>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace quill
{

class PadView;

// Find in the pad: a field labelled "Find:" that stands over the pad's top
// right corner, leaving the pad the size the window gives it, with a "Match
// case" box and a label that says when a search went round an end.
//
// Ctrl+F opens it and puts the keyboard in it. Typing searches from the
// start of the pad's selection (or its caret) as the needle grows; Enter and
// F3 go to the next match, Shift+Enter and Shift+F3 to the one before; Esc
// closes it and gives the keyboard back to the pad, the match selected and in
// view. F3 with the field closed repeats the last search.
class FindBar final : public QFrame
{
    Q_OBJECT

public:
    // The bar goes in the pad's parent.
    explicit FindBar(PadView& pad);
    // Its keys go in window, which makes the bar on the first of them when
    // it has not made it yet: bar gives the window's bar.
    static void AddKeys(QWidget& window, const std::function<FindBar&()>& bar);

    void open();
    void leave();
    void findNext();
    void findPrevious();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void needleChanged();
    void search(bool backward, std::size_t from);
    void found(const SearchResult& result);
    void place();

    PadView& pad_;
    QLineEdit* field_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QLabel* status_ = nullptr;
    PadFind find_;
};

} // namespace quill

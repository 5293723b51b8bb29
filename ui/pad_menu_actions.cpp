#include "ui/pad_menu_actions.h"

#include "core/text/buffer_reader.h"
#include "core/text/editable_text.h"
#include "core/text/last_block.h"
#include "core/vb/chain_statements.h"
#include "ui/qt_text.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace quill
{

namespace
{

// The text goes out as it stands: unlike a copy of a selection, which takes
// the platform's line breaks, a block keeps its CR LF for the VB 6 editor.
void CopyExactly(TextView text)
{
    QGuiApplication::clipboard()->setText(ToQString(text));
}

void CopyLastBlock(const EditableText& pad)
{
    const BufferReader reader(pad.buffer());
    CopyExactly(LastBlock(reader));
}

void CopyLastBlockForVb(const EditableText& pad, const AnsiCodePage& codePage)
{
    const BufferReader reader(pad.buffer());
    if (const std::optional<Text> statements = ChainStatements(LastBlock(reader), codePage))
        CopyExactly(*statements);
}

bool LastBlockIsChain(const EditableText& pad)
{
    const BufferReader reader(pad.buffer());
    return IsChainBlock(LastBlock(reader));
}

} // namespace

void AddLastBlockActions(QMenu& menu, const EditableText& pad, const AnsiCodePage& codePage)
{
    menu.addSeparator();
    QAction* block = menu.addAction(QStringLiteral("Copy Last Block"));
    block->setObjectName(QStringLiteral("copyLastBlock"));
    QObject::connect(block, &QAction::triggered, &menu, [&pad] { CopyLastBlock(pad); });
    QAction* forVb = menu.addAction(QStringLiteral("Copy Last Block For VB"));
    forVb->setObjectName(QStringLiteral("copyLastBlockForVb"));
    forVb->setEnabled(LastBlockIsChain(pad));
    QObject::connect(forVb, &QAction::triggered, &menu,
                     [&pad, &codePage] { CopyLastBlockForVb(pad, codePage); });
}

} // namespace quill

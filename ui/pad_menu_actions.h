#pragma once

class QMenu;

namespace quill
{

class AnsiCodePage;
class EditableText;

// Adds the pad's own entries after a menu's standard ones, behind a
// separator: "Copy Last Block", which copies the text after the pad's last
// CR LF CR LF (or the whole pad) exactly, its CR LF line breaks kept; and
// "Copy Last Block For VB", enabled only when that block is a chain block,
// which copies the Visual Basic 6 statements that build its chain into HData.
// Each reads the pad when it is chosen.
void AddLastBlockActions(QMenu& menu, const EditableText& pad, const AnsiCodePage& codePage);

} // namespace quill

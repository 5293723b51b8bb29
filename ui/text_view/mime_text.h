#pragma once

#include <QString>

class QMimeData;

namespace quill
{

// Whether data offers text, and that text exactly as the data holds it,
// converted once at most: a text the data holds as a QString (a copy made
// in this program) is taken as it is, without a copy; UTF-8 bytes (from
// another program) are decoded once, a leading U+FEFF and a NUL staying
// characters of the text, where the conversion QMimeData::text() makes
// would take the one as a byte-order mark and the platform may drop the
// other.
bool HasText(const QMimeData* data);
QString TextOf(const QMimeData* data);

} // namespace quill

#pragma once

#include "core/text/text.h"

class QMimeData;

namespace quill
{

// Whether data offers text, and that text exactly as its UTF-8 bytes say:
// a leading U+FEFF and a NUL stay characters of the text, where the
// conversion QMimeData::text() makes would take the one as a byte-order
// mark and the platform may drop the other.
bool HasText(const QMimeData* data);
Text TextOf(const QMimeData* data);

} // namespace quill

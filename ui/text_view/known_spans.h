#pragma once

#include "core/text/text.h"
#include "ui/text_view/char_advances.h"

#include <cstddef>
#include <vector>

namespace quill
{

// The pen position at the end of each span of `spacing` units through a
// stretch of text given as two pieces one after the other, from pen position
// x, for as many whole spans from its start as hold only units whose advance
// is known already; it costs what it gives, and a piece or two more. A huge stretch is read in
// pieces on all the cores. The positions are those a walk unit by unit finds: advances are whole
// 64ths of a pixel, which add exactly in any order.
std::vector<double> KnownSpanEnds(const CharAdvances& advances, TextView first, TextView second,
                                  std::size_t spacing, double x);

} // namespace quill

// String After and String Before: one marker, and the snippet keeps the text
// on one side of it. Their windows are laid out alike; the numbers that differ
// are given per window.
#pragma once

#include "ui/parse/parse_tool.h"

#include <array>

namespace quill::marker
{

// The controls, named once for the tables and the handlers.
inline constexpr const char* kData = "Text1";
inline constexpr const char* kString = "Text2";
inline constexpr const char* kDataTo = "Text3";
inline constexpr const char* kOk = "Command1";

inline constexpr const char* kLiteralFields[] = {kString};
inline constexpr const char* kReads[] = {kData, kString, kDataTo};

// What sets the two windows apart.
struct Differences {
    int dataLabelWidth;
    // The tab index of each control, in the order of the table below.
    std::array<int, 7> tabIndex;
    TextView marker;
    TextView markerHint;
    TextView dataToHint;
};

constexpr std::array<ControlRow, 7> Controls(const Differences& w)
{
    using enum ControlKind;
    return {{
        {Label, "Label1", u"Data:", 120, 120, w.dataLabelWidth, 255, w.tabIndex[0]},
        {SingleLineBox, kData, u"Text1.Text", 840, 120, 2175, 285, w.tabIndex[1], "Label1",
         kDataHint},
        {Button, kOk, u"OK", 3120, 120, 735, 255, w.tabIndex[2]},
        {Label, "Label2", u"String:", 120, 480, 615, 255, w.tabIndex[3]},
        {SingleLineBox, kString, w.marker, 840, 480, 3015, 285, w.tabIndex[4], "Label2",
         w.markerHint},
        {Label, "Label3", u"Data To:", 120, 840, 735, 255, w.tabIndex[5]},
        {SingleLineBox, kDataTo, u"Text2.Text", 840, 840, 3015, 285, w.tabIndex[6], "Label3",
         w.dataToHint},
    }};
}

} // namespace quill::marker

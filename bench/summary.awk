# Reads Google Benchmark CSV files and prints each target's ratio.
BEGIN { FS = "," }
/^name,/ {
    for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); col[$i] = i }
    next
}
col["name"] && NF > 3 {
    name = $col["name"]; gsub(/"/, "", name)
    split(name, part, "/")
    t = $col["real_time"]
    unit = $col["time_unit"]
    scale = unit == "ns" ? 1e-6 : unit == "us" ? 1e-3 : unit == "s" ? 1e3 : 1
    ms[part[1] "/" part[2]] = t * scale
    if ("floor_ratio" in col && $col["floor_ratio"] != "")
        floor[part[1] "/" part[2]] = $col["floor_ratio"]
    if (part[1] == "Typing")
        typing[part[2] "/" part[3] "/" part[4] "/" part[5]] = \
            ("median_us" in col && $col["median_us"] != "") ? $col["median_us"] * 1e-3 : t * scale
    if ("ratio" in col && $col["ratio"] != "")
        ratio[part[1] "/" part[2] "/" part[3]] = $col["ratio"]
}
END {
    KB = 512; MB = 524288
    printf "1. append 1 KB to a pad of 50 MB vs empty pad: %.2f x (target 2 x)\n", ms["AppendToPad/" 50*MB] / ms["AppendToPad/0"]
    for (b = 1; b <= 2; b++) {
        chain = b == 1 ? "HexChain" : "TextChain"
        printf "2. %s: vs writing floor at 1 KB %.2f x, 1 MB %.2f x, 10 MB %.2f x, 50 MB %.2f x (target 4 x); 50 MB / 1 MB %.1f (target 55)\n",
            chain, floor[chain "/" KB], floor[chain "/" MB], floor[chain "/" 10*MB], floor[chain "/" 50*MB],
            ms[chain "/" 50*MB] / ms[chain "/" MB]
    }
    printf "3. Hex To vb Code OK vs appending its block: 1 MB %.2f x, 10 MB %.2f x (target 3 x)\n",
        ms["HexToVbCodeOk/" MB] / ms["AppendHexBlock/" MB], ms["HexToVbCodeOk/" 10*MB] / ms["AppendHexBlock/" 10*MB]
    printf "3. Text To vb Code OK vs appending its block: 1 MB %.2f x, 10 MB %.2f x (target 3 x)\n",
        ms["TextToVbCodeOk/" MB] / ms["AppendTextBlock/" MB], ms["TextToVbCodeOk/" 10*MB] / ms["AppendTextBlock/" 10*MB]
    printf "5. Hex To vb Code OK of 4 MB vs the same steps on plain strings: %.2f x (target 3 x)\n",
        ms["HexToVbCodeOk/" 4*MB] / ms["HexPlainSteps/" 4*MB]
    printf "6. first paint of a 12 MB line vs QPlainTextEdit: %.3f x (target 0.05 x)\n",
        ms["FirstPaintPad/" 12*MB] / ms["FirstPaintStock/" 12*MB]
    printf "7. append 1 KB to a pad holding a 12 MB line vs empty pad: %.2f x (target 2 x)\n",
        ms["AppendToPadWithLongLine/" 12*MB] / ms["AppendToPad/0"]
    printf "8. with a 50 MB line vs a 1 KB line: repaint %.2f x, caret blink %.2f x (target 2 x)\n",
        ms["Repaint/" 50*MB] / ms["Repaint/" KB], ms["Blink/" 50*MB] / ms["Blink/" KB]
    printf "9. memory kept vs the text's UTF-16 size: 50 MB of short lines %.2f x, a 12 MB line %.2f x (target 1.5 x)\n",
        ratio["MemoryKept/" 50*MB "/0"], ratio["MemoryKept/" 12*MB "/1"]
    printf "10. peak during a 4 MB Hex To vb Code OK vs the final pad text: %.2f x (target 3 x)\n",
        ratio["HexOkPeak/" 4*MB "/iterations:3"]
    if (("0/0/0/1") in typing) {
        split("start middle end", at, " ")
        for (edit = 0; edit <= 1; edit++) {
            for (painted = 0; painted <= 1; painted++) {
                line = sprintf("13. %s, %s, vs the empty pad:",
                    edit ? "undo and redo of a typed character" : "one typed character",
                    painted ? "painted" : "model updated")
                for (shape = 1; shape <= 2; shape++) {
                    line = line sprintf(" %s", shape == 1 ? "50 MB of 80-character lines" : "one 50 MB line")
                    for (where = 0; where <= 2; where++)
                        line = line sprintf(" %s %.2f x", at[where + 1],
                            typing[shape "/" where "/" edit "/" painted] / typing["0/" where "/" edit "/" painted])
                    line = line (shape == 1 ? ";" : "")
                }
                print line " (target 2 x)"
            }
        }
    }
    if (("StdSearch/0") in ms) {
        for (n = 0; n <= 2; n++) {
            line = sprintf("14. find in a 200 MB pad vs std::search, needle %d:", n)
            split("FindMatchCase FindIgnoreCase FindIgnoreCaseBackward FindIgnoreCaseInBuffer", kind, " ")
            for (k = 1; k <= 4; k++)
                line = line sprintf(" %s %.2f x", kind[k], ms[kind[k] "/" n] / ms["StdSearch/" n])
            print line " (target 2 x)"
        }
        printf "15. one step of an incremental search: %.2f ms, %.2f ms, %.2f ms (a frame is 16.7 ms)\n",
            ms["FindStep/0"], ms["FindStep/1"], ms["FindStep/2"]
    }
}

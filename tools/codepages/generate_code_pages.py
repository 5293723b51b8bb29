#!/usr/bin/env python3
"""Writes core/codepages/cp<N>.inc, the ANSI code pages the program knows, from
Wine's code page tables (Debian package libwine, /usr/share/wine/nls/c_<N>.nls).

Each table is the binary code page format of the platform's national language
support files: a header, the byte-to-character table (single bytes, then one
256-entry table per lead byte), then the character-to-byte table for all
65,536 UTF-16 units, best-fit entries included. The program converts one
UTF-16 unit at a time, exactly as that character-to-byte table says.

The output lists, per code page:
  m <code> <unit>...     codes from <code> on decode to these units, in order
  e <unit> <code>...     units from <unit> on whose code is not the inverse of
                         the m lines (best fit, and units with several codes)
A token XXXX+n stands for n + 1 values counting up from XXXX. Every other unit
gives 63, the question mark.

After writing, the output is read back with a parser of its own and compared
with the tables for every unit and every code. With --check-dump PROGRAM, the
program's own conversion (PROGRAM <code page> prints the code of each of the
65,536 units, one per line) is compared with the tables as well.

It also writes core/codepages/digests.txt: for each page, the SHA-256 of the
text the program's dump must print by the tables (each unit's signed code and a
line feed). The test suite checks the built program against those digests on
every machine, with no Wine installed.
"""
import argparse
import hashlib
import pathlib
import struct
import subprocess
import sys

PAGES = [874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258]
TOKENS_PER_LINE = 16
QUESTION_MARK = 0x3F


class Table:
    """One code page file of Wine's nls folder."""

    def __init__(self, path):
        raw = path.read_bytes()
        words = struct.unpack(f"<{len(raw) // 2}H", raw[: len(raw) // 2 * 2])
        header = words[0]
        self.number = words[1]
        self.double_byte = words[2] == 2
        self.default_unit = words[4]
        lead_ranges = words[7:13]
        self.lead_bytes = []
        for packed in lead_ranges:
            low, high = packed & 0xFF, packed >> 8
            if packed:
                self.lead_bytes.extend(range(low, high + 1))
        at = header
        wide_table = at + words[at] + 1
        single = words[at + 1 : at + 257]
        at += 257
        if words[at]:  # glyph table, not used
            at += 256
        at += 1
        has_lead_tables = self.double_byte and words[at] != 0
        offsets = at + 1  # per byte: where its trail table starts, 0 for a single byte
        self.decode = {}  # code -> unit, codes with a character of their own
        for byte in range(256):
            offset = words[offsets + byte] if has_lead_tables else 0
            if offset:
                for trail in range(256):
                    unit = words[offsets + offset + trail]
                    if unit != self.default_unit:
                        self.decode[byte * 256 + trail] = unit
            else:
                self.decode[byte] = single[byte]
        if self.double_byte:
            self.encode = list(words[wide_table : wide_table + 65536])
        else:
            start = wide_table * 2
            self.encode = list(raw[start : start + 65536])
        assert len(self.encode) == 65536

    def code(self, unit):
        """The signed 16-bit code of one unit."""
        value = self.encode[unit]
        return value - 65536 if value >= 0x8000 else value


def inverse(decode):
    """unit -> the lowest code that decodes to it."""
    result = {}
    for code in sorted(decode):
        result.setdefault(decode[code], code)
    return result


def runs(pairs):
    """(key, value) pairs sorted by key -> lines of (first key, [tokens])."""
    lines = []
    previous_key = previous_value = None
    for key, value in pairs:
        if lines and key == previous_key + 1:
            tokens = lines[-1][1]
            if value == previous_value + 1:
                tokens[-1][1] += 1
            elif len(tokens) < TOKENS_PER_LINE:
                tokens.append([value, 0])
            else:
                lines.append((key, [[value, 0]]))
        else:
            lines.append((key, [[value, 0]]))
        previous_key, previous_value = key, value
    return lines


def hex_code(value, double_byte):
    return f"{value:04X}" if double_byte and value > 0xFF else f"{value:02X}"


def write_page(table, source_name):
    out = [
        f"// Windows code page {table.number}: written by tools/codepages/generate_code_pages.py",
        f"// from {source_name}; see core/codepages/README.md. Do not edit by hand.",
        f'R"cp(cp {table.number}',
    ]
    if table.lead_bytes:
        out.append("lead " + " ".join(f"{b:02X}" for b in table.lead_bytes))
    out.append(f"default {table.default_unit:04X}")
    for first, tokens in runs(sorted(table.decode.items())):
        text = " ".join(f"{v:04X}" + (f"+{n}" if n else "") for v, n in tokens)
        out.append(f"m {hex_code(first, table.double_byte)} {text}")
    back = inverse(table.decode)
    exceptions = []
    for unit in range(65536):
        expected = back.get(unit, QUESTION_MARK)
        if table.encode[unit] != expected:
            exceptions.append((unit, table.encode[unit]))
    for first, tokens in runs(exceptions):
        text = " ".join(hex_code(v, table.double_byte) + (f"+{n}" if n else "") for v, n in tokens)
        out.append(f"e {first:04X} {text}")
    out.append(')cp"')
    return "\n".join(out) + "\n"


def read_page(text):
    """Reads a written page back: (encode list of 65,536 codes, decode dict)."""
    body = text.split('R"cp(', 1)[1].rsplit(')cp"', 1)[0]
    decode = {}
    exceptions = {}
    for line in body.splitlines():
        kind, _, rest = line.partition(" ")
        if kind not in ("m", "e"):
            continue
        fields = rest.split()
        key = int(fields[0], 16)
        for token in fields[1:]:
            value, _, more = token.partition("+")
            value = int(value, 16)
            for step in range(int(more or 0) + 1):
                (decode if kind == "m" else exceptions)[key] = value + step
                key += 1
    back = inverse(decode)
    encode = [exceptions.get(u, back.get(u, QUESTION_MARK)) for u in range(65536)]
    return encode, decode


def signed(value):
    return value - 65536 if value >= 0x8000 else value


def dump_text(codes):
    """What a code page dump prints for these 65,536 signed codes."""
    return "".join(f"{c}\n" for c in codes)


def digest(codes):
    return hashlib.sha256(dump_text(codes).encode("ascii")).hexdigest()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--nls", default="/usr/share/wine/nls", type=pathlib.Path)
    parser.add_argument("--out", default=pathlib.Path(__file__).resolve().parents[2] / "core/codepages",
                        type=pathlib.Path)
    parser.add_argument("--check-only", action="store_true",
                        help="compare the files in --out with the tables; write nothing")
    parser.add_argument("--check-dump", metavar="PROGRAM",
                        help="also compare PROGRAM <code page>'s codes with the tables")
    args = parser.parse_args()

    failures = 0
    digests = []
    for number in PAGES:
        source = args.nls / f"c_{number}.nls"
        table = Table(source)
        target = args.out / f"cp{number}.inc"
        if not args.check_only:
            target.write_text(write_page(table, f"Wine's {source.name}"))
        encode, decode = read_page(target.read_text())
        wrong = [u for u in range(65536) if encode[u] != table.encode[u]]
        wrong_codes = [c for c in table.decode if decode.get(c) != table.decode[c]]
        extra_codes = [c for c in decode if c not in table.decode]
        if args.check_dump:
            dumped = subprocess.run([args.check_dump, str(number)], check=True,
                                    capture_output=True, text=True).stdout.split()
            program = [int(v) for v in dumped]
            wrong += [u for u in range(65536)
                      if u >= len(program) or program[u] != table.code(u)]
        digests.append(f"cp{number} {digest(table.code(u) for u in range(65536))}\n")
        status = "ok" if not (wrong or wrong_codes or extra_codes) else "DIFFERS"
        print(f"cp{number}: {target.stat().st_size} bytes, 65536 units, "
              f"{len(table.decode)} codes: {status}"
              + (f" ({len(wrong)} units, {len(wrong_codes) + len(extra_codes)} codes)"
                 if status != "ok" else ""))
        failures += status != "ok"
    digest_file = args.out / "digests.txt"
    if not args.check_only:
        digest_file.write_text("".join(digests))
    elif digest_file.read_text() != "".join(digests):
        print(f"{digest_file.name}: DIFFERS from the tables")
        failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes a list of a few hundred addresses of the bundled sample, as users' lists come: a
heading, UTF-8 and CP949 lines, LF, CR LF and lone CR line ends, blank lines, an address that
does not exist, a CP949 byte pair no character maps to, no line end after the last line.

    make_list.py SAMPLE_SOURCES_FOLDER OUTPUT
"""
import glob
import os
import sys


def addresses(folder):
    for path in sorted(glob.glob(os.path.join(folder, "road_db_*.txt"))):
        with open(path, encoding="utf-8") as f:
            next(f)
            for row in f:
                c = row.rstrip("\r\n").split("|")
                number = c[11] + ("-" + c[12] if c[12] != "0" else "")
                yield " ".join(part for part in (c[1], c[3], c[5], c[8], number) if part)


def main(folder, output):
    lines = [("수취인|주소".encode("utf-8"), b"\r\n")]
    for k, address in enumerate(list(addresses(folder))[::8]):
        text = "고객%d|%s" % (k, address)
        if k % 9 == 4:
            text = "고객%d|%s 없는로 %d" % (k, address.split()[0], k)
        data = text.encode("cp949") if k % 3 == 1 else text.encode("utf-8")
        if k == 10:  # a user-defined CP949 pair in the name
            data = "고객".encode("cp949") + b"\xc9\xa1" + data[4:]
        lines.append((data, (b"\n", b"\r\n", b"\r")[k % 5 % 3]))
        if k % 23 == 22:
            lines.append((b"", b"\r" if k % 2 else b"\r\n"))
    lines[-1] = (lines[-1][0], b"")
    with open(output, "wb") as out:
        out.write(b"".join(text + end for text, end in lines))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))

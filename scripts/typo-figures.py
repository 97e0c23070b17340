#!/usr/bin/env python3
"""Share of one-edit typos of real road names that `dorvanta-cli suggest` corrects.

Takes road names with real building numbers from a built data folder (default: the bundled
sample in build/bin), makes one typo per address (a jamo of one syllable changed, a syllable
changed, missing or extra; never another existing road name), half of them with the district
named, and counts the inputs whose proposals hold the right road and number. Deterministic.

    /usr/bin/python3 scripts/typo-figures.py [--data build/bin/] [--count 300]
"""
import argparse
import random
import sqlite3
import subprocess
import sys

BASE, LAST = 0xAC00, 0xD7A3


def jamo(c):
    n = ord(c) - BASE
    return n // 588, n // 28 % 21, n % 28


def syllable(i, m, f):
    return chr(BASE + (i * 21 + m) * 28 + f)


def typo(name, rng):
    kind = rng.choice(["jamo", "syllable", "missing", "extra"])
    at = rng.randrange(len(name))
    if kind == "missing" and len(name) > 2:
        return kind, name[:at] + name[at + 1:]
    if kind == "extra":
        return kind, name[:at] + rng.choice(name) + name[at:]
    c = name[at]
    if not BASE <= ord(c) <= LAST:
        return kind, name[:at] + "가" + name[at + 1:]
    i, m, f = jamo(c)
    if kind == "jamo":
        part = rng.randrange(3)
        if part == 0:
            i = (i + rng.randrange(1, 19)) % 19
        elif part == 1:
            m = (m + rng.randrange(1, 21)) % 21
        else:
            f = (f + rng.randrange(1, 28)) % 28
    else:
        i, m = (i + rng.randrange(1, 19)) % 19, (m + rng.randrange(1, 21)) % 21
    return kind, name[:at] + syllable(i, m, f) + name[at + 1:]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--data", default="build/bin/")
    ap.add_argument("--cli", default="build/bin/dorvanta-cli")
    ap.add_argument("--count", type=int, default=300)
    ap.add_argument("--misses", action="store_true", help="list the typos without the right proposal")
    args = ap.parse_args()
    db = sqlite3.connect(args.data.rstrip("/") + "/db/telvora.db")
    rows = db.execute(
        "SELECT DISTINCT SI_NM, IFNULL(SGG_NM, ''), RD_NM, BD_MA_SN FROM PICMT0885"
        " WHERE UDRGRND_YN = '0' AND BD_SB_SN = 0 ORDER BY 1, 2, 3, 4").fetchall()
    names = {r[0] for r in db.execute("SELECT RD_NM FROM SIDORD")}
    names |= {r[0] for r in db.execute("SELECT EMD_NM FROM SIDOLN")}
    names |= {r[0] for r in db.execute("SELECT RI_NM FROM SIDOLN WHERE RI_NM IS NOT NULL")}
    rng = random.Random(20261213)
    cases = []
    while len(cases) < args.count:
        si, sgg, road, number = rng.choice(rows)
        kind, typed = typo(road, rng)
        if typed in names or len(typed) < 2:
            continue
        district = sgg.split(" ")[-1] + " " if sgg and rng.random() < 0.5 else ""
        cases.append((kind, f"{district}{typed} {number}", f" {road} {number}", sgg))
    run = subprocess.run([args.cli, "suggest", "--tsv", "--data", args.data],
                         input="\n".join(c[1] for c in cases) + "\n", capture_output=True, text=True)
    proposals = {}
    for line in run.stdout.splitlines():
        n, _, text = line.partition("\t")
        proposals.setdefault(int(n), []).append(text)
    by_kind = {}
    loose = 0  # the right road and number in any district (inputs without a district are ambiguous)
    for n, (kind, typed, wanted, sgg) in enumerate(cases, 1):
        right = [p.endswith(wanted) and (not sgg or f" {sgg} " in p) for p in proposals.get(n, [])]
        hit, first = any(right), bool(right) and right[0]
        if args.misses and not hit:
            print("miss", kind, typed, wanted, proposals.get(n, [])[:3])
        loose += any(p.endswith(wanted) for p in proposals.get(n, []))
        k = by_kind.setdefault(kind, [0, 0, 0])
        k[0] += 1
        k[1] += hit
        k[2] += first
    total = [sum(v[i] for v in by_kind.values()) for i in range(3)]
    for kind, (n, hit, first) in sorted(by_kind.items()):
        print(f"{kind:9} {n:4} typos, right road and number proposed {hit:4} ({100 * hit / n:5.1f} %), first {first}")
    print(f"{'all':9} {total[0]:4} typos, right road and number proposed {total[1]:4}"
          f" ({100 * total[1] / total[0]:5.1f} %), first {total[2]} ({100 * total[2] / total[0]:5.1f} %)")
    print(f"right road and number in any district: {loose} ({100 * loose / total[0]:5.1f} %)")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Share of one-edit typos of real road and building names that `dorvanta-cli suggest` corrects.

Takes road names with real building numbers, and building names with their place, from a built
data folder (default: the bundled sample in build/bin), makes one typo per address (a jamo of one
syllable changed, a syllable changed, missing or extra; never another existing road, place or
building name), half of them with the district named, and counts the inputs whose proposals hold
the right road and number, or the right building name in its dong or village. Deterministic.

    /usr/bin/python3 scripts/typo-figures.py [--data build/bin/] [--count 300] [--buildings 200]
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
    ap.add_argument("--count", type=int, default=300, help="road-name typos")
    ap.add_argument("--buildings", type=int, default=200, help="building-name typos")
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
    report("road and number", cases, suggest(args, cases), args.misses)

    # Building names whose right address (province, district, dong or village, name) the engine
    # assigns: a proposal is only ever such an address.
    places = db.execute(
        "SELECT DISTINCT SI_NM, IFNULL(SGG_NM, ''), EMD_NM, IFNULL(RI_NM, ''), DISPLAY_WORD, SEARCH_WORD"
        " FROM PICMT0885 WHERE SEARCH_WORD <> '' ORDER BY 1, 2, 3, 4, 5").fetchall()
    full = [" ".join(w for w in p[:5] if w) for p in places]
    parsed = subprocess.run([args.cli, "--data", args.data, "parse"], input="\n".join(full) + "\n",
                            capture_output=True, text=True).stdout.splitlines()
    assigned = [p for p, line in zip(places, parsed) if line.split("\t")[1] == "0"]
    print(f"building places {len(places)}, their address assigned by the engine {len(assigned)}")
    taken = names | {r[0] for r in db.execute("SELECT SEARCH_WORD FROM PICMT0885")}
    taken |= {w for r in db.execute("SELECT SGG_NM FROM SIDOLN WHERE SGG_NM IS NOT NULL") for w in r[0].split(" ")}
    sure, ambiguous = [], []
    while len(sure) + len(ambiguous) < args.buildings:
        si, sgg, emd, ri, shown, name = rng.choice(assigned)
        kind, typed = typo(name, rng)
        if typed in taken or len(typed) < 2 or typed[0].isdigit():
            continue
        district = sgg.split(" ")[-1] if sgg and rng.random() < 0.5 else ""
        same = sum(1 for p in places if p[5] == name and district in p[1].split(" ") + [""][:not district])
        case = (kind, f"{district} {typed}".strip(), f" {emd}{' ' + ri if ri else ''} {shown}", sgg)
        (sure if same == 1 else ambiguous).append(case)
    report("building name in its place (one place named)", sure, suggest(args, sure), args.misses)
    wide = [(kind, typed, " " + wanted.split(" ")[-1], "") for kind, typed, wanted, _ in ambiguous]
    report("building name (several places of the name)", wide, suggest(args, wide), False)
    return 0


def suggest(args, cases):
    run = subprocess.run([args.cli, "suggest", "--tsv", "--data", args.data],
                         input="\n".join(c[1] for c in cases) + "\n", capture_output=True, text=True)
    proposals = {}
    for line in run.stdout.splitlines():
        n, _, text = line.partition("\t")
        proposals.setdefault(int(n), []).append(text)
    return proposals


def report(what, cases, proposals, misses):
    by_kind = {}
    loose = 0  # right in any district (inputs without a district are ambiguous)
    for n, (kind, typed, wanted, sgg) in enumerate(cases, 1):
        right = [p.endswith(wanted) and (not sgg or f" {sgg} " in p) for p in proposals.get(n, [])]
        hit, first = any(right), bool(right) and right[0]
        if misses and not hit:
            print("miss", kind, typed, wanted, proposals.get(n, [])[:3])
        loose += any(p.endswith(wanted) for p in proposals.get(n, []))
        k = by_kind.setdefault(kind, [0, 0, 0])
        k[0] += 1
        k[1] += hit
        k[2] += first
    total = [sum(v[i] for v in by_kind.values()) for i in range(3)]
    print(f"== {what}")
    for kind, (n, hit, first) in sorted(by_kind.items()):
        print(f"{kind:9} {n:4} typos, right {what} proposed {hit:4} ({100 * hit / n:5.1f} %), first {first}")
    print(f"{'all':9} {total[0]:4} typos, right {what} proposed {total[1]:4}"
          f" ({100 * total[1] / total[0]:5.1f} %), first {total[2]} ({100 * total[2] / total[0]:5.1f} %)")
    print(f"right {what} in any district: {loose} ({100 * loose / total[0]:5.1f} %)")


if __name__ == "__main__":
    sys.exit(main())

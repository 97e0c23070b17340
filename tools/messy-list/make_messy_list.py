#!/usr/bin/env python3
"""Writes a messy address list from the bundled sample and scores an assignment of it.

Every line of the list is "expected postcode TAB kind TAB address": a real building of
data/sample/sources written the way people type it. The expected postcode is empty for an
address that names no single place (ambiguous, or a number that does not exist); any postcode
given to such a line counts as wrong.

    make_messy_list.py write LIST.tsv
    cut -f3 LIST.tsv | build/bin/dorvanta-cli assign > ASSIGNED.tsv
    make_messy_list.py score LIST.tsv ASSIGNED.tsv

The list is deterministic: the same sample gives the same lines.
"""
import collections
import pathlib
import random
import sys

SOURCES = pathlib.Path(__file__).resolve().parents[2] / "data" / "sample" / "sources"

SHORT = {
    "서울특별시": "서울", "부산광역시": "부산", "대구광역시": "대구", "인천광역시": "인천",
    "광주광역시": "광주", "대전광역시": "대전", "울산광역시": "울산", "세종특별자치시": "세종",
    "강원특별자치도": "강원", "경기도": "경기", "경상남도": "경남", "경상북도": "경북",
    "전라남도": "전남", "전북특별자치도": "전북", "제주특별자치도": "제주", "충청남도": "충남",
    "충청북도": "충북",
}
PER_KIND = 60


def buildings():
    rows = []
    for path in sorted(SOURCES.glob("road_db_*.txt")):
        lines = path.read_text(encoding="utf-8").splitlines()
        head = lines[0].split("|")
        for line in lines[1:]:
            rows.append(dict(zip(head, line.split("|"))))
    return rows


def number(r):
    n = r["건물번호본번"] + ("-" + r["건물번호부번"] if r["건물번호부번"] not in ("", "0") else "")
    return ("지하 " if r["지하여부"] == "1" else "") + n


def place_key(r):
    return (r["시도"], r["시군구"], r["도로명"], number(r))


def write(out_path):
    rows = buildings()
    rnd = random.Random(20261213)
    by_place = collections.defaultdict(set)
    by_road_number = collections.defaultdict(set)
    for r in rows:
        by_place[place_key(r)].add(r["우편번호"])
        by_road_number[(r["도로명"], number(r))].add(r["우편번호"])
    # Buildings whose full address names one postcode.
    sure = [r for r in rows if len(by_place[place_key(r)]) == 1]
    lines = []

    def add(kind, expected, address):
        lines.append((expected, kind, address))

    def sample(pool, count=PER_KIND):
        pool = list(pool)
        rnd.shuffle(pool)
        return pool[:count]

    def area(r):
        return (r["시군구"] + " ") if r["시군구"] else ""

    dong_areas = [r for r in sure if r["법정동명"].endswith(("동", "가")) and not r["읍면"]]
    for r in sample(dong_areas):
        add("동 before road", r["우편번호"],
            f"{SHORT[r['시도']]} {area(r)}{r['법정동명']} {r['도로명']} {number(r)}")
    village = [r for r in sure if r["리명"]]
    for r in sample(village, 30):
        add("리 before road", r["우편번호"],
            f"{r['시도']} {area(r)}{r['읍면']} {r['리명']} {r['도로명']} {number(r)}")
    with_district = [r for r in sure if r["시군구"] and " " not in r["시군구"]]
    for i, r in enumerate(sample(with_district)):
        glued = r["시군구"] + r["도로명"]
        num = number(r)
        forms = [f"{r['시도']} {glued} {num}", f"{SHORT[r['시도']]} {glued}{num}" if " " not in num else f"{SHORT[r['시도']]} {glued} {num}"]
        add("district glued", r["우편번호"], forms[i % 2])
    latin = [r for r in sure if any("A" <= c <= "Z" for c in r["도로명"])]
    for i, r in enumerate(sample(latin, 20)):
        road = [r["도로명"].lower(), r["도로명"], r["도로명"].capitalize()][i % 3]
        lead = f"{SHORT[r['시도']]} " if i % 2 else ""
        add("Latin road", r["우편번호"], f"{lead}{area(r)}{road} {number(r)}")
    dotted = [r for r in sure if "·" in r["도로명"]]
    for i, r in enumerate(sample(dotted, 24)):
        mark = ".ㆍ-"[i % 3]
        lead = f"{SHORT[r['시도']]} {area(r)}" if i % 2 else ""
        add("middle dot", r["우편번호"], f"{lead}{r['도로명'].replace('·', mark)} {number(r)}")
    complexes = [r for r in sure if r["시군구용건물명"][-2:] in ("단지",) or r["시군구용건물명"].endswith("차")]
    for r in sample(complexes, 30):
        name = r["시군구용건물명"]
        cut = len(name.rstrip("단지차")) - len(name.rstrip("단지차").rstrip("0123456789"))
        spaced = name[: len(name.rstrip("단지차")) - cut] + " " + name[len(name.rstrip("단지차")) - cut:]
        add("complex spaced", r["우편번호"], f"{SHORT[r['시도']]} {area(r)}{r['도로명']} {number(r)} {spaced}")
    for i, r in enumerate(sample(sure)):
        parts = [SHORT[r["시도"]], r["시군구"], r["도로명"], number(r)]
        parts = [p for p in parts if p]
        seps = ["  ", " , ", ",", " ,  "]
        text = parts[0]
        for j, p in enumerate(parts[1:]):
            text += seps[(i + j) % len(seps)] + p
        add("spaces and commas", r["우편번호"], text)
    towns = [r for r in sure if r["읍면"]]
    for r in sample(towns):
        add("읍면 without county", r["우편번호"], f"{r['읍면']} {r['도로명']} {number(r)}")
    ambiguous = [r for r in rows if len(by_road_number[(r["도로명"], number(r))]) > 1]
    seen = set()
    for r in sample(ambiguous, 200):
        key = (r["도로명"], number(r))
        if key in seen or len(seen) >= 40:
            continue
        seen.add(key)
        add("ambiguous", "", f"{r['도로명']} {number(r)}")
    for r in sample(sure, 30):
        add("number that does not exist", "", f"{SHORT[r['시도']]} {area(r)}{r['도로명']} 9{r['건물번호본번']}7")
    with open(out_path, "w", encoding="utf-8") as f:
        for expected, kind, address in lines:
            f.write(f"{expected}\t{kind}\t{address}\n")
    print(f"{len(lines)} lines written to {out_path}")


def score(list_path, assigned_path):
    wanted = [l.rstrip("\n").split("\t") for l in open(list_path, encoding="utf-8")]
    got = [l.rstrip("\n").split("\t") for l in open(assigned_path, encoding="utf-8")]
    if len(wanted) != len(got):
        sys.exit(f"{len(wanted)} lines listed, {len(got)} assigned")
    kinds = collections.OrderedDict()
    wrong = []
    for (expected, kind, address), (postcode, result, *_rest) in zip(wanted, got):
        k = kinds.setdefault(kind, [0, 0, 0, collections.Counter()])
        k[0] += 1
        if postcode and postcode == expected:
            k[1] += 1
        elif postcode:
            k[2] += 1
            wrong.append((kind, address, expected, postcode))
        else:
            k[3][result] += 1
    findable = sum(k[0] for kind, k in kinds.items() if kind not in ("ambiguous", "number that does not exist"))
    assigned = sum(k[1] for kind, k in kinds.items() if kind not in ("ambiguous", "number that does not exist"))
    print(f"{'kind':28} lines assigned wrong  failures")
    for kind, (n, ok, bad, types) in kinds.items():
        print(f"{kind:28} {n:5} {ok:8} {bad:5}  {dict(types)}")
    print(f"findable lines assigned: {assigned}/{findable} = {100.0 * assigned / max(findable, 1):.1f} %")
    print(f"wrong postcodes: {len(wrong)}")
    for w in wrong:
        print("  wrong:", *w)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "write":
        write(sys.argv[2])
    elif len(sys.argv) == 4 and sys.argv[1] == "score":
        score(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)

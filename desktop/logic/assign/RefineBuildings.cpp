// The building phase of the address correction: a building name among the last words of the
// address, looked up in PICMT0885 and written in its display form.
#include <functional>

#include "logic/assign/AnsiBytes.h"
#include "logic/assign/CleanupRules.h"
#include "logic/assign/RefineSteps.h"
#include "logic/assign/RefineWords.h"
#include "logic/assign/SyllableClasses.h"

namespace assign {

namespace {

// Where a building name may stand: a word, or two neighbouring words glued.
struct BuildingSlot {
    int first = 0;  // index of the (first) word
    bool pair = false;
    QString raw;
};

// Pairs from the end while the second word is at index 3 or more, then single words from the
// last down to index 2; `lastTwo` keeps only texts within the last two words.
QList<BuildingSlot> buildingSlots(const QStringList &words, bool lastTwo) {
    const int n = static_cast<int>(words.size());
    QList<BuildingSlot> out;
    for (int k = n - 1; k >= 3 && (!lastTwo || k == n - 1); --k) out.append({k - 1, true, words[k - 1] + words[k]});
    for (int k = n - 1; k >= 2 && (!lastTwo || k >= n - 2); --k) out.append({k, false, words[k]});
    return out;
}

QString removeBlanks(QString text) {
    return text.remove(u' ');
}

// The building name inside a text: 아파트 for a letter A (unless "A동" or "A-" shows a block
// name), without the block and flat numbers, leading numbers, brackets, commas and blanks.
QString buildingText(QString t) {
    if (!t.contains(QStringLiteral("A동"), Qt::CaseInsensitive) && !t.contains(QStringLiteral("A-"), Qt::CaseInsensitive))
        t.replace(QStringLiteral("A"), QStringLiteral("아파트"), Qt::CaseInsensitive);
    t = stripTrailingNumber(t);
    for (int i = 0; i < 2 && endsWithClass(t, SyllableClass::DH); ++i) t = stripTrailingNumber(t.chopped(1));
    t = stripLeadingNumber(t);
    for (const QChar c : {u'(', u')', u'[', u']', u',', u' '}) t.remove(c);
    return t;
}

bool qualifies(const QString &text, const QString &areaText) {
    if (text.size() <= 1 || text == u"번지" || text == u"아파트") return false;
    return !areaText.contains(cutAtNumber(text));
}

// The slot's words with the building text written as `name`; the tail starts at the rewritten
// word. The phase's rest goes when the rewritten text holds it or it holds the building text.
Placement rewrite(const Placement &base, const BuildingSlot &slot, const QString &text, const QString &name) {
    qsizetype at = slot.raw.indexOf(text);
    QString before, after;
    if (at >= 0) {
        before = slot.raw.left(at);
        after = slot.raw.mid(at + text.size());
    } else {  // the name was cleaned beyond recognition: keep the numbers that follow it
        at = 0;
        while (at < slot.raw.size() && !slot.raw[at].isDigit()) ++at;
        after = slot.raw.mid(at);
    }
    Placement p = base;
    const QString rewritten = withSpace(before) + withSpace(name) + after;
    if (slot.pair) {
        p.words[slot.first] = withSpace(before) + name;
        p.words[slot.first + 1] = after;
    } else {
        p.words[slot.first] = rewritten;
    }
    if (removeBlanks(rewritten).contains(p.rest) || p.rest.contains(text)) p.rest.clear();
    p.next = slot.first;
    return p;
}

using Scorer = std::function<int(const BuildingCandidate &)>;
using Finder = std::function<QList<BuildingCandidate>(const QString &text)>;
using Placer = std::function<Placement(const BuildingSlot &, const QString &text, const BuildingCandidate &)>;

// The first qualifying slot with buildings; every building holding the best score placed.
BuildingOutcome searchSlots(RefineContext &ctx, const QList<BuildingSlot> &places, const QString &areaText,
                            const Finder &find, const Scorer &score, const Placer &place) {
    for (const BuildingSlot &slot : places) {
        const QString text = buildingText(slot.raw);
        if (!qualifies(text, areaText) || byteLength(text) <= 2) continue;
        const QList<BuildingCandidate> found = ctx.query(RefineStats::Building, [&] { return find(text); });
        if (found.isEmpty()) continue;
        QList<int> scores;
        for (const BuildingCandidate &b : found) scores.append(score(b));
        BuildingOutcome out;
        const int unique = uniqueBestIndex(scores);
        if (unique >= 0) {
            out.placements.append(place(slot, text, found[unique]));
            return out;
        }
        const int best = scores.at(firstBestIndex(scores));
        out.tied = true;
        for (qsizetype i = 0; i < found.size(); ++i)
            if (scores[i] == best) out.placements.append(place(slot, text, found[i]));
        return out;
    }
    return {};
}

}  // namespace

BuildingOutcome refineBuildingPlaced(RefineContext &ctx, const Placement &placed) {
    const AreaCandidate &a = placed.area;
    QStringList areaForms;
    for (const QString &part : {a.si, a.sgg, a.emd, a.fourth}) areaForms.append(normaliseWord(part));
    const auto score = [&areaForms](const BuildingCandidate &b) {
        const QString joined = b.si + b.sgg + b.emd + b.ri + b.name;
        int n = 0;
        for (const QString &form : areaForms)
            if (!form.isEmpty() && joined.contains(form)) ++n;
        return n;
    };
    const auto find = [&ctx, &a](const QString &text) { return buildingsIn(ctx.dm, a, text); };
    const auto place = [&placed](const BuildingSlot &slot, const QString &text, const BuildingCandidate &b) {
        return rewrite(placed, slot, text, b.name);
    };
    return searchSlots(ctx, buildingSlots(ctx.words, false), removeBlanks(a.si + a.sgg + a.emd + a.fourth), find,
                       score, place);
}

BuildingOutcome refineBuildingUnplaced(RefineContext &ctx) {
    const auto score = [&ctx](const BuildingCandidate &b) { return ctx.score(b.si + b.sgg + b.emd + b.ri + b.rd + b.name); };
    const auto find = [&ctx](const QString &text) { return buildingsAnywhere(ctx.dm, text); };
    const auto place = [&ctx](const BuildingSlot &slot, const QString &text, const BuildingCandidate &b) {
        const Placement base{{b.si, b.sgg, b.emd, b.ri}, QString(), 0, ctx.words};
        return rewrite(base, slot, text, b.name);
    };
    BuildingOutcome out = searchSlots(ctx, buildingSlots(ctx.words, true), QString(), find, score, place);
    if (!out.tied && !out.placements.isEmpty() && !ctx.passesProvince(out.placements.front().area.si))
        out.placements.clear();
    return out;
}

}  // namespace assign

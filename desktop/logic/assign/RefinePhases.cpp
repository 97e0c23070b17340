// The area phases of the address correction: post-office box, road, village and town.
#include <functional>
#include <optional>

#include "logic/assign/CleanupRules.h"
#include "logic/assign/RefineSteps.h"
#include "logic/assign/RefineWords.h"
#include "logic/assign/SyllableClasses.h"
#include "logic/lookup/TextRules.h"

namespace assign {

namespace {

// A text tried by a phase: one word or two neighbouring words glued, and the index of the word
// after it.
struct TextSlot {
    QString text;
    int next = 0;
    qsizetype firstLength = 0;  // a glued pair: the length of its first word
};

// Glues each word to the next without a blank; `next` is k + 1, the word after the pair, and an
// address of one word yields no pair.
QList<TextSlot> gluedPairs(const QStringList &words) {
    QList<TextSlot> out;
    for (int k = 1; k < words.size(); ++k) out.append({words[k - 1] + words[k], k + 1, words[k - 1].size()});
    return out;
}

// A firstLength of 0 marks a slot that is not glued, so restWithWordBreak returns its rest
// unchanged.
QList<TextSlot> singleWords(const QStringList &words) {
    QList<TextSlot> out;
    for (int k = 0; k < words.size(); ++k) out.append({words[k], k + 1, 0});
    return out;
}

// A rest that starts inside the first word of a glued pair keeps the blank between the two
// words ("테헤란로152" + "3층": the rest is "152 3층", not the number 1523).
QString restWithWordBreak(const TextSlot &slot, const QString &rest) {
    // Worked example: text "테헤란로152" + "3층" has 9 characters and firstLength 7; rest "1523층" has
    // 5, so start is 4, which lies inside the first word, and the result is "152" + ' ' + "3층".
    const qsizetype start = slot.text.size() - rest.size();
    if (slot.firstLength == 0 || !slot.text.endsWith(rest) || start >= slot.firstLength || rest.isEmpty()) return rest;
    return slot.text.mid(start, slot.firstLength - start) + u' ' + slot.text.mid(slot.firstLength);
}

struct KeyAndRest {
    QString key, rest;
};
using KeyOf = std::function<std::optional<KeyAndRest>(const QString &text)>;
using Lookup = std::function<QList<AreaCandidate>(const QString &key)>;

// The first text of `places` whose key has candidates.
std::optional<PhaseCandidates> firstWithCandidates(RefineContext &ctx, RefineStats::Phase phase,
                                                   const QList<TextSlot> &places, const KeyOf &keyOf,
                                                   const Lookup &lookup) {
    // Slots are tried in order and the first whose key has any candidates wins; later slots are
    // never looked up, even if their candidates would score higher.
    for (const TextSlot &slot : places) {
        const std::optional<KeyAndRest> k = keyOf(slot.text);
        if (!k) continue;
        QList<AreaCandidate> found = lookup(k->key);
        if (found.isEmpty()) continue;
        PhaseCandidates c;
        c.phase = phase;
        c.candidates = std::move(found);
        c.rest = restWithWordBreak(slot, k->rest);
        c.next = slot.next;
        // Each score counts the address words whose form occurs in the candidate's four parts
        // joined, so scores[i] belongs to candidates[i].
        for (const AreaCandidate &a : std::as_const(c.candidates)) c.scores.append(ctx.score(a.si + a.sgg + a.emd + a.fourth));
        return c;
    }
    return std::nullopt;
}

std::optional<PhaseCandidates> pairsThenSingles(RefineContext &ctx, RefineStats::Phase phase, const KeyOf &keyOf,
                                                const Lookup &lookup) {
    // Glued pairs come first, so a name written with a blank inside is tried as one text before
    // its words are tried alone.
    auto found = firstWithCandidates(ctx, phase, gluedPairs(ctx.words), keyOf, lookup);
    return found ? found : firstWithCandidates(ctx, phase, singleWords(ctx.words), keyOf, lookup);
}

// A text whose last syllable of `cls` lies after any 시 군 구: the text up to and including that
// syllable and the text after it.
std::optional<KeyAndRest> splitAfterClass(const QString &text, SyllableClass cls) {
    const qsizetype end = lastClassEndIndex(text, cls);
    // Example: "종로구" under RGRG ends its 로 at 2 but its 구 at 3, so it is not split into road key
    // "종로".
    if (end == 0 || end <= lastClassEndIndex(text, SyllableClass::SGG)) return std::nullopt;
    return KeyAndRest{text.left(end), text.mid(end)};
}

std::optional<PhaseCandidates> boxPhase(RefineContext &ctx) {
    static const QString box = QStringLiteral("사서함");
    if (!ctx.address.contains(box)) return std::nullopt;
    const KeyOf keyOf = [](const QString &text) -> std::optional<KeyAndRest> {
        const qsizetype at = text.indexOf(box);
        if (at < 0) return std::nullopt;
        // Example: "광화문사서함123" gives key "광화문" and rest "123"; a text that starts with 사서함 uses
        // 사서함 itself as the key.
        return KeyAndRest{at == 0 ? box : text.left(at), text.mid(at + box.size())};
    };
    const Lookup lookup = [&ctx](const QString &key) {
        return ctx.query(RefineStats::Box, [&] { return boxOffices(ctx.dm, key); });
    };
    return pairsThenSingles(ctx, RefineStats::Box, keyOf, lookup);
}

std::optional<PhaseCandidates> roadPhase(RefineContext &ctx) {
    if (lastClassEndIndex(ctx.address, SyllableClass::RGRG) == 0) return std::nullopt;
    const KeyOf keyOf = [](const QString &text) { return splitAfterClass(text, SyllableClass::RGRG); };
    const Lookup lookup = [&ctx](const QString &key) {
        return ctx.query(RefineStats::Road, [&] { return roads(ctx.dm, key); });
    };
    return pairsThenSingles(ctx, RefineStats::Road, keyOf, lookup);
}

// The word at `next` is skipped when it ends with 리.
int skipVillageWord(const QStringList &words, int next) {
    // Moving `next` past a word ending in 리 keeps that word out of the tail that formResult
    // appends.
    return next < words.size() && endsWithClass(words[next], SyllableClass::R) ? next + 1 : next;
}

std::optional<PhaseCandidates> villagePhase(RefineContext &ctx) {
    if (!ctx.address.contains(u'리')) return std::nullopt;
    const KeyOf keyOf = [](const QString &text) -> std::optional<KeyAndRest> {
        const qsizetype at = text.lastIndexOf(u'리');
        if (at < 0) return std::nullopt;
        QString rest = text.mid(at + 1);
        // The rest loses everything up to its last 구 or 반: "2구3반" becomes empty, while a rest
        // holding neither is kept whole because lastClassEndIndex returns 0.
        rest = rest.mid(lastClassEndIndex(rest, SyllableClass::GU));  // "2구3반" and the like go
        return KeyAndRest{stripTrailingNumber(text.left(at)) + u'리', rest};
    };
    const Lookup lookup = [&ctx](const QString &key) {
        return ctx.query(RefineStats::Village, [&] { return villages(ctx.dm, key); });
    };
    auto found = pairsThenSingles(ctx, RefineStats::Village, keyOf, lookup);
    if (found) found->next = skipVillageWord(ctx.words, found->next);
    return found;
}

std::optional<PhaseCandidates> townPhase(RefineContext &ctx) {
    if (lastClassEndIndex(ctx.address, SyllableClass::EMDGR) == 0) return std::nullopt;
    const KeyOf keyOf = [](const QString &text) -> std::optional<KeyAndRest> {
        const auto split = splitAfterClass(text, SyllableClass::EMDGR);
        if (!split) return std::nullopt;
        // The unit is the town's last syllable; with 가 the number stays in the stem ("종로1가" keeps
        // "종로1"), otherwise it is stripped ("역삼1동" gives "역삼").
        const QChar unit = split->key.back();
        QString stem = split->key.chopped(1);
        if (unit != u'가') stem = stripTrailingNumber(stem);
        // A one-syllable stem gets its unit back, so "중동" looks up "중동" rather than every town
        // starting with "중".
        if (stem.size() == 1) stem += unit;
        if (stem.isEmpty()) return std::nullopt;  // "101동": no town to look for
        return KeyAndRest{stem, split->rest};
    };
    const Lookup lookup = [&ctx](const QString &stem) {
        // A prefix look-up on the town name; when it finds nothing, the stem is mapped to a legal
        // dong name and that name is looked up as a prefix. Each step counts as a separate Town
        // query.
        QList<AreaCandidate> found = ctx.query(RefineStats::Town, [&] { return townsStartingWith(ctx.dm, stem); });
        if (!found.isEmpty()) return found;
        const QString legal = ctx.query(RefineStats::Town, [&] { return legalDongOf(ctx.dm, stem); });
        if (legal.isEmpty()) return found;
        return ctx.query(RefineStats::Town, [&] { return townsStartingWith(ctx.dm, legal); });
    };
    // The town phase reverses the usual order and tries single words before glued pairs.
    auto found = firstWithCandidates(ctx, RefineStats::Town, singleWords(ctx.words), keyOf, lookup);
    if (!found) found = firstWithCandidates(ctx, RefineStats::Town, gluedPairs(ctx.words), keyOf, lookup);
    if (found) {
        // A rest ending in 리 is cleared so it does not reach the tail.
        if (endsWithClass(found->rest, SyllableClass::R)) found->rest.clear();
        found->next = skipVillageWord(ctx.words, found->next);
    }
    return found;
}

// The phase's place when one candidate alone scores best and passes the province check.
bool accept(const RefineContext &ctx, const PhaseCandidates &c, Placement &placed) {
    // uniqueBestIndex returns 0 for a lone candidate and -1 for a tie. A unique best still fails
    // when the first word named a province that its si does not hold, and that leaves `placed`
    // untouched.
    const int best = uniqueBestIndex(c.scores);
    if (best < 0 || !ctx.passesProvince(c.candidates[best].si)) return false;
    placed = {c.candidates[best], c.rest, c.next, ctx.words};
    return true;
}

}  // namespace

RefineContext::RefineContext(const QString &text, TdmMain &module, RefineStats &counters)
    : dm(module), stats(counters), address(text), words(SplitText(text, QStringLiteral(" "))) {
    for (const QString &w : std::as_const(words)) forms.append(normaliseWord(w));
    if (!words.isEmpty()) {
        const QString full = query(RefineStats::Province, [&] { return provinceFullName(words.front(), dm); });
        if (!full.isEmpty()) provinceForm = forms.front();
    }
}

int RefineContext::score(const QString &joined) const {
    int n = 0;
    // Empty forms are skipped because QString::contains with an empty text is always true and
    // would add one to every candidate's score.
    for (const QString &form : forms)
        if (!form.isEmpty() && joined.contains(form)) ++n;
    return n;
}

bool RefineContext::passesProvince(const QString &si) const {
    // Example: first word "충남" normalises to "충청남", which si "충청남도" holds.
    return provinceForm.isEmpty() || si.contains(provinceForm);
}

bool placeByArea(RefineContext &ctx, Placement &placed, QList<PhaseCandidates> &had) {
    // Phases run in this order. The first accepted phase ends the loop, and any earlier phases
    // that were not accepted stay in `had`.
    for (const auto phase : {boxPhase, roadPhase, villagePhase, townPhase}) {
        const std::optional<PhaseCandidates> c = phase(ctx);
        if (!c) continue;
        if (accept(ctx, *c, placed)) return true;
        had.append(*c);
    }
    return false;
}

QList<Placement> poolCandidates(const RefineContext &ctx, const QList<PhaseCandidates> &had) {
    QList<Placement> pooled;
    for (const PhaseCandidates &c : had) {
        // Each `had` entry holds at least one candidate, because firstWithCandidates skips empty
        // look-ups, so firstBestIndex never returns -1 here.
        const int best = c.scores.at(firstBestIndex(c.scores));
        for (qsizetype i = 0; i < c.candidates.size(); ++i)
            if (c.scores[i] == best) pooled.append({c.candidates[i], c.rest, c.next, ctx.words});
    }
    return pooled;
}

QString formResult(const Placement &p) {
    QString tail = p.rest;
    // Trailing blanks are cut from the built tail before each non-empty word from `next` on is
    // joined through withSpace.
    for (qsizetype i = p.next; i < p.words.size(); ++i) {
        if (p.words[i].isEmpty()) continue;
        qsizetype end = tail.size();
        while (end > 0 && tail[end - 1] == u' ') --end;
        tail = withSpace(tail.left(end)) + p.words[i];
    }
    return withSpace(p.area.si) + withSpace(p.area.sgg) + withSpace(p.area.emd) + withSpace(p.area.fourth) +
           splitLeadingNumber(tail);
}

}  // namespace assign

#include "logic/assign/AddressRefiner.h"

#include "logic/assign/RefineSteps.h"
#include "logic/assign/TThdVerification.h"
#include "logic/base/Blanks.h"
#include "logic/base/EngineParse.h"
#include "logic/lookup/AreaTables.h"
#include "logic/lookup/TypoProposals.h"

#include <algorithm>

namespace assign {

namespace {

// Several buildings or places fit: row 0 lists them all, row > 0 takes `chosen` (an index of
// `options`, -1 for none) and marks it as one of several.
Refinement several(const QList<Placement> &options, int row, int chosen, bool lastFirst) {
    Refinement r;
    if (row > 0) {
        if (chosen < 0) return r;
        r.proposal = formResult(options[chosen]);
        r.severalCandidates = true;
        return r;
    }
    for (qsizetype i = 0; i < options.size(); ++i)
        r.candidates.append(formResult(options[lastFirst ? options.size() - 1 - i : i]));
    return r;
}

Refinement single(const Placement &p) {
    Refinement r;
    r.proposal = formResult(p);
    return r;
}

// The first option whose province passes the check; -1 when none does.
int firstPassing(const RefineContext &ctx, const QList<Placement> &options) {
    for (qsizetype i = 0; i < options.size(); ++i)
        if (ctx.passesProvince(options[i].area.si)) return static_cast<int>(i);
    return -1;
}

// Row > 0 among pooled places: the last one whose province passes the check.
int lastPassing(const RefineContext &ctx, const QList<Placement> &pooled) {
    for (qsizetype i = pooled.size() - 1; i >= 0; --i)
        if (ctx.passesProvince(pooled[i].area.si)) return static_cast<int>(i);
    return -1;
}

// True when the engine assigns `p`'s address, or when the engine is not loaded (nothing to ask).
bool assignable(const Placement &p) {
    const int code = ParseWithEngine(formResult(p)).code;
    return code == 0 || code == -1;
}

QList<Placement> onlyAssignable(const QList<Placement> &options) {
    QList<Placement> kept;
    std::copy_if(options.cbegin(), options.cend(), std::back_inserter(kept), assignable);
    return kept;
}

// The words of the address that name a city, county or district (not the province).
QStringList namedDistricts(const RefineContext &ctx) {
    QStringList named;
    for (qsizetype i = 0; i < ctx.words.size(); ++i) {
        const QString &w = ctx.words[i];
        SearchQuery q;
        if (w.size() < 2 || FindProvince(q, w)) continue;
        if (w.endsWith(u'구') || w.endsWith(u'군') || w.endsWith(u'시')) named.append(w);
    }
    return named;
}

bool inNamedDistrict(const QStringList &named, const Placement &p) {
    const QStringList sgg = p.area.sgg.split(u' ', Qt::SkipEmptyParts);
    return std::any_of(named.cbegin(), named.cend(), [&](const QString &w) { return sgg.contains(w); });
}

// Places in a district the address names come first (kept in their order); for a failure row
// only they are offered when there are any.
QList<Placement> namedDistrictFirst(const RefineContext &ctx, QList<Placement> options, int row, bool lastFirst) {
    const QStringList named = namedDistricts(ctx);
    if (named.isEmpty()) return options;
    if (lastFirst) std::reverse(options.begin(), options.end());
    auto in = [&](const Placement &p) { return inNamedDistrict(named, p); };
    const auto split = std::stable_partition(options.begin(), options.end(), in);
    if (row > 0 && split != options.begin()) options.erase(split, options.end());
    if (lastFirst) std::reverse(options.begin(), options.end());
    return options;
}

Refinement fromPlaced(RefineContext &ctx, const Placement &placed, int row) {
    const BuildingOutcome b = refineBuildingPlaced(ctx, placed);
    if (b.tied) {
        const QList<Placement> kept = onlyAssignable(b.placements);
        return kept.isEmpty() ? Refinement{} : several(kept, row, 0, false);
    }
    const Placement &p = b.placements.isEmpty() ? placed : b.placements.front();
    return assignable(p) ? single(p) : Refinement{};
}

Refinement refineWords(RefineContext &ctx, int row) {
    Placement placed;
    QList<PhaseCandidates> had;
    if (placeByArea(ctx, placed, had)) return fromPlaced(ctx, placed, row);
    const BuildingOutcome b = refineBuildingUnplaced(ctx);
    if (b.tied) {
        const QList<Placement> kept = onlyAssignable(b.placements);
        return several(kept, row, firstPassing(ctx, kept), false);
    }
    if (!b.placements.isEmpty()) return assignable(b.placements.front()) ? single(b.placements.front()) : Refinement{};
    const QList<Placement> pooled = poolCandidates(ctx, had);
    if (pooled.size() <= 1) return {};
    const QList<Placement> kept = namedDistrictFirst(ctx, onlyAssignable(pooled), row, true);
    if (kept.size() == 1) return row > 0 ? several(kept, row, 0, true) : single(kept.front());
    return several(kept, row, lastPassing(ctx, kept), true);
}

// The typo proposals as the correction offers them: one as the proposal, several as the
// candidate list (row 0) or the best of them marked as one of several (row > 0).
Refinement fromTypos(const QList<TypoProposal> &typos, int row) {
    Refinement r;
    if (typos.isEmpty()) return r;
    if (row > 0 || typos.size() == 1) {
        r.proposal = typos.front().address;
        r.severalCandidates = typos.size() > 1;
        return r;
    }
    for (const TypoProposal &t : typos) r.candidates.append(t.address);
    return r;
}

}  // namespace

const char *RefineStats::phaseName(int phase) {
    static const char *const names[kPhases] = {"province", "box", "road", "village", "town", "building"};
    return phase >= 0 && phase < kPhases ? names[phase] : "";
}

Refinement refineAddress(const QString &address, int row, TdmMain &dm, RefineStats *stats) {
    if (blanks::trimBlanks(address).isEmpty()) return {};
    RefineStats local;
    RefineContext ctx(address, dm, stats ? *stats : local);
    if (ctx.words.isEmpty()) return {};
    Refinement r = refineWords(ctx, row);
    if (r.proposal.isEmpty() && r.candidates.isEmpty()) r = fromTypos(TypoProposals(dm, address), row);
    return r;
}

QString refineInput(const QString &addr1, const QString &addr2, bool forList) {
    static const QString apartment = QStringLiteral("아파트");
    QString a = joinAddress(addr1, addr2);
    a.replace(u'\t', u' ');
    a.replace(QStringLiteral(" @"), apartment).replace(QStringLiteral("@"), apartment);
    a.replace(QStringLiteral(" APT"), apartment, Qt::CaseInsensitive).replace(QStringLiteral("APT"), apartment, Qt::CaseInsensitive);
    if (forList) a.replace(u'.', u'·');
    return a;
}

QString cleanUpProposal(const QString &proposal) {
    if (!proposal.endsWith(u')') || proposal.contains(u'(')) return proposal;
    QString out = proposal;
    return out.remove(u')');
}

}  // namespace assign

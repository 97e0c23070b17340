#include "logic/assign/AddressRefiner.h"

#include "logic/assign/RefineSteps.h"
#include "logic/assign/TThdVerification.h"
#include "logic/base/Blanks.h"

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

Refinement refineWords(RefineContext &ctx, int row) {
    Placement placed;
    QList<PhaseCandidates> had;
    if (placeByArea(ctx, placed, had)) {
        const BuildingOutcome b = refineBuildingPlaced(ctx, placed);
        if (b.tied) return several(b.placements, row, 0, false);
        return single(b.placements.isEmpty() ? placed : b.placements.front());
    }
    const BuildingOutcome b = refineBuildingUnplaced(ctx);
    if (b.tied) return several(b.placements, row, firstPassing(ctx, b.placements), false);
    if (!b.placements.isEmpty()) return single(b.placements.front());
    const QList<Placement> pooled = poolCandidates(ctx, had);
    if (pooled.size() <= 1) return {};
    return several(pooled, row, lastPassing(ctx, pooled), true);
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
    return refineWords(ctx, row);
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

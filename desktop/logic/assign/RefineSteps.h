// The steps of the address correction shared by its files: the words of the address with their
// compared forms, a placement (an area with the tail that follows it), the four area phases, the
// pooling of their candidates and the building phase.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include "logic/assign/AddressRefiner.h"
#include "logic/assign/RefineQueries.h"

namespace assign {

// The address being corrected and what every step compares against it.
class RefineContext {
public:
    RefineContext(const QString &address, TdmMain &dm, RefineStats &stats);

    TdmMain &dm;
    RefineStats &stats;
    QString address;
    QStringList words;
    QStringList forms;     // normaliseWord of each word
    QString provinceForm;  // normaliseWord of the first word when it is a short province name

    // Number of address words whose form occurs in `joined`.
    int score(const QString &joined) const;
    // True when the first word names no province or `si` holds its form.
    bool passesProvince(const QString &si) const;

    // Runs `lookup` as one query of `phase`, counting it and its time.
    template <typename Lookup>
    auto query(RefineStats::Phase phase, Lookup lookup) {
        QElapsedTimer timer;
        timer.start();
        ++stats.queries[phase];
        auto result = lookup();
        stats.nanoseconds[phase] += timer.nsecsElapsed();
        return result;
    }
};

// An area found for the address, with the tail that follows it: the rest of the matched word
// and the words from `next` on.
struct Placement {
    AreaCandidate area;
    QString rest;
    int next = 0;
    QStringList words;
};

// The candidates of one area phase that had any.
struct PhaseCandidates {
    RefineStats::Phase phase = RefineStats::Box;
    QList<AreaCandidate> candidates;
    QList<int> scores;
    QString rest;
    int next = 0;
};

// The four area phases in order (box, road, village, town) until one places the address. The
// phases that had candidates are appended to `had`.
bool placeByArea(RefineContext &ctx, Placement &placed, QList<PhaseCandidates> &had);

// Every candidate holding its phase's first best score, phase by phase.
QList<Placement> poolCandidates(const RefineContext &ctx, const QList<PhaseCandidates> &had);

// What the building phase found: no building (empty), one best building, or the tied ones.
struct BuildingOutcome {
    QList<Placement> placements;
    bool tied = false;
};
// A placed address: the buildings of its area named in one of its last words.
BuildingOutcome refineBuildingPlaced(RefineContext &ctx, const Placement &placed);
// An address no area phase placed: any building named in its last two words; a unique best
// building is kept only when it passes the province check.
BuildingOutcome refineBuildingUnplaced(RefineContext &ctx);

// withSpace(SI) + withSpace(SGG) + withSpace(EMD) + withSpace(fourth) + splitLeadingNumber(tail).
QString formResult(const Placement &p);

}  // namespace assign

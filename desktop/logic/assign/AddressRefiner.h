// The address correction: proposes a corrected address for a failed row from the address
// database (post-office boxes, roads, villages, towns and buildings), or, when several places
// fit equally well, the candidates. Keeps no state between calls.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

class TdmMain;

namespace assign {

struct Refinement {
    QString proposal;                // the proposed address; empty when none
    bool severalCandidates = false;  // row > 0: proposal is one of several (수정리스트 "0")
    QStringList candidates;          // row 0: the candidate list's address texts, in list order
};

// Where the correction spends its queries and time (for measurements).
struct RefineStats {
    enum Phase { Province, Box, Road, Village, Town, Building, kPhases };
    std::array<int, kPhases> queries{};
    std::array<qint64, kPhases> nanoseconds{};
    static const char *phaseName(int phase);
};

// `row` 0: the candidate list of one failure row (candidates filled when several places fit);
// row > 0: a failure row of the clean-up run (one proposal, severalCandidates when it was chosen
// among several). Throws DbError. Queries through the calling thread's connection of `dm`.
Refinement refineAddress(const QString &address, int row, TdmMain &dm, RefineStats *stats = nullptr);

// 주소1 and 주소2 joined as the proposal list and the clean-up run do it: both trimmed, a blank
// between them when 주소2 is not empty; TAB → blank; " @", "@", " APT", "APT" (any case) → 아파트;
// for the list also "." → "·".
QString refineInput(const QString &addr1, const QString &addr2, bool forList);

// The clean-up run's form of a proposal: every ")" removed when it ends with ")" and holds no "(".
QString cleanUpProposal(const QString &proposal);

}  // namespace assign

// Proposals for an address whose road, dong or village name does not exist in the place it
// names: the names of that place within one edit (see NameEdit.h) that carry the typed number,
// each checked through the engine, so that every proposal is an address the assignment assigns.
#pragma once

#include <QList>
#include <QString>

class TdmMain;

// The window and the terminal show at most this many.
inline constexpr int kShownTypoProposals = 5;
inline const QString kTypoProposalsTitle = QStringLiteral("혹시 이 주소를 찾으셨나요?");

struct TypoProposal {
    QString address;   // the full address: province, district, road or dong and village, number, the typed rest
    QString postcode;  // what the engine assigns to it
};

// The proposals for `typed`, best first: the named district first, then the smaller edit, then
// the road or lot with more buildings; at most `limit`. None when the typed name exists in the
// place, when no number follows it, or when the engine is not loaded. Throws DbError.
QList<TypoProposal> TypoProposals(TdmMain &dm, const QString &typed, int limit = kShownTypoProposals);

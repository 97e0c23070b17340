// Proposals for an address whose road, dong, village or building name does not exist in the
// place it names: the names within one edit (see NameEdit.h), roads and lots only where they carry
// the typed number, each checked through the engine, so that every proposal is an address the
// assignment assigns.
#pragma once

#include <QList>
#include <QString>

class TdmMain;

// The window and the terminal show at most this many.
inline constexpr int kShownTypoProposals = 5;
inline const QString kTypoProposalsTitle = QStringLiteral("혹시 이 주소를 찾으셨나요?");

struct TypoProposal {
    QString address;   // the full address: province, district, road or dong and village, number (or the
                       // dong, village and building name), the typed rest
    QString postcode;  // what the engine assigns to it
};

// The proposals for `typed`, best first: the named district first, then the smaller edit, then
// the road, lot or building name with more buildings; at most `limit`. A name followed by a number
// is read as a road, dong or village, and as a building name when no such name is near; a building
// name is the last word that is no number (what follows it, such as "101동 1203호", is kept).
// None when the typed name exists in the place or when the engine is not loaded. Throws DbError.
QList<TypoProposal> TypoProposals(TdmMain &dm, const QString &typed, int limit = kShownTypoProposals);

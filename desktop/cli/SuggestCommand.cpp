// dorvanta-cli suggest: the address correction of the workbench's failure list for each address.
#include "CommandLine.h"
#include "Commands.h"
#include "DataFolder.h"
#include "Terminal.h"
#include "logic/assign/AddressRefiner.h"
#include "logic/base/Blanks.h"
#include "logic/base/DataModule.h"

namespace cli {

namespace {

QString withoutTrailingBlanks(QString text) {
    while (!text.isEmpty() && blanks::isBlank(text.back())) text.chop(1);
    return text;
}

// Writes the candidate lines of `address`, or its single proposal; false when there is none.
// A database error ends the command (thrown on).
bool suggestOne(const QString &address, TdmMain &dm) {
    const assign::Refinement r = assign::refineAddress(assign::refineInput(address, QString(), true), 0, dm);
    const QStringList lines = r.candidates.isEmpty() && !r.proposal.isEmpty() ? QStringList{r.proposal} : r.candidates;
    for (const QString &line : lines) out(withoutTrailingBlanks(line));
    if (lines.isEmpty()) err(QStringLiteral("- 제안할 주소가 없습니다: ") + address);
    return !lines.isEmpty();
}

}  // namespace

int runSuggest(const QStringList &args) {
    CommandLine line;
    if (!line.parse(args)) return kUsage;
    TdmMain dm(line.dataDir());
    if (!openData(dm, DataUse::Database)) return kUsage;
    bool allFound = true;
    try {
        forEachItem(line.words(), blanks::trimBlanks,
                    [&](const QString &address) { allFound = suggestOne(address, dm) && allFound; });
    } catch (const DbError &e) {
        err(QStringLiteral("DB 에러!!: ") + e.message());
        return kUsage;
    }
    return allFound ? kFound : kNothing;
}

}  // namespace cli

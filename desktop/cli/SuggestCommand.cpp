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

// How the proposals of the inputs are written: one input alone as plain lines, several as blocks
// headed "# N input", or with --tsv "N TAB proposal" lines.
struct SuggestOutput {
    bool tsv = false;
    bool blocks = false;
};

// Writes the candidate lines of input `number`, or its single proposal; false when there is none.
// A database error ends the command (thrown on).
bool suggestOne(int number, const QString &address, TdmMain &dm, const SuggestOutput &how) {
    const assign::Refinement r = assign::refineAddress(assign::refineInput(address, QString(), true), 0, dm);
    const QStringList lines = r.candidates.isEmpty() && !r.proposal.isEmpty() ? QStringList{r.proposal} : r.candidates;
    if (how.blocks && !how.tsv) out(QStringLiteral("# %1 ").arg(number) + address);
    for (const QString &line : lines)
        out(how.tsv ? QString::number(number) + QLatin1Char('\t') + withoutTrailingBlanks(line) : withoutTrailingBlanks(line));
    if (lines.isEmpty()) err(QStringLiteral("- 제안할 주소가 없습니다: ") + address);
    return !lines.isEmpty();
}

}  // namespace

int runSuggest(const QStringList &args) {
    SuggestOutput how;
    CommandLine line;
    line.flag("--tsv", how.tsv);
    if (!line.parse(args)) return kUsage;
    QStringList inputs;
    forEachItem(line.words(), blanks::trimBlanks, [&](const QString &address) { inputs.append(address); });
    how.blocks = inputs.size() > 1;
    TdmMain dm(line.dataDir());
    if (!openData(dm, DataUse::Database)) return kUsage;
    // The engine checks what is proposed; without it the database's corrections still answer.
    if (!startEngineIfSound(dm)) err(QStringLiteral("주소 엔진을 쓸 수 없어 제안 주소를 엔진으로 확인하지 않습니다."));
    bool allFound = true;
    try {
        for (int i = 0; i < inputs.size(); ++i) allFound = suggestOne(i + 1, inputs[i], dm, how) && allFound;
    } catch (const DbError &e) {
        err(QStringLiteral("DB 에러!!: ") + e.message());
        return kUsage;
    }
    return allFound ? kFound : kNothing;
}

}  // namespace cli

// dorvanta-cli assign: the workbench's postcode assignment (two attempts) for each address.
#include "CommandLine.h"
#include "Commands.h"
#include "DataFolder.h"
#include "Terminal.h"
#include "logic/base/Blanks.h"
#include "logic/assign/PostcodeAssigner.h"
#include "logic/assign/ProvinceLookup.h"
#include "logic/base/DataModule.h"

namespace cli {

namespace {

// Assigns postcodes one address at a time. A single province lookup, built on the already opened
// data module, is reused for every address of the run.
class Assigner {
public:
    explicit Assigner(TdmMain &dm) : provinces_(dm) {}

    // Writes "postcode TAB 성공|유형N TAB address"; false when no postcode was found.
    bool assignOne(const QString &address) {
        const assign::Assignment a = assign::assignPostcode(address, provinces_);
        // A database error is reported only on the first address that meets one. Later addresses
        // still run and still print their rows.
        if (!a.dbError.isEmpty() && !dbErrorShown_) {
            err(QStringLiteral("DB 에러!!: ") + a.dbError);
            dbErrorShown_ = true;
        }
        // A row is written for every address, found or not, so the output has one line per address
        // in input order.
        out(QStringList{a.postcode, assign::failureTypeText(a.failureType), address}.join(QLatin1Char('\t')));
        return a.found;
    }

private:
    assign::ProvinceLookup provinces_;
    bool dbErrorShown_ = false;
};

}  // namespace

int runAssign(const QStringList &args) {
    CommandLine line;
    if (!line.parse(args)) return kUsage;
    TdmMain dm(line.dataDir());
    if (!openData(dm, DataUse::Both)) return kUsage;
    Assigner assigner(dm);
    bool allFound = true;
    forEachItem(line.words(), blanks::trimBlanks,
                [&](const QString &address) { allFound = assigner.assignOne(address) && allFound; });
    return allFound ? kFound : kNothing;
}

}  // namespace cli

// dorvanta-cli parse: free-text addresses resolved to postcodes by the engine.
#include "CliCommon.h"
#include "logic/base/DataModule.h"
#include "logic/base/EngineParse.h"
#include "logic/datacheck/DataCheck.h"

namespace cli {

namespace {

// Prints one result line; true when a postcode was found.
bool parseOne(const QString &address) {
    const EngineParse p = ParseWithEngine(address);
    out(QStringList{p.output, QString::number(p.code), QString::number(p.addressType), address}.join(QLatin1Char('\t')));
    return p.code == 0;
}

}  // namespace

int runParse(const QStringList &args) {
    Options o;
    QString error;
    if (!parseOptions(args, true, o, error) || o.fields) {
        if (error.isEmpty()) error = QStringLiteral("parse 에는 --fields 를 쓸 수 없습니다.");
        err(error);
        return kUsage;
    }
    TdmMain dm(o.dataDir);  // only for the data folder: $DORVANTA_HOME or the program's folder
    // The engine needs its own files only; the address database may be missing.
    const DataProblem problem = CheckDataFiles(dm.dataDir());
    const bool databaseOnly =
        problem.kind == DataProblemKind::DatabaseMissing || problem.kind == DataProblemKind::DatabaseTooSmall;
    if ((!databaseOnly && !reportDataProblem(problem)) || !startEngine(dm.dataDir())) return kUsage;
    QStringList addresses = o.words;
    if (addresses.isEmpty()) {
        for (const QString &line : readStandardInput().split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty()) addresses.append(line.trimmed());
    }
    if (o.header) out(QStringLiteral("우편번호\t결과 코드\t주소 유형\t주소"));
    bool anyFound = false;
    for (const QString &address : addresses) anyFound = parseOne(address) || anyFound;
    return anyFound ? kFound : kNothing;
}

}  // namespace cli

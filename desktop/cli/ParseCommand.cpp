// dorvanta-cli parse: free-text addresses resolved to postcodes by the engine.
#include "CommandLine.h"
#include "Commands.h"
#include "DataFolder.h"
#include "Terminal.h"
#include "logic/base/DataModule.h"
#include "logic/base/EngineParse.h"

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
    bool header = false;
    CommandLine line;
    line.flag("--header", header);
    if (!line.parse(args)) return kUsage;
    TdmMain dm(line.dataDir());  // only for the data folder: the engine reads its own files, not the database
    if (!openData(dm, DataUse::Engine)) return kUsage;
    if (header) out(QStringLiteral("우편번호\t결과 코드\t주소 유형\t주소"));
    bool anyFound = false;
    forEachItem(line.words(), [](const QString &text) { return text.trimmed(); },
                [&](const QString &address) { anyFound = parseOne(address) || anyFound; });
    return anyFound ? kFound : kNothing;
}

}  // namespace cli

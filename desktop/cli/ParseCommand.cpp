// dorvanta-cli parse: free-text addresses resolved to postcodes by the engine.
#include <QTextStream>

#include "CliCommon.h"
#include "logic/base/Cp949.h"
#include "logic/base/DataModule.h"
#include "LibKestrionPost.h"

namespace cli {

namespace {

void parseOne(const QString &address) {
    char postcode[16] = {};
    int type = -1;
    const int code = Kestrion_ParseAddress(cp949::encode(address).constData(), postcode, &type);
    out(QStringList{QString::fromLatin1(postcode), QString::number(code), QString::number(type), address}.join(
        QLatin1Char('\t')));
}

}  // namespace

int runParse(const QStringList &args) {
    Options o;
    QString error;
    if (!parseOptions(args, false, o, error)) {
        err(error);
        return kUsage;
    }
    TdmMain dm(o.dataDir);  // only for the data folder: $DORVANTA_HOME or the program's folder
    if (!startEngine(dm.dataDir())) return kUsage;
    if (!o.words.isEmpty()) {
        for (const QString &address : o.words) parseOne(address);
        return kFound;
    }
    QTextStream in(stdin);
    in.setEncoding(QStringConverter::Utf8);
    QString line;
    while (in.readLineInto(&line)) {
        if (!line.trimmed().isEmpty()) parseOne(line.trimmed());
    }
    return kFound;
}

}  // namespace cli

// dorvanta-cli assign: the workbench's postcode assignment (two attempts) for each address.
#include <QFile>
#include <QStringDecoder>

#include "CliCommon.h"
#include "logic/base/Blanks.h"
#include "logic/base/Cp949.h"
#include "logic/base/DataModule.h"
#include "logic/assign/PostcodeAssigner.h"
#include "logic/assign/ProvinceLookup.h"

namespace cli {

namespace {

// A line of standard input: UTF-8 when it is valid UTF-8, else CP949.
QString decodeLine(const QByteArray &line) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(line);
    return utf8.hasError() ? cp949::decode(line) : text;
}

class Assigner {
public:
    explicit Assigner(TdmMain &dm) : provinces_(dm) {}

    // Writes "postcode TAB 성공|유형N TAB address"; false when no postcode was found.
    bool assignOne(const QString &address) {
        const assign::Assignment a = assign::assignPostcode(address, provinces_);
        if (!a.dbError.isEmpty() && !dbErrorShown_) {
            err(QStringLiteral("DB 에러!!: ") + a.dbError);
            dbErrorShown_ = true;
        }
        out(QStringList{a.postcode, assign::failureTypeText(a.failureType), address}.join(QLatin1Char('\t')));
        return a.found;
    }

private:
    assign::ProvinceLookup provinces_;
    bool dbErrorShown_ = false;
};

}  // namespace

int runAssign(const QStringList &args) {
    Options o;
    QString error;
    if (!parseOptions(args, false, o, error)) {
        err(error);
        return kUsage;
    }
    TdmMain dm(o.dataDir);
    if (!openDatabase(dm)) return kUsage;
    if (!startEngine(dm.dataDir())) return kUsage;
    Assigner assigner(dm);
    bool allFound = true;
    for (const QString &address : std::as_const(o.words)) allFound = assigner.assignOne(address) && allFound;
    if (!o.words.isEmpty()) return allFound ? kFound : kNothing;

    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) return kUsage;
    bool first = true;
    while (!in.atEnd()) {
        QByteArray line = in.readLine();
        if (first && line.startsWith("\xEF\xBB\xBF")) line.remove(0, 3);  // a UTF-8 byte order mark
        first = false;
        const QString address = blanks::trimBlanks(decodeLine(line));
        if (!address.isEmpty()) allFound = assigner.assignOne(address) && allFound;
    }
    return allFound ? kFound : kNothing;
}

}  // namespace cli

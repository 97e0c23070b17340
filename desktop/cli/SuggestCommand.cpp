// dorvanta-cli suggest: the address correction of the workbench's failure list for each address.
#include <QFile>
#include <QStringDecoder>

#include "CliCommon.h"
#include "logic/assign/AddressRefiner.h"
#include "logic/base/Blanks.h"
#include "logic/base/Cp949.h"
#include "logic/base/DataModule.h"

namespace cli {

namespace {

// A line of standard input: UTF-8 when it is valid UTF-8, else CP949.
QString decodeLine(const QByteArray &line) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(line);
    return utf8.hasError() ? cp949::decode(line) : text;
}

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

int suggestAll(TdmMain &dm, const QStringList &words) {
    bool allFound = true;
    for (const QString &address : words) allFound = suggestOne(address, dm) && allFound;
    if (!words.isEmpty()) return allFound ? kFound : kNothing;
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) return kUsage;
    bool first = true;
    while (!in.atEnd()) {
        QByteArray line = in.readLine();
        if (first && line.startsWith("\xEF\xBB\xBF")) line.remove(0, 3);  // a UTF-8 byte order mark
        first = false;
        const QString address = blanks::trimBlanks(decodeLine(line));
        if (!address.isEmpty()) allFound = suggestOne(address, dm) && allFound;
    }
    return allFound ? kFound : kNothing;
}

}  // namespace

int runSuggest(const QStringList &args) {
    Options o;
    QString error;
    if (!parseOptions(args, false, o, error)) {
        err(error);
        return kUsage;
    }
    TdmMain dm(o.dataDir);
    if (!openDatabase(dm)) return kUsage;
    try {
        return suggestAll(dm, o.words);
    } catch (const DbError &e) {
        err(QStringLiteral("DB 에러!!: ") + e.message());
        return kUsage;
    }
}

}  // namespace cli

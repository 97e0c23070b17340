// dorvanta-cli find: the main window's search from a terminal.
#include <QStringList>

#include "logic/lookup/AreaTables.h"
#include "CliCommon.h"
#include "logic/base/DataModule.h"
#include "logic/base/Notifier.h"
#include "logic/datacheck/DataCheck.h"
#include "logic/lookup/QueryAnalysis.h"
#include "logic/lookup/LookUp.h"

namespace cli {

namespace {

QString rowLine(const ResultRow &r, bool allFields) {
    QStringList f = {r.postcode, r.address, r.englishOrKind};
    if (allFields) f << r.fromNumber << r.toNumber << r.shortAddress << r.baseAddress << r.underAddress << r.setFlag;
    return f.join(QLatin1Char('\t'));
}

QString headerLine(bool allFields) {
    QStringList f = {QStringLiteral("우편번호"), QStringLiteral("주소"), QStringLiteral("영문 주소")};
    if (allFields)
        f << QStringLiteral("시작 번호") << QStringLiteral("끝 번호") << QStringLiteral("축약 주소")
          << QStringLiteral("기본 주소") << QStringLiteral("지하 주소") << QStringLiteral("단일 주소 표시");
    return f.join(QLatin1Char('\t'));
}

}  // namespace

int runFind(const QStringList &args) {
    Options o;
    QString error;
    if (!parseOptions(args, true, o, error) || o.words.isEmpty()) {
        err(error.isEmpty() ? QStringLiteral("검색어를 적어 주세요. (dorvanta-cli --help)") : error);
        return kUsage;
    }
    const QString query = o.words.join(QLatin1Char(' '));
    if (query.trimmed().isEmpty()) {
        err(QStringLiteral("검색어를 입력해 주세요."));
        return kUsage;
    }
    TdmMain dm(o.dataDir);
    if (!reportDataProblem(CheckDataFiles(dm.dataDir())) || !reportDataProblem(CheckDatabaseReadable(dm)))
        return kUsage;
    StreamNotifier notifier;
    AreaNameTable areas;
    if (!areas.load(dm, notifier) || !startEngine(dm.dataDir())) return kUsage;
    QList<ResultRow> rows;
    try {
        rows = LookUp({dm, areas, notifier}, query, SearchMode::MainWindow);
    } catch (const DbError &e) {
        err(QStringLiteral("DB 에러!!: ") + e.message());
        return kUsage;
    }
    if (o.header && !rows.isEmpty()) out(headerLine(o.fields));
    for (const ResultRow &r : rows) out(rowLine(r, o.fields));
    if (rows.isEmpty()) err(QStringLiteral("- 검색 결과가 없습니다 -"));
    return rows.isEmpty() ? kNothing : kFound;
}

}  // namespace cli

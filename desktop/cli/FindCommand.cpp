// dorvanta-cli find: the main window's search from a terminal.
#include <QStringList>

#include "CommandLine.h"
#include "Commands.h"
#include "DataFolder.h"
#include "Terminal.h"
#include "logic/base/DataModule.h"
#include "logic/base/Notifier.h"
#include "logic/lookup/AreaTables.h"
#include "logic/lookup/LookUp.h"
#include "logic/lookup/SearchQuery.h"
#include "logic/lookup/TypoProposals.h"

namespace cli {

namespace {

// Gives three tab-separated columns, or nine with --fields; the order must match headerLine's.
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
    bool fields = false, header = false;
    CommandLine line;
    line.flag("--fields", fields).flag("--header", header);
    if (!line.parse(args)) return kUsage;
    if (line.words().isEmpty()) return line.usageError(QStringLiteral("검색어를 적어 주세요."));
    // The words are joined by single spaces, so a query may be passed as one quoted argument or as
    // several.
    const QString query = line.words().join(QLatin1Char(' '));
    if (query.trimmed().isEmpty()) {
        err(QStringLiteral("검색어를 입력해 주세요."));
        return kUsage;
    }
    TdmMain dm(line.dataDir());
    StreamNotifier notifier;
    AreaNameTable areas;
    // The short-circuit keeps areas.load from running when openData has already failed and written
    // its message.
    if (!openData(dm, DataUse::Both) || !areas.load(dm, notifier)) return kUsage;
    QList<ResultRow> rows;
    SearchQuery analysed;
    try {
        rows = LookUp({dm, areas, notifier}, query, SearchMode::MainWindow, &analysed);
    } catch (const DbError &e) {
        err(QStringLiteral("DB 에러!!: ") + e.message());
        return kUsage;
    }
    // The header is printed only above real rows, so an empty result leaves standard output empty.
    if (header && !rows.isEmpty()) out(headerLine(fields));
    for (const ResultRow &r : rows) out(rowLine(r, fields));
    if (!rows.isEmpty()) return kFound;
    err(QStringLiteral("- 검색 결과가 없습니다 -"));
    // A database error while building typo proposals is reported, but the exit code stays
    // kNothing.
    try {
        const QList<TypoProposal> proposals = TypoProposals(dm, query);
        if (!proposals.isEmpty()) err(kTypoProposalsTitle);
        for (const TypoProposal &p : proposals) err(p.postcode + QLatin1Char('\t') + p.address);
    } catch (const DbError &e) {
        err(QStringLiteral("DB 에러!!: ") + e.message());
    }
    // analysed is filled by LookUp; a road name parsed without a building number gets the extra
    // hint.
    if (!analysed.RoadName.isEmpty() && analysed.MainNo.isEmpty())
        err(QStringLiteral("도로명 뒤에 건물번호를 붙여 다시 찾아 주세요(예: 세종대로 209)."));
    return kNothing;
}

}  // namespace cli

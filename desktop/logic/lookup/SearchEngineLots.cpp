/*
 * Asks the address engine for lot-number ranges and turns its answer into result rows.
 * SearchEngineLots fills in a missing province from SIDOLIST and replaces any still-empty province
 * or area with 전체. It passes the place, province, area and numbers to callEngine, which encodes
 * them as CP949 and decodes the answer. ParseEngineLotRecords then splits that answer into
 * records, and each record becomes one row. In main-window mode an English line is built per
 * record, and a failed English look-up drops all of this call's rows.
 */
#include "logic/lookup/SearchEngineLots.h"

#include <QSqlQuery>
#include <vector>

#include "logic/base/Cp949.h"
#include "logic/lookup/EnglishAreaName.h"
#include "LibKestrionPost.h"

// Up to four fields are cut off at each ';', and whatever is left goes into `to`. For
// "12345;가;산;3;5" this gives postcode 12345, address 가, mountain 산, from 3 and to 5. For "12345;가"
// it gives postcode 12345 and to 가, with the rest left empty.
QList<EngineLotRecord> ParseEngineLotRecords(const QString &answer) {
    QList<EngineLotRecord> records;
    for (const QString &record : answer.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        EngineLotRecord r;
        QString *fields[] = {&r.postcode, &r.address, &r.mountain, &r.from};
        QString rest = record;
        for (QString *field : fields) {
            const qsizetype sep = rest.indexOf(QLatin1Char(';'));
            if (sep < 0) break;
            *field = rest.left(sep);
            rest = rest.mid(sep + 1);
        }
        r.to = rest;
        records.append(r);
    }
    return records;
}

namespace {

// The province of the area's first word, from SIDOLIST; `sido` unchanged when none or on error.
void lookUpProvince(SearchContext &ctx, const QString &area, QString &sido) {
    // The first word that is not empty, so leading blanks are skipped.
    const QString word = area.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    try {
        // The district word as a whole (an equality, which uses the index).
        QSqlQuery q = ctx.dm.exec("SELECT SIDO FROM SIDOLIST WHERE GUGUN = :p0 ", {{":p0", word}});
        // Only the first matching row is read; with no row, `sido` keeps its value.
        if (q.next()) sido = q.value(0).toString();
    } catch (const DbError &e) {
        ctx.notifier.error(kDbErrorCaption, e.message());
    }
}

// Any text that is not an integer, the empty text included, is passed to the engine as -1.
int engineNumber(const QString &text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : -1;
}

QString callEngine(const QString &place, const QString &sido, const QString &area, int mainNo, int subNo) {
    const qsizetype blank = area.indexOf(QLatin1Char(' '));
    // The area is split at its first blank: "수원시 장안구" gives 수원시 and 장안구, and an area without a
    // blank gives an empty rest.
    const QString first = blank < 0 ? area : area.left(blank);
    const QString rest = blank < 0 ? QString() : area.mid(blank + 1);
    std::vector<char> answer(KESTRION_SEARCH_BUFFER_SIZE, 0);
    Kestrion_cmdAddSrch(2, cp949::encode(place).constData(), cp949::encode(sido).constData(),
                        cp949::encode(first).constData(), cp949::encode(rest).constData(), mainNo, subNo, 0,
                        answer.data());
    // Ends the buffer with a zero so that decoding stops inside it even when the engine filled
    // every byte.
    answer.back() = 0;
    return cp949::decode(QByteArray(answer.data()));
}

}  // namespace

bool SearchEngineLots(SearchContext &ctx, QString sido, QString area, const QString &emd, const QString &ri,
                      const QString &mainNo, const QString &subNo, SearchMode mode, QList<ResultRow> &rows) {
    // The province is looked up only when an area is given without one.
    if (!area.isEmpty() && sido.isEmpty()) lookUpProvince(ctx, area, sido);
    const QString place = ri.isEmpty() ? emd : emd + QLatin1Char(' ') + ri;
    if (sido == QStringLiteral("광주광역시") && area == QStringLiteral("광주시")) {
        sido.clear();  // 광주 the metropolitan city or 광주시 of 경기도: let the engine search both
        area.clear();
    }
    if (sido.isEmpty()) sido = QStringLiteral("전체");
    if (area.isEmpty()) area = QStringLiteral("전체");
    const QString answer = callEngine(place, sido, area, engineNumber(mainNo), engineNumber(subNo));
    QList<ResultRow> added;
    for (const EngineLotRecord &r : ParseEngineLotRecords(answer)) {
        const QString range = r.to.isEmpty() ? r.from : r.from + QLatin1Char('~') + r.to;
        QString english;
        if (mode == SearchMode::MainWindow) {
            QString areaEng;
            // Returning here leaves `added` unappended, so this call adds no rows; rows already in
            // `rows` stay.
            if (!EnglishAreaName(ctx.dm, r.address, areaEng)) return false;
            if (areaEng.isEmpty()) areaEng = EnglishProvinceName(ctx.dm, r.address);
            // Built as an optional "San ", then the range, the English area, the postcode and ",
            // Rep. of KOREA", in that order.
            english = (r.mountain == QStringLiteral("산") ? QStringLiteral("San ") : QString()) + range + areaEng +
                      QStringLiteral(", ") + r.postcode + QStringLiteral(", Rep. of KOREA");
        }
        // The fields go in appendQueryRows's order: addr is address, blank, mountain and range
        // (e.g. "가 산3~5"); from and to take maSn and sbSn; underAddr is empty and setFlag is "1".
        // In workbench mode field 3 stays empty.
        added.append({r.postcode, r.address + QLatin1Char(' ') + r.mountain + range, english, r.from, r.to, r.address,
                      r.address + QLatin1Char(' ') + r.from, QString(), QStringLiteral("1")});
    }
    rows.append(added);
    return true;
}

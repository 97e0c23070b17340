#include "logic/assign/LookUpAttempt.h"

#include <QSqlQuery>
#include <QStringList>
#include <climits>
#include <optional>
#include <utility>

#include "logic/assign/AddressNumber.h"
#include "logic/assign/ProvinceLookup.h"
#include "logic/base/DataModule.h"
#include "logic/base/Notifier.h"
#include "logic/lookup/LookUp.h"
#include "logic/lookup/SearchQuery.h"

namespace assign {
namespace {

using Number = AddressNumber;

// The number the address gave: its main number and, when typed, its sub-number.
std::optional<Number> typedNumber(const SearchQuery &q) {
    const std::optional<int> main = digitsOf(q.MainNo);
    const std::optional<int> sub = q.SubNo.isEmpty() ? std::optional<int>(0) : digitsOf(q.SubNo);
    if (!main || !sub) return std::nullopt;
    return Number{*main, *sub};
}

// "101~199" holds 101 to 199 with any sub-number, "600-2~610-5" the numbers between those two,
// "12-3" only itself; 짝수 and 홀수 ranges hold one side of the road.
bool rangeHolds(const QString &range, const QString &side, const Number &n) {
    const QStringList ends = range.split(u'~');
    if (ends.size() > 2) return false;
    const std::optional<Number> from = addressNumberOf(ends[0]);
    if (!from) return false;
    if (side == QStringLiteral("짝수") && n.first % 2 != 0) return false;
    if (side == QStringLiteral("홀수") && n.first % 2 == 0) return false;
    if (ends.size() == 1) return n == *from;
    std::optional<Number> to = addressNumberOf(ends[1]);
    if (!to) return false;
    if (!ends[1].contains(u'-')) to->second = INT_MAX;
    return *from <= n && n <= *to;
}

bool isRangeKind(const QString &kind) {
    for (const char16_t *k : {u"전체", u"짝수", u"홀수", u"해당주소"})
        if (kind == QString::fromUtf16(k)) return true;
    return false;
}

enum class Holds { No, Yes, AskDatabase };

// Whether `row` holds the typed number of kind `kind`. A range or lot row shows its number at the
// end of its address ("… 세종로 1-68", "… 석봉로 101~199", "… 산12"); a building row shows the
// road number even when the search went by lot, so the database answers for it.
Holds rowHolds(const ResultRow &row, const QString &kind, const Number &n) {
    QString shown;
    if (!row.fromNumber.isEmpty())
        shown = row.toNumber.isEmpty() || row.toNumber == row.fromNumber ? row.fromNumber
                                                                          : row.fromNumber + u'~' + row.toNumber;
    else if (isRangeKind(row.englishOrKind))
        shown = row.address.section(u' ', -1, -1, QString::SectionSkipEmpty);
    else
        return Holds::AskDatabase;
    const QStringList words = row.address.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) return Holds::No;
    QString rowKind;
    if (words.last() == QStringLiteral("산") + shown)
        rowKind = QStringLiteral("산");
    else if (words.last() != shown)
        return Holds::No;
    else if (words.size() >= 2 && (words[words.size() - 2] == QStringLiteral("지하") ||
                                   words[words.size() - 2] == QStringLiteral("수상")))
        rowKind = words[words.size() - 2];
    return rowKind == kind && rangeHolds(shown, row.englishOrKind, n) ? Holds::Yes : Holds::No;
}

// Whether a building at `postcode` carries the typed number: on the typed road (building
// number), else in the typed dong or village (lot number). Throws DbError.
bool numberStandsAt(TdmMain &dm, const SearchQuery &q, const Number &n, const QString &postcode) {
    QString sql = QStringLiteral("SELECT 1 FROM PICMT0885 WHERE AREA_CD = :pc");
    SqlParams params;
    const auto bind = [&](const char *name, const QVariant &value) {
        params.append(qMakePair(QString::fromLatin1(name), value));
    };
    bind(":pc", postcode);
    bind(":m", n.first);
    bind(":s", n.second);
    const bool town = q.Emd.endsWith(u'읍') || q.Emd.endsWith(u'면');
    if (!q.RoadName.isEmpty()) {
        if (q.LotKind == QStringLiteral("산")) return false;
        const QString under = q.LotKind == QStringLiteral("지하")   ? QStringLiteral("1")
                              : q.LotKind == QStringLiteral("수상") ? QStringLiteral("3")
                                                                     : QStringLiteral("0");
        sql += QStringLiteral(" AND RD_NM = :rd AND BD_MA_SN = :m AND BD_SB_SN = :s AND UDRGRND_YN = :u");
        bind(":rd", q.RoadName);
        bind(":u", under);
    } else if (!q.Ri.isEmpty() || (!q.Emd.isEmpty() && !town)) {
        if (!q.LotKind.isEmpty() && q.LotKind != QStringLiteral("산")) return false;
        sql += QStringLiteral(" AND LNDN_MA_SN = :m AND LNDN_SB_SN = :s AND MT_YN = :mt");
        bind(":mt", q.LotKind.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
        if (!q.Emd.isEmpty()) {
            sql += QStringLiteral(" AND EMD_NM = :e");
            bind(":e", q.Emd);
        }
        if (!q.Ri.isEmpty()) {
            sql += QStringLiteral(" AND RI_NM = :ri");
            bind(":ri", q.Ri);
        }
    } else {
        return false;  // a building name alone: no number to hold it to
    }
    QSqlQuery query = dm.exec(sql + QStringLiteral(" LIMIT 1"), params);
    return query.next();
}

bool isPostcode(const QString &text) {
    return digitsOf(text).has_value() && text.size() == 5 && text != QStringLiteral("00000");
}

}  // namespace

LookUpAnswer lookUpPostcode(const QString &cleaned, ProvinceLookup &places) {
    LookUpAnswer answer;
    const AreaNameTable *areas = places.areaNames(&answer.dbError);
    if (!areas) return answer;
    RecordingNotifier quiet;  // the lookup's messages are meant for its window
    try {
        SearchQuery q;
        const QList<ResultRow> rows =
            LookUp({places.dm(), *areas, quiet}, cleaned.trimmed(), SearchMode::Workbench, &q);
        for (const RecordingNotifier::Message &m : std::as_const(quiet.messages)) {
            if (m.kind == RecordingNotifier::Kind::Error) {  // a search cut short by the database
                answer.dbError = m.text;
                return answer;
            }
        }
        const std::optional<Number> n = typedNumber(q);
        if (!n || rows.isEmpty() || !q.PoBox.isEmpty()) return answer;
        QString postcode;
        bool buildings = false;
        for (const ResultRow &row : rows) {
            if (!isPostcode(row.postcode) || (!postcode.isEmpty() && row.postcode != postcode)) return answer;
            postcode = row.postcode;
            const Holds holds = rowHolds(row, q.LotKind, *n);
            if (holds == Holds::No) return answer;
            buildings = buildings || holds == Holds::AskDatabase;
        }
        if (buildings && !numberStandsAt(places.dm(), q, *n, postcode)) return answer;
        answer.found = true;
        answer.postcode = postcode;
    } catch (const DbError &e) {
        answer.dbError = e.message();
    }
    return answer;
}

}  // namespace assign

/*
 * Builds the SQL conditions that the searches share, appending text to a SqlText and binding
 * values under names the caller picks. rangeNumber and rangeSubNumber filter road-range rows by
 * main and sub number. buildingNumber and prefixFilter filter building rows. prefix writes an
 * index-friendly prefix test, and areaList limits SGG_NM to area full names containing a word.
 * Each fragment starts with " AND", so the caller's text must already hold a WHERE clause.
 */
#include "logic/lookup/ConditionGroups.h"

namespace Conditions {

namespace {

// OpenEnd substitutes the start number when the end is NULL, so a range with only a start still
// contains that start.
QString endMain(RangeForm form) {
    return form == RangeForm::Closed ? QStringLiteral("END_BD_MA_SN")
                                     : QStringLiteral("IIF((END_BD_MA_SN IS NULL), STRT_BD_MA_SN, END_BD_MA_SN)");
}

// An empty kind adds nothing. "지하" and "수상" pick UDRGRND_YN values, and every other non-empty kind
// falls to the last return.
QString underPrefix(const QString &lotKind) {
    if (lotKind.isEmpty()) return {};
    if (lotKind == QStringLiteral("지하")) return QStringLiteral(" AND UDRGRND_YN = '1'");
    if (lotKind == QStringLiteral("수상")) return QStringLiteral(" AND UDRGRND_YN = '3'");
    return QStringLiteral(" AND EMD_NM = 'XXX'");  // "산": no road range is a mountain lot
}

}  // namespace

void rangeNumber(SqlText &sql, const QString &lotKind, const QString &mainNo, const QString &name,
                 RangeForm form) {
    int main = 0;
    // Without a whole main number, only the lot-kind filter and a trailing blank are added; an
    // empty lotKind adds nothing at all.
    if (!isWholeNumber(mainNo, &main)) {
        if (!lotKind.isEmpty()) sql.add(underPrefix(lotKind) + QLatin1Char(' '));
        return;
    }
    // Main 13 is odd, so rows of kind 'EVEN' are left out; main 12 leaves out 'ODD'.
    const QString excluded = main % 2 != 0 ? QStringLiteral("EVEN") : QStringLiteral("ODD");
    // `name` is written into the text as the placeholder and also bound to the integer value.
    sql.add(underPrefix(lotKind) +
                QStringLiteral(" AND :%1 BETWEEN STRT_BD_MA_SN AND %2 AND RANGE_KIND <> '%3' ")
                    .arg(name, endMain(form), excluded),
            name, main);
}

void rangeSubNumber(SqlText &sql, const QString &mainNo, const QString &subNo, const QString &mName,
                    const QString &sName, RangeForm form) {
    int sub = 0;
    // A sub number that is not a whole number adds nothing, even when a main number is given.
    if (!isWholeNumber(subNo, &sub)) return;
    int main = 0;
    // A sub number without a whole main number compares NULL, which matches nothing.
    const QVariant m = isWholeNumber(mainNo, &main) ? QVariant(main) : QVariant(QMetaType::fromType<int>());
    // When M is not the start main number, 99999 is compared instead, which passes every start sub
    // number below it. Trace: a range starting at 10-3, with M = 10 and S = 2, fails because 2 <
    // 3.
    const QString head = QStringLiteral(" AND IIF(:%1 = STRT_BD_MA_SN, :%2, 99999) >= STRT_BD_SB_SN ");
    if (form == RangeForm::Closed) {
        sql.add(head.arg(mName, sName));
        // M is compared with the end main number, or with the start main number when the end is 0.
        // On no match, -1 is compared, which passes every non-negative bound.
        sql.add(QStringLiteral(" AND IIF(:%1 = IIF(END_BD_MA_SN = 0,STRT_BD_MA_SN, END_BD_MA_SN), :%2, -1) ")
                    .arg(mName, sName));
        // Trace: when end main and end sub are both 0 and start sub is 5, the bound is 5, so with
        // the lower bound only S = 5 passes. An end main of 14 with end sub 0 gives 99999, an open
        // end.
        sql.add(" <= IIF(IIF(END_BD_SB_SN = 0,IIF(END_BD_MA_SN = 0,STRT_BD_SB_SN,99999),END_BD_SB_SN) = 0  ");
        sql.add(" ,IIF(END_BD_MA_SN = 0, IIF(IIF(STRT_BD_SB_SN = 0,0,STRT_BD_SB_SN) = 0,99999,"
                " IIF(STRT_BD_SB_SN = 0,0,STRT_BD_SB_SN)), 99999) ");
        sql.add(" ,IIF(END_BD_SB_SN = 0, IIF(END_BD_MA_SN = 0,STRT_BD_SB_SN,99999),END_BD_SB_SN) ) ");
    } else {
        // A missing end number counts as the start number.
        sql.add(head.arg(mName, sName));
        // In this form a NULL end main number makes M compare with the start main number.
        sql.add(QStringLiteral(" AND IIF(:%1 = IIF((END_BD_MA_SN IS NULL), STRT_BD_MA_SN, END_BD_MA_SN), :%2, -1) <= ")
                    .arg(mName, sName));
        // Worked through, with a NULL condition taking the else branch: an end main of 0 with
        // start sub 5 bounds S at 5. Any other end main number, NULL included, bounds it at 99999.
        sql.add(" IIF((IIF((IIF(END_BD_MA_SN = 0,     STRT_BD_SB_SN,   99999) IS NULL), 0, IIF(END_BD_MA_SN = 0,     ");
        sql.add(" STRT_BD_SB_SN,   99999)) IS NULL), IIF(END_BD_MA_SN IS NULL, IIF((IIF(STRT_BD_SB_SN = 0, 0, STRT_BD_SB_SN) IS NULL), ");
        sql.add(" 99999, IIF(STRT_BD_SB_SN = 0, 0, STRT_BD_SB_SN)), 99999), IIF((IIF(END_BD_MA_SN = 0,     STRT_BD_SB_SN,   99999) IS NULL), 0, IIF(END_BD_MA_SN = 0,     IIF((STRT_BD_SB_SN IS NULL), 0, STRT_BD_SB_SN),   99999)))");
    }
    // Both placeholders appear several times in the added text; they are bound once here, after
    // all of it.
    sql.bind(mName, m).bind(sName, sub);
}

void prefixFilter(SqlText &sql, const QString &lotKind) {
    if (lotKind == QStringLiteral("산")) sql.add(" AND MT_YN = '1' ");
    else if (lotKind == QStringLiteral("지하")) sql.add(" AND UDRGRND_YN = '1' ");
    else if (lotKind == QStringLiteral("수상")) sql.add(" AND UDRGRND_YN = '3' ");
}

void buildingNumber(SqlText &sql, const QString &lotKind, const QString &mainNo, const QString &subNo,
                    const QString &mainName, const QString &subName) {
    // Only "산" switches to the lot-number columns; "지하", "수상" and an empty kind compare building
    // numbers.
    const bool lot = lotKind == QStringLiteral("산");
    const QString mainCol = lot ? QStringLiteral("LNDN_MA_SN") : QStringLiteral("BD_MA_SN");
    const QString subCol = lot ? QStringLiteral("LNDN_SB_SN") : QStringLiteral("BD_SB_SN");
    // Values are bound as the raw text with no digit check. An empty field adds no condition for
    // that number.
    if (!mainNo.isEmpty()) sql.add(QStringLiteral(" AND :%1 = %2 ").arg(mainName, mainCol), mainName, mainNo);
    if (!subNo.isEmpty()) sql.add(QStringLiteral(" AND :%1 = %2 ").arg(subName, subCol), subName, subNo);
    prefixFilter(sql, lotKind);
}

void prefix(SqlText &sql, const QString &column, const QString &name, const QString &value) {
    // A prefix test ("col LIKE :p || '%'") in a form that uses the column's index and treats
    // every character of the value literally.
    sql.add(QStringLiteral(" AND %1 >= :%2 AND %1 < :%2 || char(1114111) ").arg(column, name), name, value);
}

void areaList(SqlText &sql, const QString &sigungu, const QString &name1, const QString &name2) {
    // Containment of either name in the full area name, without wildcards.
    sql.add(QStringLiteral(" AND SGG_NM IN (SELECT X.AREAFULLNM FROM PICMT0889 X WHERE X.AREADIVCD= '002' "
                           " AND (instr(X.AREAFULLNM, :%1) > 0 OR instr(X.AREAFULLNM, :%2) > 0)) ")
                .arg(name1, name2));
    // Both placeholders carry the same word.
    sql.bind(name1, sigungu).bind(name2, sigungu);
}

}  // namespace Conditions

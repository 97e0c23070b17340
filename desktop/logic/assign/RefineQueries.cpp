/*
 * Runs the correction's database look-ups through TdmMain::exec with bound parameters and turns
 * the rows into area or building candidates. Exact look-ups compare with "=", the box look-up
 * tests containment with instr, and prefix look-ups use a half-open range from the stem to
 * prefixEnd of it. Building look-ups first raise a-z in the search text to capitals and group rows
 * so each area and display name appears once.
 */
#include "logic/assign/RefineQueries.h"

#include "logic/base/DataModule.h"

namespace assign {

namespace {

// The exclusive upper end of the range of texts starting with `prefix` (binary collation).
QString prefixEnd(const QString &prefix) {
    // U+10FFFF is the largest code point, so under binary collation a text that starts with
    // `prefix` compares at least `prefix` and below this end; ">= :lo AND < :hi" selects that
    // prefix range, e.g. stem "역삼" keeps "역삼동" and skips "역촌동".
    return prefix + QStringLiteral("\U0010FFFF");
}

QString text(const QSqlQuery &q, int column) {
    return q.value(column).toString();
}

QList<AreaCandidate> areas(QSqlQuery q) {
    QList<AreaCandidate> out;
    while (q.next()) out.append({text(q, 0), text(q, 1), text(q, 2), text(q, 3)});
    return out;
}

QList<BuildingCandidate> buildings(QSqlQuery q) {
    QList<BuildingCandidate> out;
    while (q.next()) out.append({text(q, 0), text(q, 1), text(q, 2), text(q, 3), text(q, 4), text(q, 5)});
    return out;
}

// SEARCH_WORD holds Latin letters in capitals.
QString searchKey(const QString &text) {
    QString key = text;
    // Only ASCII a to z are raised; Hangul, digits and other letters pass unchanged.
    for (QChar &c : key)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
    return key;
}

}  // namespace

QList<AreaCandidate> boxOffices(TdmMain &dm, const QString &key) {
    // Unlike the other look-ups, instr matches the key anywhere inside RD_NM, not only as a whole
    // or a prefix.
    return areas(dm.exec(QStringLiteral("SELECT SI_NM, SGG_NM, EMD_NM, RD_NM FROM SSH WHERE instr(RD_NM, :k) > 0"),
                         {{QStringLiteral(":k"), key}}));
}

QList<AreaCandidate> roads(TdmMain &dm, const QString &key) {
    return areas(dm.exec(QStringLiteral("SELECT SI_NM, SGG_NM, EMD_NM, RD_NM FROM SIDORD WHERE RD_NM = :k"),
                         {{QStringLiteral(":k"), key}}));
}

QList<AreaCandidate> villages(TdmMain &dm, const QString &key) {
    return areas(dm.exec(QStringLiteral("SELECT SI_NM, SGG_NM, EMD_NM, RI_NM FROM SIDOLN "
                                        "WHERE RI_NM IS NOT NULL AND RI_NM = :k ORDER BY RI_NM"),
                         {{QStringLiteral(":k"), key}}));
}

QList<AreaCandidate> townsStartingWith(TdmMain &dm, const QString &stem) {
    return areas(dm.exec(QStringLiteral("SELECT SI_NM, SGG_NM, EMD_NM, RI_NM FROM SIDOLN "
                                        "WHERE EMD_NM >= :lo AND EMD_NM < :hi"),
                         {{QStringLiteral(":lo"), stem}, {QStringLiteral(":hi"), prefixEnd(stem)}}));
}

QString legalDongOf(TdmMain &dm, const QString &stem) {
    QSqlQuery q = dm.exec(QStringLiteral("SELECT LEDG_DONG_NAME FROM POST_CONT_MIX "
                                         "WHERE ADMIN_EUB_DONG >= :lo AND ADMIN_EUB_DONG < :hi "
                                         "GROUP BY ADMIN_SI_DO, ADMIN_GUN_GU, LEDG_DONG_NAME "
                                         "ORDER BY ADMIN_SI_DO, ADMIN_GUN_GU, LEDG_DONG_NAME LIMIT 1"),
                          {{QStringLiteral(":lo"), stem}, {QStringLiteral(":hi"), prefixEnd(stem)}});
    // An empty QString when no POST_CONT_MIX row has an ADMIN_EUB_DONG in the range.
    return q.next() ? text(q, 0) : QString();
}

QList<BuildingCandidate> buildingsIn(TdmMain &dm, const AreaCandidate &area, const QString &text) {
    const QString key = searchKey(text);
    // An empty part of `area` binds '' and makes its condition true; :fourth may equal either
    // RI_NM or RD_NM, and the fifth column is the constant '' so rd stays empty.
    return buildings(dm.exec(
        QStringLiteral("SELECT SI_NM, SGG_NM, EMD_NM, RI_NM, '', DISPLAY_WORD FROM PICMT0885 "
                       "WHERE SEARCH_WORD >= :lo AND SEARCH_WORD < :hi "
                       "AND (:si = '' OR SI_NM = :si) AND (:sgg = '' OR SGG_NM = :sgg) "
                       "AND (:emd = '' OR EMD_NM = :emd) AND (:fourth = '' OR RI_NM = :fourth OR RD_NM = :fourth) "
                       "GROUP BY SI_NM, SGG_NM, EMD_NM, RI_NM, DISPLAY_WORD ORDER BY DISPLAY_WORD"),
        {{QStringLiteral(":lo"), key},
         {QStringLiteral(":hi"), prefixEnd(key)},
         {QStringLiteral(":si"), area.si},
         {QStringLiteral(":sgg"), area.sgg},
         {QStringLiteral(":emd"), area.emd},
         {QStringLiteral(":fourth"), area.fourth}}));
}

QList<BuildingCandidate> buildingsAnywhere(TdmMain &dm, const QString &text) {
    const QString key = searchKey(text);
    // No area condition here, and rd is filled from RD_NM.
    return buildings(dm.exec(QStringLiteral("SELECT SI_NM, SGG_NM, EMD_NM, RI_NM, RD_NM, DISPLAY_WORD FROM PICMT0885 "
                                            "WHERE SEARCH_WORD >= :lo AND SEARCH_WORD < :hi "
                                            "GROUP BY SI_NM, SGG_NM, EMD_NM, RI_NM, RD_NM, DISPLAY_WORD "
                                            "ORDER BY DISPLAY_WORD"),
                             {{QStringLiteral(":lo"), key}, {QStringLiteral(":hi"), prefixEnd(key)}}));
}

}  // namespace assign

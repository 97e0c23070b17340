/*
 * Builds SQLite SELECT heads as text by splicing shared fragments into each head with
 * QString::arg: number forms, the underground marker, English tails and the bracketed place. The
 * Korean and English addresses are therefore computed inside the query. The heads differ by table
 * and by which columns fill maSn and sbSn. The fragments keep no state, so they can be built in
 * any order.
 */
#include "logic/lookup/ResultTemplates.h"

#include "logic/lookup/EnglishPlaceNames.h"

// A NULL column joins as an empty text: SQLite's "||" gives NULL, so every column that may be
// NULL is wrapped in IFNULL. A 읍/면 dong is a row whose EMD_NM ends with 읍 or 면.
namespace {

// A 읍/면 row names its dong in the Korean road form and its dong's English in the English line, and
// shows its village in the bracket; any other row shows EMD_NM in the bracket instead.
const QString kEupMyeon = QStringLiteral("(substr(EMD_NM, -1) IN ('읍', '면'))");

// Gives the main number, plus '-' and the sub number only when the sub is not 0; for example 152
// and 0 give '152', and 737 and 5 give '737-5'.
QString number(const QString &main, const QString &sub) {
    return QStringLiteral("%1 || IIF(%2 <> 0, '-' || %2, '')").arg(main, sub);
}

// Code '1' adds ' 지하', '3' adds ' 수상' and any other code adds nothing; the result sits between the
// road name and the number.
const QString kUnder = QStringLiteral("CASE UDRGRND_YN WHEN '1' THEN ' 지하' WHEN '3' THEN ' 수상' ELSE '' END");
// ", " and the column's text, or nothing when the column is NULL or empty: no English line shows
// an empty field.
QString engPart(const QString &column) {
    return QStringLiteral("IIF(IFNULL(%1, '') <> '', ', ' || %1, '')").arg(column);
}
// The district and the province always: the data's English, else a marker for the fixed table.
const QString kSggEng = EnglishDistrictSql();
const QString kTailEng = EnglishProvinceSql() + QStringLiteral(" || ', ' || AREA_CD || ', Rep. of KOREA'");
// English road part shared by building and range rows.
QString roadEng() {
    // The number placed before this fragment yields, for example, '152, Teheran-ro'. The dong's
    // English follows only for a 읍/면 row, then the district and the tail.
    return QStringLiteral("%1 || IIF(%2, %3, '') || %4 || %5")
        .arg(engPart("RD_ENG_NM"), kEupMyeon, engPart("EMD_ENG_NM"), kSggEng, kTailEng);
}
// A box as the postal service writes it: "P.O. Box 1~200, Paldal-gu, Suwon-si, Gyeonggi-do, …".
QString boxEng() {
    return QStringLiteral("'P.O. Box ' || D_ADDR || %1 || %2 || %3").arg(engPart("EMD_ENG_NM"), kSggEng, kTailEng);
}

// " (" + village or dong [+ ", " + building name] + ")" of the road form.
QString buildingPlace() {
    // A 읍/면 row shows its village, which is empty when RI_NM is NULL, and any other row shows its
    // dong. The building name follows after ', ' only when DISPLAY_WORD is non-empty.
    return QStringLiteral("' (' || IIF(%1, IFNULL(RI_NM, ''), EMD_NM)"
                          " || IIF(IFNULL(DISPLAY_WORD, '') <> '', ', ' || DISPLAY_WORD, '') || ')'")
        .arg(kEupMyeon);
}

const QString kNoNumbers = QStringLiteral("'' AS rangeKind, '' AS maSn, '' AS sbSn");

}  // namespace

namespace ResultTemplates {

QString buildingRoadRows() {
    const QString num = number("BD_MA_SN", "BD_SB_SN");
    const QString place = buildingPlace();
    return QStringLiteral(
               "SELECT DISTINCT AREA_CD AS areaCd,"
               " SI_NM || IFNULL(' ' || SGG_NM, '') || IIF(%1, ' ' || EMD_NM, '') || ' ' || RD_NM || %2"
               " || ' ' || %3 || %4 AS addr,"
               " IIF(UDRGRND_YN = '1', 'B ', '') || %3 || %5 AS addrEng,"
               " SI_NM || ' ' || IFNULL(SGG_NM, '') || ' ' || IIF(%1, ' ' || EMD_NM, '') || ' ' || RD_NM"
               " || ' ' || %3 || %4 AS lAddr,"
               " SI_NM || ' ' || IFNULL(SGG_NM, '') || ' ' || IIF(%1, EMD_NM || ' ', '') || RD_NM"
               " || ' ' || %3 || %4 AS siSgg,"
               " '' AS underAddr, '1' AS setFlag, %6 FROM PICMT0885 WHERE 1=1")
        .arg(kEupMyeon, kUnder, num, place, roadEng(), kNoNumbers);
}

QString buildingLotRows() {
    const QString lot = number("LNDN_MA_SN", "LNDN_SB_SN");
    // The lot number follows the dong or village with no blank, after ' 산' for a mountain lot; a
    // sub number 0 gives '…역삼동737 (강남파이낸스센터)'.
    const QString addr =
        QStringLiteral("SI_NM || IFNULL(' ' || SGG_NM, '') || ' ' || EMD_NM || IFNULL(' ' || RI_NM, '')"
                       " || IIF(MT_YN = '1', ' 산', '') || %1"
                       " || IIF(IFNULL(DISPLAY_WORD, '') <> '', ' (' || DISPLAY_WORD || ')', '')")
            .arg(lot);
    // The same Korean text fills addr, lAddr and siSgg. The English line starts with 'San ' for a
    // mountain lot, then gives the lot number, village, dong, district and tail.
    return QStringLiteral(
               "SELECT DISTINCT AREA_CD AS areaCd, %1 AS addr,"
               " IIF(MT_YN = '1', 'San ', '') || %2 || IFNULL(', ' || RI_ENG_NM, '')"
               " || %6 || %3 || %4 AS addrEng,"
               " %1 AS lAddr, %1 AS siSgg, '' AS underAddr, '1' AS setFlag, %5 FROM PICMT0885 WHERE 1=1")
        .arg(addr, lot, kSggEng, kTailEng, kNoNumbers, engPart("EMD_ENG_NM"));
}

QString rangeRows(bool withNumbers) {
    const QString start = number("STRT_BD_MA_SN", "STRT_BD_SB_SN");
    // With numbers, the start and end numbers fill maSn and sbSn, and eight columns take the place
    // of the two empty ones.
    const QString numbers =
        withNumbers ? QStringLiteral("%1 AS maSn, %2 AS sbSn, SI_NM AS siNm, SGG_NM AS sggNm, EMD_NM AS emdNm,"
                                     " RD_NM AS rdNm, '' AS lndnMaSn, '' AS lndnSbSn")
                          .arg(start, number("END_BD_MA_SN", "END_BD_SB_SN"))
                    : QStringLiteral("'' AS maSn, '' AS sbSn");
    // rangeKind maps ALL, EVEN and ODD to 전체, 짝수 and 홀수, and anything else to 해당주소. Only a 'POINT'
    // range counts as one address: it gets setFlag '1' and its start number at the end of siSgg.
    return QStringLiteral(
               "SELECT AREA_CD AS areaCd,"
               " SI_NM || IFNULL(' ' || SGG_NM, '') || IIF(%1, ' ' || EMD_NM, '') || ' ' || RD_NM || %2"
               " || ' ' || D_ADDR AS addr,"
               " IIF(UDRGRND_YN = '1', 'B ', '') || D_ADDR || %3 AS addrEng,"
               " SI_NM || ' ' || IFNULL(SGG_NM, '') || ' ' || IFNULL(EMD_NM, '') || ' ' || RD_NM || ' ' AS lAddr,"
               " SI_NM || ' ' || IFNULL(SGG_NM, '') || ' ' || IIF(%1, EMD_NM || ' ', '') || RD_NM"
               " || IIF(RANGE_KIND = 'POINT', ' ' || %4, '') AS siSgg,"
               " '' AS underAddr, IIF(RANGE_KIND = 'POINT', '1', '0') AS setFlag,"
               " CASE RANGE_KIND WHEN 'ALL' THEN '전체' WHEN 'EVEN' THEN '짝수' WHEN 'ODD' THEN '홀수'"
               " ELSE '해당주소' END AS rangeKind, %5 FROM PICMT0882 WHERE 1 = 1")
        .arg(kEupMyeon, kUnder, roadEng(), start, numbers);
}

QString postcodeBoxRows() {
    return QStringLiteral(
               "SELECT AREA_CD AS areaCd,"
               " SI_NM || ' ' || IFNULL(SGG_NM || ' ', '') || IFNULL(EMD_NM || ' ', '') || RD_NM || ' ' || ' '"
               " || D_ADDR AS addr,"
               " %1 AS addrEng,"
               " SI_NM || ' ' || IFNULL(SGG_NM, '') || ' ' || IFNULL(EMD_NM || ' ', '') || RD_NM || ' ' AS lAddr,"
               " SI_NM || ' ' || IFNULL(SGG_NM, '') AS siSgg,"
               " '' AS underAddr, '' AS setFlag, %2 FROM PICMT0830 WHERE 1 = 1")
        .arg(boxEng(), kNoNumbers);
}

// A box range whose first and last numbers are equal counts as one address, with setFlag '1' and
// that number at the end of siSgg; 1 to 200 gives setFlag '0'.
QString boxRows() {
    const QString first = number("ST_JBUNJI", "ST_BBUNJI");
    const QString last = number("ED_JBUNJI", "ED_BBUNJI");
    const QString same = QStringLiteral("(ST_JBUNJI = ED_JBUNJI AND ST_BBUNJI = ED_BBUNJI)");
    const QString lAddr = QStringLiteral(
        "SI_NM || ' ' || IFNULL(SGG_NM, '') || ' ' || IIF(IFNULL(EMD_NM, '') <> '', EMD_NM || ' ', '') || RD_NM || ' '");
    return QStringLiteral(
               "SELECT AREA_CD AS areaCd, %1 AS maSn, %2 AS sbSn,"
               " %3 || D_ADDR AS addr, %3 AS lAddr, %3 || IIF(%4, %1, '') AS siSgg,"
               " '' AS underAddr, IIF(%4, '1', '0') AS setFlag, %5 AS addrEng,"
               " '' AS rangeKind FROM PICMT0830 WHERE 1 = 1")
        .arg(first, last, lAddr, same, boxEng());
}

}  // namespace ResultTemplates

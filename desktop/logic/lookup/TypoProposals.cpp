#include "logic/lookup/TypoProposals.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

#include "logic/base/DataModule.h"
#include "logic/base/EngineParse.h"
#include "logic/lookup/AreaTables.h"
#include "logic/lookup/NameEdit.h"
#include "logic/lookup/NearBuildingNames.h"
#include "logic/lookup/SqlText.h"

namespace {

// The typed address taken apart: place words, the name (before the number, or a building's), the
// number, the rest.
struct TypedAddress {
    QStringList areaWords;  // words before the name, the province word left out
    QString province;       // full name, empty when none is typed
    QString name;
    bool mountain = false;
    int main = 0, sub = 0;
    QStringList rest;
};

bool readNumber(const QRegularExpressionMatch &m, TypedAddress &t) {
    t.mountain = !m.captured(QStringLiteral("mt")).isEmpty();
    bool ok = false;
    t.main = m.captured(QStringLiteral("main")).toInt(&ok);
    if (!ok || t.main <= 0) return false;
    t.sub = m.captured(QStringLiteral("sub")).isEmpty() ? 0 : m.captured(QStringLiteral("sub")).toInt(&ok);
    return ok;
}

QStringList wordsOf(const QString &typed) { return QString(typed).replace(u',', u' ').split(u' ', Qt::SkipEmptyParts); }

// The words before the name: the first that names a province gives the province, the others stay.
void readAreaWords(const QStringList &words, qsizetype nameAt, TypedAddress &t) {
    for (qsizetype k = 0; k < nameAt; ++k) {
        SearchQuery q;
        if (t.province.isEmpty() && FindProvince(q, words[k]))
            t.province = q.Sido;
        else
            t.areaWords.append(words[k]);
    }
}

bool splitTyped(const QString &typed, TypedAddress &t) {
    static const QRegularExpression number(
        QStringLiteral("^(?<mt>산)?(?<main>\\d{1,5})(?:-(?<sub>\\d{1,5}))?(?:번지)?$"));
    static const QRegularExpression glued(
        QStringLiteral("^(?<name>.*[가-힣])(?<mt>산)?(?<main>\\d{1,5})(?:-(?<sub>\\d{1,5}))?(?:번지)?$"));
    const QStringList words = wordsOf(typed);
    for (qsizetype i = 0; i < words.size(); ++i) {
        qsizetype nameAt = -1;
        if (const auto m = number.match(words[i]); m.hasMatch() && i > 0) {
            if (!readNumber(m, t)) return false;
            nameAt = i - 1;
            if (words[nameAt] == QStringLiteral("산") && nameAt > 0) {
                t.mountain = true;
                --nameAt;
            }
            t.name = words[nameAt];
        } else if (const auto g = glued.match(words[i]); g.hasMatch()) {
            if (!readNumber(g, t)) return false;
            nameAt = i;
            t.name = g.captured(QStringLiteral("name"));
        } else {
            continue;
        }
        readAreaWords(words, nameAt, t);
        t.rest = words.mid(i + 1);
        return t.name.size() >= 2;
    }
    return false;
}

// Whether `word` is a province, district, dong, eup/myeon, village or road name.
bool namesPlace(TdmMain &dm, const QString &word) {
    SearchQuery q;
    if (FindProvince(q, word)) return true;
    QSqlQuery found = dm.exec(
        QStringLiteral("SELECT 1 FROM PICMT0889 WHERE AREADIVCD = '002' AND AREASHORTNM = :w "
                       "UNION ALL SELECT 1 FROM SIDOLN WHERE EMD_NM = :w "
                       "UNION ALL SELECT 1 FROM SIDOLN WHERE RI_NM = :w "
                       "UNION ALL SELECT 1 FROM SIDORD WHERE RD_NM = :w LIMIT 1"),
        {{QStringLiteral(":w"), word}});
    return found.next();
}

// A complex's number: "1단지", "2차", or "1단지" one edit off ("1담지", "1단").
bool complexNumberWord(const QString &word) {
    static const QRegularExpression form(QStringLiteral("^\\d+(?<unit>[가-힣]{1,3})$"));
    const QRegularExpressionMatch m = form.match(word);
    if (!m.hasMatch()) return false;
    const QString unit = m.captured(QStringLiteral("unit"));
    return unit == QStringLiteral("차") || nameEditBetween(unit, QStringLiteral("단지")) != NameEdit::Further;
}

// The typed address read as place words, a building name and what follows the name: the
// building's own dong, room or floor ("101동 1203호", "A동"). A complex's number typed apart
// joins its name ("도램마을 1단지"). The name is compared blanks removed and Latin letters in
// capitals, as building names are stored for search. False when it is shorter than two
// characters or names a place.
bool splitBuildingTyped(TdmMain &dm, const QString &typed, TypedAddress &t) {
    static const QRegularExpression afterName(
        QStringLiteral("^([A-Za-z\\d-]*\\d[A-Za-z\\d-]*(동|호|층)?|[A-Za-z]{1,2}(동|호|층))$"));
    const QStringList words = wordsOf(typed);
    qsizetype end = words.size();
    while (end > 0 && afterName.match(words[end - 1]).hasMatch()) --end;
    if (end == 0) return false;
    qsizetype start = end - 1;
    if (start > 0 && complexNumberWord(words[start])) --start;
    for (qsizetype k = start; k < end; ++k) t.name += words[k];
    for (QChar &c : t.name)
        if (c >= u'a' && c <= u'z') c = c.toUpper();
    readAreaWords(words, start, t);
    t.rest = words.mid(end);
    return t.name.size() >= 2 && !namesPlace(dm, t.name);
}

enum class Kind { Road, Dong, Village, Building };

struct Candidate {
    Kind kind = Kind::Road;
    QString si, sgg, emd, ri, rd;  // a road's emd is its eup or myeon, empty in a dong area
    QString building;              // a building's name as shown
    NameEdit edit = NameEdit::Further;
    bool sameDistrict = false;
    int buildings = 0;
    QString address;
    QString postcode;
};

// True when every typed place word (other than the province) occurs in the candidate's district
// and dong; also true when none is typed.
bool inNamedPlace(const TypedAddress &t, const Candidate &c) {
    const QString place = QString(c.sgg + c.emd + c.ri).remove(u' ');
    return std::all_of(t.areaWords.cbegin(), t.areaWords.cend(),
                       [&](const QString &w) { return place.contains(w); });
}

// Names of one edit share their first or their last syllable (both at least two syllables long).
void addNameFilter(SqlText &sql, const QString &column, const QString &name, const QString &tag) {
    sql.add(QStringLiteral(" (length(%1) BETWEEN :%2lo AND :%2hi"
                           " AND (substr(%1, 1, 1) = :%2f OR substr(%1, -1) = :%2l)) ")
                .arg(column, tag));
    sql.bind(tag + QStringLiteral("lo"), name.size() - 1).bind(tag + QStringLiteral("hi"), name.size() + 1);
    sql.bind(tag + QStringLiteral("f"), name.left(1)).bind(tag + QStringLiteral("l"), name.right(1));
}

void addProvince(SqlText &sql, const TypedAddress &t) {
    if (!t.province.isEmpty()) sql.add(QStringLiteral(" AND SI_NM = :si "), QStringLiteral("si"), t.province);
}

QList<Candidate> roadNames(TdmMain &dm, const TypedAddress &t) {
    QList<Candidate> out;
    if (t.mountain) return out;
    SqlText sql;
    sql.add(QStringLiteral("SELECT DISTINCT SI_NM, IFNULL(SGG_NM, ''), IFNULL(EMD_NM, ''), RD_NM FROM SIDORD WHERE "));
    addNameFilter(sql, QStringLiteral("RD_NM"), t.name, QStringLiteral("r"));
    addProvince(sql, t);
    QSqlQuery q = dm.exec(sql.text(), sql.binds());
    while (q.next()) {
        Candidate c;
        c.kind = Kind::Road;
        c.si = q.value(0).toString(), c.sgg = q.value(1).toString(), c.emd = q.value(2).toString();
        c.rd = q.value(3).toString();
        c.edit = nameEditBetween(t.name, c.rd);
        out.append(c);
    }
    return out;
}

QList<Candidate> lotNames(TdmMain &dm, const TypedAddress &t) {
    QList<Candidate> out;
    SqlText sql;
    sql.add(QStringLiteral("SELECT DISTINCT SI_NM, IFNULL(SGG_NM, ''), EMD_NM, IFNULL(RI_NM, '') FROM SIDOLN WHERE ("));
    addNameFilter(sql, QStringLiteral("EMD_NM"), t.name, QStringLiteral("e"));
    sql.add(QStringLiteral(" OR "));
    addNameFilter(sql, QStringLiteral("RI_NM"), t.name, QStringLiteral("v"));
    sql.add(QStringLiteral(")"));
    addProvince(sql, t);
    QSqlQuery q = dm.exec(sql.text(), sql.binds());
    while (q.next()) {
        Candidate c;
        c.si = q.value(0).toString(), c.sgg = q.value(1).toString(), c.emd = q.value(2).toString();
        const QString ri = q.value(3).toString();
        const NameEdit toRi = ri.isEmpty() ? NameEdit::Further : nameEditBetween(t.name, ri);
        if (toRi != NameEdit::Further) {
            c.kind = Kind::Village, c.ri = ri, c.edit = toRi;
            out.append(c);
        }
        const NameEdit toDong = nameEditBetween(t.name, c.emd);
        if (toDong != NameEdit::Further) {
            Candidate d = c;
            d.kind = Kind::Dong, d.ri.clear(), d.edit = toDong;
            out.append(d);
        }
    }
    return out;
}

// The buildings named within one edit of the typed name, one candidate per place and name shown.
QList<Candidate> buildingNames(TdmMain &dm, const TypedAddress &t) {
    QList<Candidate> out;
    for (const QString &name : NearBuildingNames(dm, t.name)) {
        SqlText sql;
        sql.add(QStringLiteral("SELECT SI_NM, IFNULL(SGG_NM, ''), EMD_NM, IFNULL(RI_NM, ''), DISPLAY_WORD, COUNT(*) "
                               "FROM PICMT0885 WHERE SEARCH_WORD = :b "),
                QStringLiteral("b"), name);
        addProvince(sql, t);
        sql.add(QStringLiteral(" GROUP BY 1, 2, 3, 4, 5"));
        QSqlQuery q = dm.exec(sql.text(), sql.binds());
        while (q.next()) {
            Candidate c;
            c.kind = Kind::Building;
            c.si = q.value(0).toString(), c.sgg = q.value(1).toString(), c.emd = q.value(2).toString();
            c.ri = q.value(3).toString(), c.building = q.value(4).toString();
            c.buildings = q.value(5).toInt();
            c.edit = nameEditBetween(t.name, name);
            out.append(c);
        }
    }
    return out;
}

QString numberText(const TypedAddress &t) {
    return QString::number(t.main) + (t.sub ? QStringLiteral("-%1").arg(t.sub) : QString());
}

// The place's columns as conditions on PICMT0885.
void addPlaceOf(SqlText &sql, const Candidate &c) {
    sql.add(QStringLiteral(" WHERE SI_NM = :si AND IFNULL(SGG_NM, '') = :sgg "), QStringLiteral("si"), c.si);
    sql.bind(QStringLiteral("sgg"), c.sgg);
    if (c.kind == Kind::Road) {
        sql.add(QStringLiteral(" AND RD_NM = :rd "), QStringLiteral("rd"), c.rd);
        if (!c.emd.isEmpty()) sql.add(QStringLiteral(" AND EMD_NM = :emd "), QStringLiteral("emd"), c.emd);
    } else {
        sql.add(QStringLiteral(" AND EMD_NM = :emd AND IFNULL(RI_NM, '') = :ri "), QStringLiteral("emd"), c.emd);
        sql.bind(QStringLiteral("ri"), c.ri);
    }
}

// The candidate's place and name words from the province down, then `tail`.
QString addressOf(const Candidate &c, const QStringList &tail) {
    QStringList parts = {c.si};
    for (const QString &part : {c.sgg, c.emd, c.ri, c.rd, c.building})
        if (!part.isEmpty()) parts.append(part);
    return (parts + tail).join(u' ');
}

int countOf(TdmMain &dm, const SqlText &sql) {
    QSqlQuery q = dm.exec(sql.text(), sql.binds());
    return q.next() ? q.value(0).toInt() : 0;
}

// Fills buildings and address; false when the typed number is on no building of the place.
bool carriesNumber(TdmMain &dm, const TypedAddress &t, Candidate &c) {
    SqlText number;
    number.add(QStringLiteral("SELECT COUNT(*) FROM PICMT0885"));
    addPlaceOf(number, c);
    if (c.kind == Kind::Road)
        number.add(QStringLiteral(" AND BD_MA_SN = :m AND BD_SB_SN = :s "), QStringLiteral("m"), t.main);
    else
        number.add(QStringLiteral(" AND LNDN_MA_SN = :m AND LNDN_SB_SN = :s AND MT_YN = :mt "), QStringLiteral("m"), t.main)
            .bind(QStringLiteral("mt"), t.mountain ? QStringLiteral("1") : QStringLiteral("0"));
    number.bind(QStringLiteral("s"), t.sub);
    if (countOf(dm, number) == 0) return false;
    SqlText all;
    all.add(QStringLiteral("SELECT COUNT(*) FROM PICMT0885"));
    addPlaceOf(all, c);
    c.buildings = countOf(dm, all);
    c.address = addressOf(c, QStringList{(t.mountain ? QStringLiteral("산") : QString()) + numberText(t)} + t.rest);
    return true;
}

// Fills the address of a candidate; false when it is a road or lot without the typed number.
bool placeAddress(TdmMain &dm, const TypedAddress &t, Candidate &c) {
    if (c.kind != Kind::Building) return carriesNumber(dm, t, c);
    c.address = addressOf(c, t.rest);
    return true;
}

// A road, dong or village before a number; failing that, a building name.
QList<Candidate> candidatesFor(TdmMain &dm, const QString &typed, TypedAddress &t) {
    if (splitTyped(typed, t)) {
        const QList<Candidate> places = roadNames(dm, t) + lotNames(dm, t);
        if (!places.isEmpty()) return places;
    }
    t = TypedAddress{};
    return splitBuildingTyped(dm, typed, t) ? buildingNames(dm, t) : QList<Candidate>{};
}

bool ranksBefore(const Candidate &a, const Candidate &b) {
    if (a.sameDistrict != b.sameDistrict) return a.sameDistrict;
    if (a.edit != b.edit) return a.edit < b.edit;
    if (a.buildings != b.buildings) return a.buildings > b.buildings;
    return a.address < b.address;
}

}  // namespace

QList<TypoProposal> TypoProposals(TdmMain &dm, const QString &typed, int limit) {
    TypedAddress t;
    QList<Candidate> all = candidatesFor(dm, typed, t);
    QList<Candidate> near;
    for (Candidate &c : all) {
        c.sameDistrict = inNamedPlace(t, c);
        if (c.edit == NameEdit::Same && c.sameDistrict) return {};  // the name exists there
    }
    for (Candidate &c : all)
        if ((c.edit == NameEdit::OneJamo || c.edit == NameEdit::OneSyllable) && placeAddress(dm, t, c)) near.append(c);
    std::sort(near.begin(), near.end(), ranksBefore);
    QList<TypoProposal> out;
    QStringList seen;
    for (const Candidate &c : near) {
        if (out.size() >= limit) break;
        if (seen.contains(c.address)) continue;
        seen.append(c.address);
        const EngineParse parsed = ParseWithEngine(c.address);
        if (parsed.code == 0 && parsed.output.size() == 5 && parsed.output != QStringLiteral("00000"))
            out.append({c.address, parsed.output});
    }
    return out;
}

// Recognising a word as (part of) a city, county or district name.
#include "logic/lookup/AreaTables.h"

namespace {

const QChar kGu = u'구';

void composeSigungu(SearchQuery &q) {
    if (q.City.isEmpty() || q.District.isEmpty())
        q.Sigungu = q.City + (q.District.isEmpty() ? QString() : QStringLiteral(" ")) + q.District;
    else if (q.District.startsWith(q.City))
        q.Sigungu = q.District;
    else
        q.Sigungu = q.City + u' ' + q.District;
}

void giveUp(SearchQuery &q, const QString &word) {
    q.SigunguMatch = AreaMatch::None;
    q.SigunguHint = word;
}

enum class Step { Recognised, GoOn };

// One candidate pair against the fields: a city with a district candidate, a city candidate
// with a district, or else the candidate itself. `fullNames` puts the candidate's full name
// into the field in the last case (a single match), else the word.
Step tryCandidates(SearchQuery &q, const AreaNameTable &areas, const QString &word, const QString &d,
                   const QString &c, bool fullNames) {
    if (!q.City.isEmpty() && !d.isEmpty()) {
        const QString combined = d.startsWith(q.City) ? d : q.City + u' ' + d;
        if (areas.hasShortName(combined)) {
            q.District = d;
            q.Sigungu = combined;
            return Step::Recognised;
        }
        giveUp(q, word);
        return Step::GoOn;
    }
    if (!c.isEmpty() && !q.District.isEmpty()) {
        const QString combined = q.District.startsWith(c) ? q.District : c + u' ' + q.District;
        if (areas.hasShortName(combined)) {
            q.City = c;
            q.Sigungu = combined;
            return Step::Recognised;
        }
        giveUp(q, word);
        return Step::GoOn;
    }
    Step step = Step::GoOn;
    if (!d.isEmpty()) {
        q.District = fullNames ? d : word;
        step = Step::Recognised;
    } else if (!c.isEmpty()) {
        q.City = fullNames ? c : word;
        step = Step::Recognised;
    } else {
        giveUp(q, word);
    }
    composeSigungu(q);
    return step;
}

bool severalMatches(SearchQuery &q, const AreaNameTable &areas, const QString &word, const QStringList &matches) {
    QString d, c;  // candidates stay from one full name to the next
    for (const QString &f : matches) {
        if (f.endsWith(kGu)) {
            if (q.District.isEmpty()) d = f;
        } else if (q.City.isEmpty()) {
            c = f;
        }
        if (tryCandidates(q, areas, word, d, c, false) == Step::Recognised) return true;
    }
    return false;
}

bool oneMatch(SearchQuery &q, const AreaNameTable &areas, const QString &word, const QString &f) {
    QString d, c;
    if (f.endsWith(kGu)) {
        if (q.District.isEmpty())
            d = f;
        else
            giveUp(q, word);
    } else if (q.City.isEmpty()) {
        c = f;
    } else {
        giveUp(q, word);
    }
    return tryCandidates(q, areas, word, d, c, true) == Step::Recognised;
}

}  // namespace

bool FindSigungu(SearchQuery &q, const AreaNameTable &areas, const QString &word) {
    const QStringList matches = areas.fullNamesOf(word);
    for (const QString &f : matches) {
        q.SigunguMatch = AreaMatch::Pending;
        const qsizetype at = f.indexOf(word);
        if (f != word && !(at >= 0 && f.mid(at) == word)) q.SigunguHint = word;
    }
    bool recognised = false;
    if (matches.size() >= 2)
        recognised = severalMatches(q, areas, word, matches);
    else if (matches.size() == 1)
        recognised = oneMatch(q, areas, word, matches.first());
    // Counted on the name without the blank a lone district is composed with: the analysis
    // trims Sigungu later, and 중구 must count as the ambiguous name it is.
    q.SigunguCount = areas.countShortName(q.Sigungu.trimmed());
    return recognised;
}

#include "logic/lookup/QueryAnalysis.h"

#include "logic/base/DataModule.h"
#include "logic/base/Notifier.h"
#include "logic/lookup/PlaceLookups.h"
#include "logic/lookup/TextRules.h"

#include <algorithm>

namespace {

QString S(const char16_t *text) { return QString::fromUtf16(text); }

// In the first match of `outer`, puts a blank before the part `inner` finds, and replaces that
// match everywhere in the query.
void spaceBefore(QString &query, const QString &outer, const QString &inner) {
    const QString m = FirstMatch(outer, query);
    const QRegularExpressionMatch part = FirstMatchOf(inner, m);
    if (m.isEmpty() || !part.hasMatch()) return;
    // Only the part found gets the blank: "로10길10" becomes "로10길 10", not "로 10길 10".
    QString spaced = m;
    spaced.insert(part.capturedStart(), u' ');
    query.replace(m, spaced);
}

// "테헤란로12-3" → "테헤란로 12-3", "대로10길5" → "대로10길 5", "로12" → "로 12".
void splitNumberFromSuffix(QString &query) {
    const QString pair = S(u"(로|길|리|개|동|면)[0-9]+[ ]?[-][0-9]+");
    const QString road = S(u"(로|길|리|개|동|면)[0-9]+[가-힣]*(로|길|거리)[0-9]+");
    const QString numberWord = S(u"(로|길|리|개|동|면)[0-9]+[가-힣]");
    const QString number = S(u"(로|길|리|개|동|면)[0-9]+");
    if (MatchesPattern(pair, query))
        spaceBefore(query, pair, S(u"[0-9]+[ ]?[-][0-9]+"));
    else if (MatchesPattern(road, query))
        spaceBefore(query, road, S(u"[0-9]+$"));
    else if (!MatchesPattern(numberWord, query) && MatchesPattern(number, query))
        spaceBefore(query, number, S(u"[0-9]+"));
}

void removeBlanksOfFirst(QString &query, const QString &pattern) {
    const QString m = FirstMatch(pattern, query);
    if (!m.isEmpty()) query.replace(m, QString(m).remove(u' '));
}

// "강남대로 10길" → "강남대로10길"; a dong followed by a number and a road name stays apart.
void joinSplitRoadName(QString &query) {
    // The bracket groups of the first pattern are character sets, kept as the rule was written.
    if (MatchesPattern(S(u".+동[ ]+[0-9]+[가-힣]*[로|길|거리][ ]?[0-9]+[가-힣]*[로|길|거리].*"), query)) {
        if (MatchesPattern(S(u".+(로|길|거리|개)[ ]+[0-9]+[가-힣]*(로|길|거리).*"), query))
            removeBlanksOfFirst(query, S(u"(로|길|거리|개)[ ]+[0-9]+[가-힣]*(로|길|거리)"));
    } else if (MatchesPattern(S(u".+(로|길|거리|개|동)[ ]+[0-9]+[가-힣]*(로|길|거리).*"), query)) {
        removeBlanksOfFirst(query, S(u"(로|길|거리|개|동)[ ]+[0-9]+[가-힣]*(로|길|거리)"));
    }
}

// Brackets and commas separate words; the other marks are dropped. Full stops, hyphens and
// tildes stay.
void dropPunctuation(QString &query) {
    const QString marks = S(u"_()/\\`'!$%^&*=+|:;?\"<,>");
    for (;;) {
        const auto it = std::find_if(query.cbegin(), query.cend(), [&](QChar c) { return marks.contains(c); });
        if (it == query.cend()) return;
        const QChar c = *it;
        if (c == u'(' || c == u',')
            query.replace(c, u' ');
        else
            query.remove(c);
    }
}

}  // namespace

QString RewriteQuery(const QString &text) {
    QString query = text;
    query.replace(u'\t', u' ');
    splitNumberFromSuffix(query);
    joinSplitRoadName(query);
    if (MatchesPattern(S(u".*(사서함){1}[0-9]+.*"), query)) query.replace(S(u"사서함"), S(u"사서함 "));
    for (const char16_t *name : {u"3.15대로", u"3.1만세운동길", u"3.1성역로", u"2.28길"}) {
        if (query.contains(S(name))) {
            query.replace(u'.', u'·');
            break;
        }
    }
    dropPunctuation(query);
    if (query.size() < 2) return query;
    if (MatchesPattern(S(u".*([0-9]+번지)([ ]|$)"), query)) query.replace(FirstMatch(S(u"번지([ ]|$)"), query), S(u" "));
    if (MatchesPattern(S(u".[ ]?-[ ]?"), query)) {
        const QString m = FirstMatch(S(u".[ ]?-[ ]?"), query);
        query.replace(m, QString(m).remove(u' '));
    }
    return query;
}

namespace {

class Analysis {
public:
    Analysis(SearchQuery &q, TdmMain &dm, const AreaNameTable &areas) : q_(q), dm_(dm), areas_(areas) {}

    void classify(QString w);
    void reconcile();

private:
    // The displaced keyword may still name a dong or village.
    void storeKeyword(const QString &w) {
        if (!q_.Keyword.isEmpty()) ClassifyDongOrRi(dm_, q_, q_.Keyword);
        q_.Keyword = w;
    }
    void takeLotKind(const QString &w) {
        for (const char16_t *kind : {u"산", u"지하", u"수상"})
            if (w.contains(S(kind))) q_.LotKind = S(kind);
    }
    void classifyRoadWord(const QString &w);
    void classifyNumberPair(const QString &w);

    SearchQuery &q_;
    TdmMain &dm_;
    const AreaNameTable &areas_;
};

void Analysis::classify(QString w) {
    if (w == S(u"~")) return;
    if (MatchesPattern(S(u"^(산|지하|수상)[0-9]+[-]?[0-9]*"), w)) {
        takeLotKind(w);
        w.replace(FirstMatch(S(u"(산|지하|수상)"), w), QString());
    }
    if (MatchesPattern(S(u"(^산$|^지하$|^수상$)"), w)) {
        takeLotKind(w);
        return;
    }
    if (EndsWithAnyOf(w, S(u"읍면동가"))) {
        if (q_.Emd.isEmpty())
            q_.Emd = w;
        else
            storeKeyword(w);
    } else if (EndsWithAnyOf(w, S(u"로길리개"))) {
        classifyRoadWord(w);
    } else if (MatchesPattern(S(u"^([0-9]{6})|([0-9]{5})"), w)) {
        q_.Postcode = w;
    } else if (MatchesPattern(S(u"(([0-9]+)-([0-9]+))"), w)) {
        if (q_.MainNo.isEmpty()) classifyNumberPair(w);
    } else if (MatchesPattern(S(u"^([0-9]+)"), w)) {
        if (q_.MainNo.isEmpty() && !MatchesPattern(S(u"^([0-9]+(동|호|층|~))"), w)) q_.MainNo = w;
    } else if (w.contains(S(u"사서함"))) {
        q_.PoBox = w;
    } else if (!FindProvince(q_, w) && !FindSigungu(q_, areas_, w)) {
        storeKeyword(w);
    }
}

void Analysis::classifyRoadWord(const QString &w) {
    if (!q_.RoadName.isEmpty()) {
        storeKeyword(w);
        return;
    }
    const bool village = EndsWithAnyOf(w, S(u"리"));
    if (MatchesPattern(S(u".+(로|길|거리|고개)"), w))
        q_.RoadName = w;
    else if (!village || q_.Keyword.isEmpty())
        storeKeyword(w);
    if (village)
        q_.Ri = w;
    else if (EndsWithAnyOf(w, S(u"로")) && q_.Emd.isEmpty())
        q_.Emd = w;
}

// "123-45" gives 123 and 45; "B동12-3" also keeps the word as the keyword.
void Analysis::classifyNumberPair(const QString &w) {
    const QStringList pieces = w.split(u'-');
    const QString first = pieces.value(0);
    q_.MainNo = TrailingDigits(first);
    if (first.size() > q_.MainNo.size()) q_.Keyword = w;
    q_.SubNo = LeadingDigits(pieces.value(1));
}

void Analysis::reconcile() {
    if (q_.Keyword.isEmpty()) {
        q_.Keyword = q_.SigunguHint;
        if (q_.SigunguHint.isEmpty() || !q_.Sigungu.contains(q_.SigunguHint)) q_.SigunguMatch.clear();
    } else {
        q_.SigunguMatch.clear();
    }
    if (!q_.Keyword.isEmpty() && !q_.SigunguMatch.isEmpty()) {
        if (q_.SigunguCount > 1)
            q_.SigunguMatch.clear();
        else
            q_.SigunguMatch = q_.Sigungu == q_.Keyword ? S(u"Y") : (q_.City.isEmpty() ? S(u"X") : S(u"N"));
    } else if (q_.SigunguMatch == S(u"*")) {
        q_.SigunguMatch.clear();
    }
    if (q_.Emd.isEmpty()) q_.Emd = q_.DongCandidate;
    if (q_.Ri.isEmpty()) q_.Ri = q_.RiCandidate;
    for (QString *f : {&q_.Sido, &q_.Sigungu, &q_.SigunguMatch, &q_.Emd, &q_.RoadName, &q_.Ri, &q_.Keyword,
                       &q_.MainNo, &q_.SubNo, &q_.PoBox, &q_.SigunguHint, &q_.LotKind, &q_.DongCandidate,
                       &q_.RiCandidate})
        *f = f->trimmed();
    if (!q_.Emd.isEmpty()) {
        q_.LegalDongCount = ResolveLegalDong(dm_, q_.Sido, q_.Sigungu, q_.Emd);
        if (!MatchesPattern(S(u".+([0-9]+동)$"), q_.Emd)) q_.LegalDongCount = 1;
    }
    q_.DuplicatePlace = CheckDuplicatePlace(dm_, q_.Sido, q_.Sigungu, q_.Emd, q_.LegalDongCount, q_.Ri);
    if (q_.RoadName == q_.Emd && (q_.RoadName == S(u"에이펙로") || q_.RoadName == S(u"에이팩로"))) {
        q_.RoadName = S(u"APEC로");
        q_.Emd.clear();
    }
    if (q_.RoadName == S(u"육삼로")) {
        q_.RoadName = S(u"63로");
        q_.Emd.clear();
    }
}

}  // namespace

void AnalyseQuery(SearchQuery &q, const QString &text, const QString &mode, TdmMain &dm, const AreaNameTable &areas,
                  Notifier &notifier) {
    q.LegalDongCount = 1;
    if (text.isEmpty()) return;
    ClearQuery(q, mode);
    const QString query = RewriteQuery(text);
    if (query.size() < 2) {
        notifier.warning(kTooShortCaption, kTooShortText);
        return;
    }
    Analysis analysis(q, dm, areas);
    for (const QString &word : SplitText(query, S(u" "))) analysis.classify(word);
    analysis.reconcile();
}

#include "logic/lookup/QueryAnalysis.h"

#include "logic/base/DataModule.h"
#include "logic/base/Notifier.h"
#include "logic/lookup/GluedWords.h"
#include "logic/lookup/PlaceLookups.h"
#include "logic/lookup/TextRules.h"

#include <QRegularExpression>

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
    // A road named after a date, its middle dot typed as a full stop, "ㆍ", "・" or a hyphen:
    // "3-15대로" → "3·15대로".
    thread_local const QRegularExpression datedRoad(
        S(u"(^|[ ,])([0-9]{1,2})[.ㆍ・-]([0-9]{1,2}[가-힣]*(로|길))(?=$|[ ,0-9])"));
    query.replace(datedRoad, S(u"\\1\\2·\\3"));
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

// Latin letters in capitals: names are stored that way ("APEC로"), so they match in any case.
QString latinInCapitals(QString word) {
    for (QChar &c : word)
        if (c >= u'a' && c <= u'z') c = c.toUpper();
    return word;
}

// Words that end in 동, 가, 읍, 면 or 리 only: what a road address's reference bracket holds.
bool placeWordsOnly(const QString &text) {
    const QStringList words = SplitText(text, S(u" ,"));
    return !words.isEmpty() && std::all_of(words.cbegin(), words.cend(),
                                           [](const QString &w) { return EndsWithAnyOf(w, S(u"동가읍면리")); });
}

// The alternative province names that are also city names (광주시, 제주시).
bool isProvinceAlternative(const QString &word) {
    const QList<ProvinceRow> &rows = ProvinceTable();
    return std::any_of(rows.cbegin(), rows.cend(), [&](const ProvinceRow &r) { return r.alternative == word; });
}

class Analysis {
public:
    Analysis(SearchQuery &q, TdmMain &dm, const AreaNameTable &areas, bool districtWord)
        : q_(q), dm_(dm), areas_(areas), districtWord_(districtWord) {}

    void classify(QString w);
    void reconcile();

private:
    // The displaced keyword may still name a dong or village.
    void storeKeyword(const QString &w) {
        if (!q_.Keyword.isEmpty()) ClassifyDongOrRi(dm_, q_, q_.Keyword);
        q_.Keyword = w;
    }
    // An unclaimed word after another joins it when a stored building name starts with both
    // ("강남 파이낸스 센터" → 강남파이낸스센터); otherwise it displaces the keyword.
    void storeKeywordWord(const QString &w) {
        if (keywordBefore_ && BuildingNameStartsWith(dm_, q_.Keyword + w))
            q_.Keyword += w;
        else
            storeKeyword(w);
        keywordNow_ = true;
    }
    // 광주시 and 제주시 name cities unless no province precedes them and a 구 word follows
    // (광주시 서구: the metropolitan city).
    bool readAsCity(const QString &w) const {
        return isProvinceAlternative(w) && areas_.hasShortName(w) && (!q_.Sido.isEmpty() || !districtWord_);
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
    const bool districtWord_;
    QString oldPostcodeForm_;     // "135-180": an old postcode when no place is named
    bool keywordBefore_ = false;  // the previous word was stored as the keyword
    bool keywordNow_ = false;
};

void Analysis::classify(QString w) {
    keywordBefore_ = keywordNow_;
    keywordNow_ = false;
    w = latinInCapitals(w);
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
    } else if (MatchesPattern(S(u"^[0-9]{3}-0[0-9]{2}$"), w)) {
        q_.OldPostcode = QString(w).remove(u'-');  // 135-080: no lot has a sub number written with a 0
    } else if (MatchesPattern(S(u"(([0-9]+)-([0-9]+))"), w)) {
        if (MatchesPattern(S(u"^[0-9]{3}-[0-9]{3}$"), w)) oldPostcodeForm_ = QString(w).remove(u'-');
        if (q_.MainNo.isEmpty()) classifyNumberPair(w);
    } else if (keywordBefore_ && MatchesPattern(S(u"^[0-9]+(단지|차)$"), w) &&
               BuildingNameStartsWith(dm_, q_.Keyword + w)) {
        q_.Keyword += w;  // a complex's name typed with its blank: 도램마을 1단지
        keywordNow_ = true;
    } else if (MatchesPattern(S(u"^[0-9]+[가-힣A-Z]{2,}$"), w) && !MatchesPattern(S(u"^[0-9]+(번지|단지|블록|세대)$"), w)) {
        storeKeywordWord(w);  // a building name starting with digits: 63빌딩, 1004호텔
    } else if (MatchesPattern(S(u"^([0-9]+)"), w)) {
        if (q_.MainNo.isEmpty() && !MatchesPattern(S(u"^([0-9]+(동|호|층|~))"), w)) q_.MainNo = w;
    } else if (w.contains(S(u"사서함"))) {
        q_.PoBox = w;
    } else if (readAsCity(w)) {
        FindSigungu(q_, areas_, w);
    } else if (!FindProvince(q_, w) && !FindSigungu(q_, areas_, w)) {
        storeKeywordWord(w);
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
    const bool noPlace = q_.Sido.isEmpty() && q_.Sigungu.isEmpty() && q_.Emd.isEmpty() && q_.RoadName.isEmpty() &&
                         q_.Ri.isEmpty() && q_.Keyword.isEmpty() && q_.SigunguHint.isEmpty();
    if (!oldPostcodeForm_.isEmpty() && noPlace && q_.MainNo + q_.SubNo == oldPostcodeForm_) {
        q_.OldPostcode = oldPostcodeForm_;
        q_.MainNo.clear();
        q_.SubNo.clear();
    }
    // A village typed before the road ("진천읍 읍내리 중앙서로 22") only names the road's place.
    if (!q_.RoadName.isEmpty() && !q_.Ri.isEmpty() && q_.Keyword == q_.Ri) q_.Keyword.clear();
    if (q_.Keyword.isEmpty()) {
        q_.Keyword = q_.SigunguHint;
        if (q_.SigunguHint.isEmpty() || !q_.Sigungu.contains(q_.SigunguHint)) q_.SigunguMatch = AreaMatch::None;
    } else {
        q_.SigunguMatch = AreaMatch::None;
    }
    if (!q_.Keyword.isEmpty() && q_.SigunguMatch != AreaMatch::None) {
        if (q_.SigunguCount > 1)
            q_.SigunguMatch = AreaMatch::None;
        else
            q_.SigunguMatch = q_.Sigungu == q_.Keyword ? AreaMatch::Same
                              : q_.City.isEmpty()      ? AreaMatch::NoCity
                                                       : AreaMatch::Differs;
    } else if (q_.SigunguMatch == AreaMatch::Pending) {
        q_.SigunguMatch = AreaMatch::None;
    }
    if (q_.Emd.isEmpty()) q_.Emd = q_.DongCandidate;
    if (q_.Ri.isEmpty()) q_.Ri = q_.RiCandidate;
    for (QString *f : {&q_.Sido, &q_.Sigungu, &q_.Emd, &q_.RoadName, &q_.Ri, &q_.Keyword,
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

QString DropPlaceReference(const QString &text) {
    static const QRegularExpression form(
        S(u"^(.*(로|길|거리|고개)[ ]*[0-9]+([ ]?-[ ]?[0-9]+)?)[ ]*\\(([^()]*)\\)(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch() || !placeWordsOnly(m.captured(4))) return text;
    return m.captured(1) + u' ' + m.captured(5);
}

void AnalyseQuery(SearchQuery &q, const QString &text, const QString &mode, TdmMain &dm, const AreaNameTable &areas,
                  Notifier &notifier) {
    AnalyseQuery(q, text, analysisModeOf(mode), dm, areas, notifier);
}

void AnalyseQuery(SearchQuery &q, const QString &text, AnalysisMode mode, TdmMain &dm, const AreaNameTable &areas,
                  Notifier &notifier) {
    q.LegalDongCount = 1;
    if (text.isEmpty()) return;
    ClearQuery(q, mode);
    const QString query = RewriteQuery(DropPlaceReference(text));
    if (query.size() < 2) {
        notifier.warning(kTooShortCaption, kTooShortText);
        return;
    }
    const QStringList words = SplitGluedAreaNames(SplitText(query, S(u" ")), dm, areas);
    const bool districtWord =
        std::any_of(words.cbegin(), words.cend(), [](const QString &w) { return w.size() >= 2 && w.endsWith(u'구'); });
    Analysis analysis(q, dm, areas, districtWord);
    for (const QString &word : words) analysis.classify(word);
    analysis.reconcile();
}

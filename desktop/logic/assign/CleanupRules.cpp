#include "logic/assign/CleanupRules.h"

#include <QVarLengthArray>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "logic/assign/ProvinceLookup.h"
#include "logic/assign/SyllableClasses.h"

namespace assign {

namespace {

// The words of an address as SplitText(text, " ") gives them (runs of characters other than
// blank, CR and LF), as views into the text. Addresses rarely have more than 16 words.
using WordViews = QVarLengthArray<QStringView, 16>;
// A scratch text of the clean-up chain; addresses rarely exceed 256 characters.
using Scratch = QVarLengthArray<QChar, 256>;

bool isWordBreak(QChar c) {
    return c == u' ' || c == u'\n' || c == u'\r';
}

void splitWords(QStringView text, WordViews &out) {
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isWordBreak(text[i])) {
            if (start >= 0) out.append(text.mid(start, i - start));
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
    if (start >= 0) out.append(text.mid(start));
}

void append(Scratch &out, QStringView text) {
    out.append(text.data(), text.size());
}

// Appends `word` with the lot rules of cleanLotNumbers applied: ending in 번지, it loses its first
// 번지; starting with 산, 지하 or 수상 followed by a digit, it gets a blank after that prefix.
// Returns the position of that blank in `out`, or -1.
qsizetype appendLotWord(Scratch &out, QStringView word) {
    const qsizetype start = out.size();
    const qsizetype n = word.size();
    if (n >= 2 && word[n - 2] == u'번' && word[n - 1] == u'지') {
        const qsizetype at = word.indexOf(u"번지");
        append(out, word.left(at));
        append(out, word.mid(at + 2));
    } else {
        append(out, word);
    }
    const QStringView cleaned(out.data() + start, out.size() - start);
    const auto prefixLength = [cleaned]() -> qsizetype {
        if (cleaned.isEmpty()) return 0;
        if (cleaned[0] == u'산') return 1;
        if (cleaned.size() < 2) return 0;
        const bool twoSyllables = (cleaned[0] == u'지' && cleaned[1] == u'하') || (cleaned[0] == u'수' && cleaned[1] == u'상');
        return twoSyllables ? 2 : 0;
    };
    const qsizetype prefix = prefixLength();
    if (prefix > 0 && cleaned.size() > prefix && isDigit(cleaned[prefix])) {
        out.insert(start + prefix, u' ');
        return start + prefix;
    }
    return -1;
}

// The position of the next "사서함" in `text` from `from`, or -1.
qsizetype findBox(QStringView text, qsizetype from) {
    for (qsizetype i = from; i + 2 < text.size(); ++i)
        if (text[i] == u'사' && text[i + 1] == u'서' && text[i + 2] == u'함') return i;
    return -1;
}

// The address of two words or more `w` re-spaced (see normaliseAddress).
QString normaliseWords(const QStringView *w, const qsizetype n) {
    qsizetype size = n + 8;
    for (qsizetype k = 0; k < n; ++k) size += w[k].size();
    QString out;
    out.reserve(size);
    out += w[0];
    out += u' ';
    qsizetype i = 1;
    if (n > 2 && endsWithClass(w[1], SyllableClass::SGG)) {  // the district part
        const bool twoWords = endsWithClass(w[2], SyllableClass::SGG);
        out += w[1];
        if (twoWords) {
            out += u' ';
            out += w[2];
        }
        out += u' ';
        i = twoWords ? 3 : 2;
    }
    if (i >= n) return out;
    QStringView townRest;
    const qsizetype em = lastClassEndIndex(w[i], SyllableClass::EM);
    if (i + 1 < n && em > 0 && em > lastClassEndIndex(w[i], SyllableClass::ROGRGDG)) {
        out += w[i].left(em);
        out += u' ';
        townRest = w[i].mid(em);
        ++i;
    }
    if (!townRest.isEmpty()) {
        out += townRest;
        out += u' ';
    }
    // The road part: words glued up to the one holding a road syllable, and a following "N길".
    const qsizetype glued = out.size();
    bool roadWord = false;
    while (i < n && !roadWord) {
        out += w[i];
        roadWord = lastClassEndIndex(w[i], SyllableClass::ROGRGDG) > 0;
        ++i;
    }
    if (roadWord && i < n) {
        const qsizetype g = lastClassEndIndex(w[i], SyllableClass::GROG);
        if (g > 0 && isNumberText(w[i].mid(g))) out += w[i++];
    }
    const qsizetype cut = glued + lastClassEndIndex(QStringView(out).mid(glued), SyllableClass::ROGRGDG);
    qsizetype tail = cut;
    if (!townRest.isEmpty() || cut > glued) {  // the road part is not empty: a blank ends it
        out.insert(cut, u' ');
        tail = cut + 1;
    }
    for (qsizetype p = findBox(out, tail); p >= 0; p = findBox(out, p + 4)) out.insert(p + 3, u' ');  // "사서함 "
    bool tailEmpty = tail == out.size();
    for (; i < n; ++i) {
        if (!tailEmpty) out += u' ';
        out += w[i];
        tailEmpty = false;
    }
    return out;
}

}  // namespace

QString cleanBrackets(const QString &text) {
    const auto special = [](QChar c) {
        return c == u'(' || c == u')' || c == u',' || c == u'"' || c == u'\'';
    };
    const QChar *const begin = text.constData();
    const QChar *const end = begin + text.size();
    const QChar *first = std::find_if(begin, end, special);
    if (first == end) return text;
    QString out;
    out.reserve(text.size() + 8);
    out.append(begin, first - begin);
    bool opened = false;
    for (const QChar *p = first; p != end; ++p) {
        const QChar c = *p;
        if (c == u'(') {
            opened = true;
        } else if (c == u')') {  // the first ")" ends the note, nested or not
            if (!opened) out += c;
            out += u' ';
            opened = false;
        } else if (!opened) {
            if (c == u',')
                out += u' ';
            else if (c != u'"' && c != u'\'')
                out += c;
        }
    }
    return out;
}

QString cleanLotNumbers(const QString &text) {
    WordViews words;
    splitWords(text, words);
    Scratch out;
    for (qsizetype k = 0; k < words.size(); ++k) {
        if (k > 0) out.append(u' ');
        appendLotWord(out, words[k]);
    }
    return QString(out.data(), out.size());
}

QString normaliseAddress(const QString &text) {
    WordViews words;
    splitWords(text, words);
    return words.size() < 2 ? text : normaliseWords(words.data(), words.size());
}

QString secondChanceRewrite(const QString &cleaned, ProvinceLookup &provinces, QString *dbError) {
    static const QStringView apartment(u"아파트");
    // completeProvince(cleaned) without a text of its own.
    const QString province = provinceToAdd(cleaned, provinces, dbError);
    Scratch completed;
    if (!province.isEmpty()) {
        completed.reserve(province.size() + 1 + cleaned.size());
        append(completed, province);
        completed.append(u' ');
        append(completed, cleaned);
    }
    // The character rewrites in one pass over the completed text, each as if applied to the whole text
    // in turn: "," TAB → blank; " @", "@" → 아파트; " APT", "APT", " A", "A" (any case) → 아파트;
    // "~" → " ~". A rewrite puts in no character an earlier one looks for.
    const auto blank = [](QChar c) { return c == u' ' || c == u',' || c == u'\t'; };
    const auto letter = [](QChar c, char16_t upper) { return c == QChar(upper) || c == QChar(char16_t(upper + 0x20)); };
    const QStringView t = province.isEmpty() ? QStringView(cleaned) : QStringView(completed.data(), completed.size());
    const qsizetype n = t.size();
    const auto apt = [&](qsizetype i) {
        return i + 2 < n && letter(t[i], u'A') && letter(t[i + 1], u'P') && letter(t[i + 2], u'T');
    };
    Scratch text;
    text.reserve(n + 16);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = t[i];
        if (blank(c)) {
            if (apt(i + 1)) {
                append(text, apartment);
                i += 3;
            } else if (i + 1 < n && letter(t[i + 1], u'A')) {
                append(text, apartment);
                i += 1;
            } else {
                text.append(u' ');
            }
        } else if (c == u'@') {
            if (i > 0 && blank(t[i - 1])) text.removeLast();
            append(text, apartment);
        } else if (letter(c, u'A')) {
            append(text, apartment);
            if (apt(i)) i += 2;
        } else if (c == u'~') {
            text.append(u' ');
            text.append(c);
        } else {
            text.append(c);
        }
    }
    // normaliseAddress(cleanLotNumbers(text)) without joining the words and splitting them again:
    // a cleaned word may have become empty or gained a blank.
    WordViews words;
    splitWords(QStringView(text.data(), text.size()), words);
    Scratch lots;
    lots.reserve(text.size() + 8);
    QVarLengthArray<std::pair<qsizetype, qsizetype>, 16> spans;  // start, length of each cleaned word
    for (qsizetype k = 0; k < words.size(); ++k) {
        if (k > 0) lots.append(u' ');
        const qsizetype start = lots.size();
        const qsizetype split = appendLotWord(lots, words[k]);
        if (split >= 0) {
            spans.append({start, split - start});
            spans.append({split + 1, lots.size() - split - 1});
        } else if (lots.size() > start) {
            spans.append({start, lots.size() - start});
        }
    }
    if (spans.size() < 2) return QString(lots.data(), lots.size());
    WordViews w;
    for (const auto &[start, length] : spans) w.append(QStringView(lots.data() + start, length));
    return normaliseWords(w.data(), w.size());
}

QString stripTrailingNumber(const QString &text) {
    qsizetype end = text.size();
    while (end > 0 && isNumberChar(text[end - 1])) --end;
    return text.left(end);
}

QString cutAtNumber(const QString &text) {
    qsizetype end = 0;
    while (end < text.size() && !isNumberChar(text[end])) ++end;
    return text.left(end);
}

QString stripLeadingNumber(const QString &text) {
    qsizetype start = 0;
    while (start < text.size() && isNumberChar(text[start])) ++start;
    return text.mid(start);
}

bool isNumberText(QStringView text) {
    for (const QChar c : text)
        if (!isNumberChar(c)) return false;
    return true;
}

QString withSpace(const QString &text) {
    return text.isEmpty() ? text : text + u' ';
}

}  // namespace assign

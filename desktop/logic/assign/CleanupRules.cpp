#include "logic/assign/CleanupRules.h"

#include <QStringList>
#include <initializer_list>

#include "logic/lookup/TextRules.h"
#include "logic/assign/ProvinceLookup.h"
#include "logic/assign/SyllableClasses.h"

namespace assign {

namespace {

QStringList words(const QString &text) {
    return SplitText(text, QStringLiteral(" "));
}

// A word of 산, 지하 or 수상 followed by a digit gets a blank after that prefix.
void separateLotPrefix(QString &word) {
    for (const QStringView prefix : {QStringView(u"산"), QStringView(u"지하"), QStringView(u"수상")}) {
        if (word.startsWith(prefix) && word.size() > prefix.size() && isDigit(word[prefix.size()])) {
            word.insert(prefix.size(), u' ');
            return;
        }
    }
}

}  // namespace

QString cleanBrackets(const QString &text) {
    QString out;
    out.reserve(text.size() + 2);
    int opened = 0;
    for (const QChar c : text) {
        if (c == u'(') {
            ++opened;
            continue;
        }
        if (opened == 0) {
            if (c == u',')
                out += u' ';
            else if (c != u'"' && c != u'\'')
                out += c;
        }
        if (c == u')') {  // the first ")" ends the note, nested or not
            out += u' ';
            opened = 0;
        }
    }
    return out;
}

namespace {

void cleanLotWords(QStringList &list) {
    for (QString &word : list) {
        if (word.endsWith(u"번지")) word.remove(word.indexOf(u"번지"), 2);
        separateLotPrefix(word);
    }
}

// The address of two words or more `w` re-spaced (see normaliseAddress).
QString normaliseWords(const QStringList &w);

}  // namespace

QString cleanLotNumbers(const QString &text) {
    QStringList list = words(text);
    cleanLotWords(list);
    return list.join(u' ');
}

QString normaliseAddress(const QString &text) {
    const QStringList w = words(text);
    return w.size() < 2 ? text : normaliseWords(w);
}

namespace {

QString normaliseWords(const QStringList &w) {
    const qsizetype n = w.size();
    qsizetype i = 1;
    QString district;
    if (n > 2 && endsWithClass(w[1], SyllableClass::SGG)) {
        const bool twoWords = endsWithClass(w[2], SyllableClass::SGG);
        district = twoWords ? w[1] + u' ' + w[2] : w[1];
        i = twoWords ? 3 : 2;
    }
    QString town, road, tail;
    if (i < n) {
        QString townRest;
        const qsizetype em = lastClassEndIndex(w[i], SyllableClass::EM);
        if (i + 1 < n && em > 0 && em > lastClassEndIndex(w[i], SyllableClass::ROGRGDG)) {
            town = w[i].left(em);
            townRest = w[i].mid(em);
            ++i;
        }
        QString glued;
        bool roadWord = false;
        while (i < n && !roadWord) {
            glued += w[i];
            roadWord = lastClassEndIndex(w[i], SyllableClass::ROGRGDG) > 0;
            ++i;
        }
        if (roadWord && i < n) {
            const qsizetype g = lastClassEndIndex(w[i], SyllableClass::GROG);
            if (g > 0 && isNumberText(QStringView(w[i]).mid(g))) glued += w[i++];
        }
        const qsizetype cut = lastClassEndIndex(glued, SyllableClass::ROGRGDG);
        road = withSpace(townRest) + glued.left(cut);
        tail = glued.mid(cut).replace(QStringLiteral("사서함"), QStringLiteral("사서함 "));
        for (; i < n; ++i) tail = withSpace(tail) + w[i];
    }
    QString out;
    out.reserve(w[0].size() + district.size() + town.size() + road.size() + tail.size() + 4);
    for (const QString *part : std::initializer_list<const QString *>{&w[0], &district, &town, &road}) {
        if (part->isEmpty()) continue;
        out += *part;
        out += u' ';
    }
    out += tail;
    return out;
}

}  // namespace

QString secondChanceRewrite(const QString &cleaned, ProvinceLookup &provinces, QString *dbError) {
    static const QString apartment = QStringLiteral("아파트");
    QString t = completeProvince(cleaned, provinces, dbError);
    t.replace(u',', u' ').replace(u'\t', u' ');
    if (t.contains(u'@')) t.replace(QStringLiteral(" @"), apartment).replace(QStringLiteral("@"), apartment);
    if (t.contains(u'A', Qt::CaseInsensitive)) {  // every form below holds an A
        for (const QString &form :
             {QStringLiteral(" APT"), QStringLiteral("APT"), QStringLiteral(" A"), QStringLiteral("A")})
            t.replace(form, apartment, Qt::CaseInsensitive);
    }
    if (t.contains(u'~')) t.replace(QStringLiteral("~"), QStringLiteral(" ~"));
    // normaliseAddress(cleanLotNumbers(t)) without joining the words and splitting them again:
    // a cleaned word may have become empty or gained a blank.
    QStringList cleanedWords = words(t);
    cleanLotWords(cleanedWords);
    QStringList w;
    w.reserve(cleanedWords.size() + 2);
    for (const QString &word : std::as_const(cleanedWords)) {
        if (word.contains(u' '))
            w += word.split(u' ', Qt::SkipEmptyParts);
        else if (!word.isEmpty())
            w += word;
    }
    return w.size() < 2 ? cleanedWords.join(u' ') : normaliseWords(w);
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

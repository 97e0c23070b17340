/*
 * Answers are cached per first word: a shared lock covers the cache check, the SIDOLIST query runs
 * unlocked, and an exclusive lock stores the answer, empty answers included. The area names are
 * read once for all threads, and a failed read keeps its message. provinceToAdd takes the
 * address's first word and turns a DbError into text, and completeProvince puts the province it
 * returns in front of the address.
 */
#include "logic/assign/ProvinceLookup.h"

#include <mutex>

#include "logic/base/DataModule.h"
#include "logic/base/Notifier.h"

namespace assign {

QString ProvinceLookup::provinceOf(const QString &word) {
    {
        std::shared_lock lock(mutex_);
        const auto it = known_.constFind(word);
        if (it != known_.cend()) return *it;
    }
    // Two threads missing the same word may both run the query; both store the same answer.
    ++queries_;
    // A name that districts of several provinces share (중구, 남구) names none of them: putting
    // one in front would be a guess between places.
    QSqlQuery q = dm_.exec(QStringLiteral("SELECT DISTINCT SIDO FROM SIDOLIST WHERE GUGUN=:p0 LIMIT 2"),
                           {{QStringLiteral(":p0"), word}});
    QString province = q.next() ? q.value(0).toString() : QString();
    // LIMIT 2 is enough to tell one province from several: a second row clears the answer.
    if (q.next()) province.clear();
    std::unique_lock lock(mutex_);
    known_.insert(word, province);
    return province;
}

const AreaNameTable *ProvinceLookup::areaNames(QString *dbError) {
    std::call_once(areasRead_, [this] {
        RecordingNotifier messages;
        if (!areas_.load(dm_, messages))
            areasError_ = messages.messages.isEmpty() ? QStringLiteral("PICMT0889") : messages.messages[0].text;
    });
    if (areasError_.isEmpty()) return &areas_;
    if (dbError) *dbError = areasError_;
    return nullptr;
}

QString provinceToAdd(const QString &address, ProvinceLookup &provinces, QString *dbError) {
    // The first word as SplitText at blanks gives it.
    const auto separator = [](QChar c) { return c == u' ' || c == u'\n' || c == u'\r'; };
    qsizetype start = 0;
    while (start < address.size() && separator(address[start])) ++start;
    qsizetype end = start;
    while (end < address.size() && !separator(address[end])) ++end;
    // An empty or all-blank address gets no province and runs no query.
    if (end == start) return {};
    try {
        return provinces.provinceOf(address.mid(start, end - start));
    } catch (const DbError &e) {
        if (dbError) *dbError = e.message();
        return {};
    }
}

QString completeProvince(const QString &address, ProvinceLookup &provinces, QString *dbError) {
    const QString province = provinceToAdd(address, provinces, dbError);
    return province.isEmpty() ? address : province + u' ' + address;
}

QString completeProvince(const QString &address, ProvinceLookup &provinces, Notifier &notifier) {
    QString error;
    const QString result = completeProvince(address, provinces, &error);
    if (!error.isEmpty()) notifier.error(QStringLiteral("DB 에러!!"), error);
    return result;
}

}  // namespace assign

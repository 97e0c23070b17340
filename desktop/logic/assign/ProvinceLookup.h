// The province of a city, county or district word (SIDOLIST), and the rule that puts it in front
// of an address. Answers are remembered per word, so a list of many rows costs one query per
// distinct first word; the database is read-only, so an answer never goes stale. The area
// table's names, which the lookup's analysis reads, are kept here for the same run.
#pragma once

#include <QHash>
#include <QString>
#include <atomic>
#include <mutex>
#include <shared_mutex>

#include "logic/lookup/AreaTables.h"

class Notifier;
class TdmMain;

namespace assign {

class ProvinceLookup {
public:
    explicit ProvinceLookup(TdmMain &dm) : dm_(dm) {}

    // SIDO of the SIDOLIST rows whose GUGUN is `word`; empty when there is none or when they
    // name several provinces (중구 of 서울, 부산, 대구 …). Queries
    // through the calling thread's connection; safe from several threads at once. Throws DbError.
    QString provinceOf(const QString &word);

    int queriesRun() const { return queries_.load(); }  // database queries made so far

    TdmMain &dm() { return dm_; }
    // The city, county and district names of the area table, read on first use; null when that
    // read failed, its message in `dbError`. Safe from several threads at once.
    const AreaNameTable *areaNames(QString *dbError);

private:
    TdmMain &dm_;
    std::once_flag areasRead_;
    AreaNameTable areas_;
    QString areasError_;  // set once, when the read failed
    std::shared_mutex mutex_;
    QHash<QString, QString> known_;  // guarded by mutex_
    std::atomic<int> queries_{0};
};

// The province completeProvince puts in front of `address`; empty when there is none or on a
// database error, whose text goes to `dbError` when given.
QString provinceToAdd(const QString &address, ProvinceLookup &provinces, QString *dbError = nullptr);
// `address` with the province and a blank in front when its first word is a city, county or
// district name; otherwise unchanged. A database error leaves it unchanged and its text goes to
// `dbError` when given.
QString completeProvince(const QString &address, ProvinceLookup &provinces, QString *dbError = nullptr);
// The same, showing a database error (caption "DB 에러!!"); for the window thread.
QString completeProvince(const QString &address, ProvinceLookup &provinces, Notifier &notifier);

}  // namespace assign

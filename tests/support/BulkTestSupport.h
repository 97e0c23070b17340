// Helpers of the bulk tests: the search tests' small data folder built with the real data builder
// (engine started on it), input files written in a temporary folder, and a run with what it
// reported and wrote.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "SearchTestSupport.h"
#include "logic/bulk/BulkRun.h"

namespace bulkfx {

inline QString qs(const char *utf8) {
    return QString::fromUtf8(utf8);
}

// 테헤란로 in 강남구 and 석봉로 in 가평군 가평읍; SIDOLIST knows 강남구 and 가평군.
searchfx::SearchData &data();

// Addresses of every outcome on that data: first attempt, second attempt, failure types 2, 3, 4
// and 8, bracketed notes.
const QStringList &sampleAddresses();

void writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);
// `lines` each followed by CR LF, in CP949.
QByteArray cp949Lines(const QStringList &lines);
// `count` records "수취인N|주소1|주소2|전화" cycling through sampleAddresses().
QStringList generatedRecords(int count);

struct RunResult {
    bulk::BulkEnd end;
    QByteArray success, failure;  // the result files' bytes (empty when missing)
    QList<qint64> progress;       // the `done` of every progress report
    QList<qint64> totals;         // the `total` of every progress report
};

// A text job on `input` writing into `folder`; columns 주소1 = 2, 주소2 = 3, 수취인 = 1, 전화1 = 4.
bulk::BulkJob textJob(const QString &input, const QString &folder, qint64 totalCount, int threads = 1);

// Runs `job` on the calling thread; `stopAt` > 0 asks to stop once that many records are reported.
RunResult run(const bulk::BulkJob &job, qint64 stopAt = 0, bulk::BulkHooks hooks = {});

// The lines of `bytes` split at CR LF (the last, empty piece dropped).
QStringList crlfLines(const QString &text);

}  // namespace bulkfx

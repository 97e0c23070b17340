/*
 * Shares one search data set per process, writes and reads test files, and encodes lines as CP949
 * with CR LF. It also builds numbered records from the sample addresses and runs a bulk job while
 * recording every progress report. run() replaces the caller's progress hook and, when asked, its
 * stop hook, then reads both result files after runBulk returns.
 */
#include "BulkTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include "logic/base/Cp949.h"

namespace bulkfx {

searchfx::SearchData &data() {
    static searchfx::SearchData d(searchfx::smallSources(), true);
    return d;
}

const QStringList &sampleAddresses() {
    static const QStringList addresses{
        qs("서울 강남구 테헤란로 152|"),
        qs("강남구 테헤란로|152"),
        qs("서울 강남구 테헤란로 152 (역삼동, 강남파이낸스센터)|"),
        qs("경기 가평군 가평읍 석봉로 10|"),
        qs("가평군 가평읍 석봉로 123|"),
        qs("서울 종로구 없는로 1|"),
        qs("서울 강남구 테헤란로 999|"),
        qs("서울 강남구|"),
        qs("|"),
    };
    return addresses;
}

void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray readBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray cp949Lines(const QStringList &lines) {
    QByteArray bytes;
    for (const QString &line : lines) bytes += cp949::encode(line) + "\r\n";
    return bytes;
}

QStringList generatedRecords(int count) {
    QStringList records;
    const QStringList &addresses = sampleAddresses();
    for (int i = 0; i < count; ++i)
        records << qs("수취인%1|%2|010-%3").arg(i).arg(addresses[i % addresses.size()]).arg(i, 4, 10, QLatin1Char('0'));
    return records;
}

bulk::BulkJob textJob(const QString &input, const QString &folder, qint64 totalCount, int threads) {
    bulk::BulkJob job;
    job.sourcePath = input;
    job.kind = bulk::sourceKindOf(input);
    job.saveFolder = folder;
    job.columns = {0, 2, 3, 1, 4, 0};
    job.totalCount = totalCount;
    job.threads = threads;
    return job;
}

RunResult run(const bulk::BulkJob &job, qint64 stopAt, bulk::BulkHooks hooks) {
    RunResult r;
    hooks.progress = [&r](qint64 done, qint64 total) {
        r.progress << done;
        r.totals << total;
    };
    // The stop hook answers true once the last reported count reaches stopAt: with stopAt 5, it
    // answers true after reports of 3 and then 6.
    if (stopAt > 0) hooks.stop = [&r, stopAt] { return !r.progress.isEmpty() && r.progress.last() >= stopAt; };
    r.end = bulk::runBulk(job, data().dm(), hooks);
    const bulk::ResultPaths paths = bulk::resultPaths(job);
    r.success = readBytes(paths.success);
    r.failure = readBytes(paths.failure);
    return r;
}

QStringList crlfLines(const QString &text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Text ending in CR LF splits with a trailing empty piece, so "a\r\nb\r\n" gives a, b and "";
    // only that last empty piece is removed.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace bulkfx

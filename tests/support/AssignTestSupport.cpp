#include "AssignTestSupport.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

namespace assignfx {

searchfx::SearchData &data() {
    static searchfx::SearchData d(searchfx::smallSources(), true);
    return d;
}

MemoryGrids::MemoryGrids(int addrRows) : addr(static_cast<size_t>(addrRows)), err(2) {
    for (int row = 0; row < addrRows; ++row)
        addr[static_cast<size_t>(row)][rows::kSeq] = row == 0 ? rows::addrColumnTitles()[0] : QString::number(row);
}

QString MemoryGrids::addrCell(int row, int column) const {
    return addr.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
}

void MemoryGrids::setAddrCell(int row, int column, const QString &text) {
    addr.at(static_cast<size_t>(row)).at(static_cast<size_t>(column)) = text;
}

QString MemoryGrids::errCell(int row, int column) const {
    return err.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
}

void MemoryGrids::setErrCell(int row, int column, const QString &text) {
    err.at(static_cast<size_t>(row)).at(static_cast<size_t>(column)) = text;
}

void MemoryGrids::setAddress(int row, const QString &addr1, const QString &addr2, const QString &zip) {
    auto &r = addr.at(static_cast<size_t>(row));
    r[rows::kAddr1] = addr1;
    r[rows::kAddr2] = addr2;
    r[rows::kZip] = zip;
}

void MemoryGrids::setFailures(const QStringList &lines) {
    err.assign(static_cast<size_t>(lines.size() + 1), {});
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u'|');
        for (int c = 0; c < cells.size() && c < rows::kErrColumnCount; ++c)
            err[static_cast<size_t>(i + 1)][static_cast<size_t>(c)] = cells[c];
    }
}

QStringList MemoryGrids::failures() const {
    QStringList out;
    for (size_t row = 1; row < err.size(); ++row) out << QStringList(err[row].begin(), err[row].end()).join(u'|');
    return out;
}

QList<QPair<int, int>> runToEnd(assign::AssignmentRun &run) {
    QList<QPair<int, int>> progress;
    QEventLoop loop;
    QObject::connect(&run, &assign::AssignmentRun::progress, &loop, [&](int row, int total) {
        progress.append({row, total});
    });
    QObject::connect(&run, &assign::AssignmentRun::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    run.start();
    loop.exec();
    EXPECT_FALSE(run.isRunning()) << "the run did not end";
    return progress;
}

}  // namespace assignfx

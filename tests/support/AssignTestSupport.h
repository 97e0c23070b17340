// Helpers of the assignment tests: the small data folder of the search tests built with the real
// data builder (engine started on it), an in-memory pair of grids, and a run driven to its end.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "SearchTestSupport.h"
#include "logic/assign/AssignGrids.h"
#include "logic/assign/AssignmentRun.h"
#include "logic/rows/AddressRow.h"

namespace assignfx {

inline QString qs(const char *utf8) {
    return QString::fromUtf8(utf8);
}

// The search tests' sources (테헤란로 in 강남구, 석봉로 in 가평군 가평읍, boxes of 광화문우체국):
// SIDOLIST knows 강남구 (서울특별시) and 가평군 (경기도).
searchfx::SearchData &data();  // built once per process, engine started

// gridAddr and gridError as plain tables, with the observable results of the run.
class MemoryGrids : public assign::AssignGrids {
public:
    explicit MemoryGrids(int addrRows = 1001);

    int addrRowCount() const override { return static_cast<int>(addr.size()); }
    QString addrCell(int row, int column) const override;
    void setAddrCell(int row, int column, const QString &text) override;
    int errRowCount() const override { return static_cast<int>(err.size()); }
    void setErrRowCount(int count) override { err.resize(static_cast<size_t>(count)); }
    QString errCell(int row, int column) const override;
    void setErrCell(int row, int column, const QString &text) override;
    void showCounts(const assign::ResultCounts &counts) override {
        shown = counts;
        ++showCalls;
    }

    void setAddress(int row, const QString &addr1, const QString &addr2 = {}, const QString &zip = {});
    // Failure rows from "순번|우편번호|오류유형|주소1|주소2|수정주소|수정리스트" lines.
    void setFailures(const QStringList &lines);
    QStringList failures() const;  // the failure rows in the same form

    std::vector<std::array<QString, rows::kAddrColumnCount>> addr;
    std::vector<std::array<QString, rows::kErrColumnCount>> err;
    assign::ResultCounts shown;
    int showCalls = 0;
};

// Starts `run` and waits for `finished` (at most a minute); the progress reports it received.
QList<QPair<int, int>> runToEnd(assign::AssignmentRun &run);

}  // namespace assignfx

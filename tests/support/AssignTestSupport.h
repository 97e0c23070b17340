// Helpers of the assignment tests: the small data folder of the search tests built with the real
// data builder (engine started on it), the workbench's two tables, and a run driven to its end.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "SearchTestSupport.h"
#include "logic/assign/AssignmentRun.h"
#include "logic/rows/AddressRow.h"
#include "logic/workbench/AddressTable.h"
#include "logic/workbench/FailureTable.h"
#include "logic/workbench/WorkbenchGrids.h"

namespace assignfx {

inline QString qs(const char *utf8) {
    return QString::fromUtf8(utf8);
}

// The search tests' sources (테헤란로 in 강남구, 석봉로 in 가평군 가평읍, boxes of 광화문우체국):
// SIDOLIST knows 강남구 (서울특별시) and 가평군 (경기도).
searchfx::SearchData &data();  // built once per process, engine started

// The workbench's address list and failure list, without a window.
struct MemoryTables {
    workbench::AddressTable addressTable;
    workbench::FailureTable failureTable{addressTable};
};

// gridAddr and gridError as the workbench holds them, with the counters the run showed.
class MemoryGrids : public MemoryTables, public workbench::WorkbenchGrids {
public:
    explicit MemoryGrids(int addrRows = 1001);  // rows including the title row

    void setAddress(int row, const QString &addr1, const QString &addr2 = {}, const QString &zip = {});
    // Failure rows from "순번|우편번호|오류유형|주소1|주소2|수정주소|수정리스트" lines, each tied to
    // the address row of its 순번 as that row stands now.
    void setFailures(const QStringList &lines);
    QStringList failures() const;  // the failure rows in the same form

    assign::ResultCounts shown;
    int showCalls = 0;
};

// Starts `run` and waits for `finished` (at most a minute); the progress reports it received.
QList<QPair<int, int>> runToEnd(assign::AssignmentRun &run);

}  // namespace assignfx

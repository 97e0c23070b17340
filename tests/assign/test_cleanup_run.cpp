// The clean-up run (work mode 2) over a small failure list on the correction's built data:
// proposals in 수정주소, "0" marks in 수정리스트, the ")" rule.
#include <gtest/gtest.h>

#include "AssignTestSupport.h"
#include "RefineTestSupport.h"
#include "logic/assign/AddressRefiner.h"
#include "logic/assign/CleanUpRun.h"

using assignfx::qs;

TEST(CleanUpRun, ProposalsAndMarksInTheFailureList) {
    TdmMain &dm = refinefx::refineData().dm();
    assignfx::MemoryGrids grids;
    grids.setFailures({qs("3||유형3|서울 강남구 테헤란로 152)||old|"),  // ")" without "(" removed
                       qs("5||유형2|중구 중앙로|10||"),                 // one of two roads: marked
                       qs("8||유형2|가나다 라마바||stale|0"),           // nothing: proposal and mark go
                       qs("9||유형4|서울 강남구|역삼1동 737||0"),       // unique now: an old mark goes
                       qs("12||유형4|서울 서초구 반포동 래미안 101동||")});
    assign::AssignmentRun run(grids, assign::WorkMode::CleanUp, dm);
    run.setRefine(assign::cleanUpStep(dm));
    const auto progress = assignfx::runToEnd(run);

    const QString road = assign::refineAddress(qs("중구 중앙로 10"), 2, dm).proposal;
    ASSERT_FALSE(road.isEmpty());
    EXPECT_EQ(grids.failures(),
              (QStringList{qs("3||유형3|서울 강남구 테헤란로 152)||서울특별시 강남구 테헤란로 152 |"),
                           qs("5||유형2|중구 중앙로|10|") + road + qs("|0"),
                           qs("8||유형2|가나다 라마바|||"),
                           qs("9||유형4|서울 강남구|역삼1동 737|서울특별시 강남구 역삼동 737 |"),
                           qs("12||유형4|서울 서초구 반포동 래미안 101동||서울특별시 서초구 반포동 래미안에스티지 101동|0")}));
    EXPECT_TRUE(run.end().completed);
    EXPECT_TRUE(run.end().dbError.isEmpty());
    EXPECT_EQ(run.end().processed, 5);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.back(), (QPair<int, int>{5, 5}));
}

#include <gtest/gtest.h>

#include "HaAddrList.h"
#include "TestFixtures.h"

using testfx::u16;

namespace {

std::string saveAndReload(CHaAddrList &built, CHaAddrList &reloaded, const testfx::TempDir &dir) {
    built.setPath(dir.file("l.bin"));
    EXPECT_TRUE(built.saveBG());
    built.waitIdle();
    EXPECT_TRUE(reloaded.init(dir.file("l.bin")));
    reloaded.waitIdle();
    return testfx::readFile(dir.file("l.bin"));
}

std::vector<int> postcodes(const AddressListArray &records) {
    std::vector<int> out;
    for (const auto *r : records) out.push_back(r->postCode);
    return out;
}

}  // namespace

TEST(List, SavesAndReloadsRecordsAndSearchesBySubstring) {
    testfx::TempDir dir;
    CHaAddrList built, list;
    built.add(u16("서울특별시 종로구 세종로").c_str(), 3172, 10000, 0, 3, 0x41);
    built.add(u16("서울특별시 강남구 역삼동").c_str(), 9, 6236, 10000, 990000, 1010115, 1, 1);
    built.add(u16("부산광역시 중구 중앙동").c_str(), 48900, 0, 0, 6, 0);
    EXPECT_EQ(built.getMaxLenAddr(), 13);
    const std::string bytes = saveAndReload(built, list, dir);
    ASSERT_EQ(bytes.size(), 3 * CHaAddrList::kRecordSize);
    ASSERT_TRUE(list.isReady());
    EXPECT_EQ(list.getMaxLenAddr(), 0);

    AddressListArray out;
    EXPECT_EQ(list.srch(u16("서울").c_str(), out, 10), 2);
    EXPECT_EQ(out[1]->dongRange, 1010115);
    EXPECT_EQ(out[1]->extraCode, 9);
    EXPECT_EQ(out[1]->rangeKind, 1);
    EXPECT_EQ(list.srch(nullptr, out, 2), 2);  // no needle: the first `max` records
    EXPECT_EQ(postcodes(out), (std::vector<int>{3172, 6236}));
    EXPECT_EQ(list.srch(u16("서울").c_str(), u16("역삼").c_str(), out, 10), 1);
    EXPECT_EQ(list.srch(u16("없는").c_str(), out, 10), 0);
}

TEST(List, SeparatorModeMatchesTheLastFieldAndIgnoresTheSecondNeedle) {
    testfx::TempDir dir;
    CHaAddrList built, list;
    built.add(u16("서울특별시 강남구|래미안").c_str(), 6236, 0, 0, 0, 0x20);
    built.add(u16("서울특별시 래미안구|자이|").c_str(), 6237, 0, 0, 0, 0x20);
    list.setModeHaveSeperator(true);
    saveAndReload(built, list, dir);
    AddressListArray out;
    EXPECT_EQ(list.srch(u16("래미안").c_str(), out, 10), 1);
    EXPECT_EQ(out[0]->postCode, 6236);
    EXPECT_EQ(list.srch(u16("자이").c_str(), u16("없는말").c_str(), out, 10), 1);
    EXPECT_EQ(out[0]->postCode, 6237);
}

TEST(List, EmptyAndTruncatedFilesLoadTheirWholeRecords) {
    testfx::TempDir dir;
    CHaAddrList built, list;
    built.add(u16("가").c_str(), 1, 0, 0, 0, 0);
    built.add(u16("나").c_str(), 2, 0, 0, 0, 0);
    std::string bytes = saveAndReload(built, list, dir);
    testfx::writeFile(dir.file("cut.bin"), bytes.substr(0, bytes.size() - 1));
    testfx::writeFile(dir.file("empty.bin"), "");
    CHaAddrList cut, empty, missing;
    ASSERT_TRUE(cut.init(dir.file("cut.bin")));
    ASSERT_TRUE(empty.init(dir.file("empty.bin")));
    EXPECT_FALSE(missing.init(dir.file("missing.bin")));
    cut.waitIdle();
    empty.waitIdle();
    EXPECT_TRUE(cut.isReady());
    EXPECT_EQ(cut.size(), 1u);
    EXPECT_TRUE(empty.isReady());
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_FALSE(missing.isReady());
}

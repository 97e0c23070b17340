/*
 * Exercises CHaAddrList: records are added, saved with saveBG, loaded with init and searched by
 * substring into AddressListRecords. saveAndReload performs that round trip. After each saveBG or
 * init the tests call waitIdle before they read the file or the list. Further tests cover the
 * on-disk record size, separator mode, files that are cut short or empty, and a hand-built file
 * whose bytes must come back unchanged after a load and a save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <tuple>

#include "HaAddrList.h"
#include "StoreFile.h"
#include "TestFixtures.h"

using testfx::u16;

namespace {

// Returns the saved file's bytes, so callers can check their size or reuse them as a fixture.
std::string saveAndReload(CHaAddrList &built, CHaAddrList &reloaded, const testfx::TempDir &dir) {
    built.setPath(dir.file("l.bin"));
    EXPECT_TRUE(built.saveBG());
    built.waitIdle();
    EXPECT_TRUE(reloaded.init(dir.file("l.bin")));
    reloaded.waitIdle();
    return testfx::readFile(dir.file("l.bin"));
}

std::vector<int> postcodes(const AddressListRecords &records) {
    std::vector<int> out;
    for (const __AddressListData &r : records) out.push_back(r.postCode);
    return out;
}

}  // namespace

TEST(List, SavesAndReloadsRecordsAndSearchesBySubstring) {
    testfx::TempDir dir;
    CHaAddrList built, list;
    built.add(u16("서울특별시 종로구 세종로").c_str(), 3172, 10000, 0, 3, 0x41);
    built.add(u16("서울특별시 강남구 역삼동").c_str(), 9, 6236, 10000, 990000, 1010115, 1, 1);
    built.add(u16("부산광역시 중구 중앙동").c_str(), 48900, 0, 0, 6, 0);
    // 13 is the longest text in UTF-16 units: '서울특별시 종로구 세종로' counts 5+1+3+1+3 = 13, while the
    // Busan text counts 12. The reloaded list reports 0, so only records added directly, not
    // loaded ones, count towards it.
    EXPECT_EQ(built.getMaxLenAddr(), 13);
    const std::string bytes = saveAndReload(built, list, dir);
    // Three records make exactly three fixed-size records on disk, with nothing else in the file.
    ASSERT_EQ(bytes.size(), 3 * CHaAddrList::kRecordSize);
    ASSERT_TRUE(list.isReady());
    EXPECT_EQ(list.getMaxLenAddr(), 0);

    AddressListRecords out;
    EXPECT_EQ(list.srch(u16("서울").c_str(), out, 10), 2);
    EXPECT_EQ(out[1].dongRange, 1010115);
    EXPECT_EQ(out[1].extraCode, 9);
    EXPECT_EQ(out[1].rangeKind, 1);
    EXPECT_EQ(list.srch(nullptr, out, 2), 2);  // no needle: the first `max` records
    EXPECT_EQ(postcodes(out), (std::vector<int>{3172, 6236}));
    // With two needles, a record must contain both to match; only the 역삼동 record does.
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
    AddressListRecords out;
    // 래미안 appears in both texts, yet only 6236 is found, so the part before 6237's separator is
    // not searched.
    EXPECT_EQ(list.srch(u16("래미안").c_str(), out, 10), 1);
    EXPECT_EQ(out[0].postCode, 6236);
    // 없는말 occurs nowhere, yet 6237 is still found, because in this mode the second needle is
    // ignored.
    EXPECT_EQ(list.srch(u16("자이").c_str(), u16("없는말").c_str(), out, 10), 1);
    EXPECT_EQ(out[0].postCode, 6237);
}

TEST(List, EmptyAndTruncatedFilesLoadTheirWholeRecords) {
    testfx::TempDir dir;
    CHaAddrList built, list;
    built.add(u16("가").c_str(), 1, 0, 0, 0, 0);
    built.add(u16("나").c_str(), 2, 0, 0, 0, 0);
    std::string bytes = saveAndReload(built, list, dir);
    // Dropping the last byte leaves one whole record. The partial one is skipped and init still
    // succeeds, while a missing file makes init fail and the list never becomes ready.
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

// Records as the file holds them: a text in runs and again after another text, rare fields on
// some records only (the first not on the first record), a text of the full width and extreme
// numbers. Every field reads back, a search cut by `max` stops inside or between runs, and a
// save writes the file it loaded byte for byte.
TEST(List, RunsAndRareFieldsReadBackAndSaveTheFileByteForByte) {
    namespace format = kestrion::zipdb_format;
    struct Row {
        std::u16string text;
        int32_t postCode, extraCode, numFrom, numTo, dongRange;
        uint16_t buildingKey, kindFlags;
        uint8_t rangeKind;
    };
    const std::u16string road = u16("서울특별시 종로구 세종로"), dong = u16("서울특별시 중구 명동");
    // The last row fills the text to kMaxListText units and sets every number to an extreme:
    // INT32_MAX, INT32_MIN, -1, -5 and all-ones 16- and 8-bit fields. A read that narrows or
    // changes the sign of a field would show up here.
    const std::vector<Row> rows = {
        {road, 3172, 0, 10000, 0, 0, 0, 0x41, 3},
        {road, 3173, 7, 20000, 30000, 0, 0, 1, 1},
        {road, 3174, 0, 0, 0, 1010102, 0, 0, 2},
        {dong, 4500, 0, 0, 0, 0, 12, 0, 0},
        {road, 3175, 0, 0, 0, 0, 0, 0, 0},
        {std::u16string(format::kMaxListText, u'가'), 99999, -1, INT32_MAX, INT32_MIN, -5, 0xFFFF, 0xFFFF, 0xFF},
    };
    std::string bytes;
    for (const Row &row : rows) {
        __AddressListRecord r;
        // Zeroing first makes the unused text units and any padding zero, so the byte-for-byte
        // comparison after the save can hold.
        std::memset(&r, 0, sizeof r);
        kestrion::fieldCopy(r.text, format::kListTextUnits, row.text);
        kestrion::copyRecordNumbers(row, r);
        bytes.append(reinterpret_cast<const char *>(&r), sizeof r);
    }
    testfx::TempDir dir;
    testfx::writeFile(dir.file("in.bin"), bytes);
    CHaAddrList list;
    ASSERT_TRUE(list.init(dir.file("in.bin")));
    list.waitIdle();
    ASSERT_EQ(list.size(), rows.size());

    AddressListRecords out;
    ASSERT_EQ(list.srch(nullptr, out, 100), static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row &e = rows[i];
        const __AddressListData &r = out[i];
        EXPECT_EQ(std::u16string_view(r.text), e.text) << i;
        EXPECT_EQ(std::tie(r.postCode, r.extraCode, r.numFrom, r.numTo, r.dongRange, r.buildingKey, r.kindFlags,
                           r.rangeKind),
                  std::tie(e.postCode, e.extraCode, e.numFrom, e.numTo, e.dongRange, e.buildingKey, e.kindFlags,
                           e.rangeKind))
            << i;
    }

    const std::vector<int> roads = {3172, 3173, 3174, 3175};
    // Negative max finds nothing, and any max above 4 stops at the four road rows. For example,
    // max 3 gives 3172, 3173, 3174 and stops inside the first run; max 4 takes 3175 from after the
    // dong row.
    for (int max : {-1, 0, 1, 3, 4, 10}) {
        const size_t n = static_cast<size_t>(std::clamp(max, 0, 4));
        EXPECT_EQ(list.srch(u16("세종로").c_str(), out, max), static_cast<int>(n)) << max;
        EXPECT_EQ(postcodes(out), std::vector<int>(roads.begin(), roads.begin() + static_cast<ptrdiff_t>(n))) << max;
    }
    EXPECT_EQ(list.srch(u16("서울").c_str(), u16("명동").c_str(), out, 10), 1);
    EXPECT_EQ(postcodes(out), std::vector<int>{4500});
    EXPECT_EQ(out[0].buildingKey, 12);  // a rare field read from the middle of the list

    list.setPath(dir.file("out.bin"));
    ASSERT_TRUE(list.saveBG());
    list.waitIdle();
    // Saving the loaded list must reproduce the hand-built bytes exactly.
    EXPECT_EQ(testfx::readFile(dir.file("out.bin")), bytes);

    // A record added after the load, of the first record's postcode, flags and range kind.
    ASSERT_TRUE(list.add(dong.c_str(), 3172, 5, 6, 3, 0x41));
    ASSERT_EQ(list.srch(dong.c_str(), out, 10), 2);
    EXPECT_EQ(std::tie(out[1].postCode, out[1].numFrom, out[1].numTo, out[1].rangeKind, out[1].kindFlags,
                       out[1].buildingKey),
              std::make_tuple(3172, 5, 6, 3, 0x41, 0));
}

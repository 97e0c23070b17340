/*
 * Checks the two key-to-name maps. A CHaAddrMapPN is filled with add, written to a file by saveBG,
 * and read back by a second map through init. That map is then queried with srch by key, with and
 * without a name hint. A CHaAddrMapBCD is loaded from a file of raw __AddressMapDataBCD records
 * written here by hand. Both maps are queried only after waitIdle returns.
 */
#include <gtest/gtest.h>

#include "HaAddrMapBCD.h"
#include "HaAddrMapPN.h"
#include "TestFixtures.h"

using testfx::u16;
using testfx::u8;

TEST(MapPN, SearchesWithAndWithoutAHintAndSavesInKeyOrder) {
    testfx::TempDir dir;
    CHaAddrMapPN built;
    // The keys are added out of order on purpose, so the check on the saved bytes below shows that
    // saving sorts by key; 999999 is accepted, while 1000000 and -1 are refused.
    ASSERT_TRUE(built.add(999999, u16("끝").c_str()));
    ASSERT_TRUE(built.add(5, u16("서울특별시 종로구").c_str()));
    // Key 5 gets three names; the first one added is the answer when no hint is given.
    ASSERT_TRUE(built.add(5, u16("서울특별시 강남구").c_str()));
    ASSERT_TRUE(built.add(5, u16("부산광역시 중구").c_str()));
    EXPECT_FALSE(built.add(1000000, u16("x").c_str()));
    EXPECT_FALSE(built.add(-1, u16("x").c_str()));
    EXPECT_FALSE(built.add(1, nullptr));
    built.setPath(dir.file("pn.bin"));
    ASSERT_TRUE(built.saveBG());
    // The file must be complete before the second map reads it, so the background save is awaited
    // here.
    built.waitIdle();

    CHaAddrMapPN map;
    ASSERT_TRUE(map.init(dir.file("pn.bin")));
    map.waitIdle();
    ASSERT_TRUE(map.isReady());
    std::u16string out;
    // A null hint returns the first name added for the key, not the alphabetically first one.
    EXPECT_TRUE(map.srch(out, 5, nullptr));
    EXPECT_EQ(u8(out), "서울특별시 종로구");
    EXPECT_TRUE(map.srch(out, 5, u16("부산").c_str()));
    EXPECT_EQ(u8(out), "부산광역시 중구");
    // When no name of the key matches the hint, srch returns false and also clears out.
    EXPECT_FALSE(map.srch(out, 5, u16("대구").c_str()));
    EXPECT_EQ(out, u"");
    EXPECT_FALSE(map.srch(out, 6, nullptr));
    EXPECT_TRUE(map.srch(out, 999999, u16("없음").c_str()));  // one name: the hint is not tested
    // Key order: key 5's three names, then key 999999.
    const std::string bytes = testfx::readFile(dir.file("pn.bin"));
    // Each of the four names takes one record, duplicates of key 5 included.
    ASSERT_EQ(bytes.size(), 4 * CHaAddrMapPN::kRecordSize);
    // The record at offset 3 * 52 starts with the low byte of 999999, so the larger key is stored
    // last, after key 5's three records.
    EXPECT_EQ(static_cast<unsigned char>(bytes[3 * 52]), 999999 & 0xFF);
}

TEST(MapBCD, LoadsTheLastSlotAndStopsAtAKeyOutOfRange) {
    testfx::TempDir dir;
    // Builds one record as raw bytes: a zeroed struct, the key, and the name copied into a 24-unit
    // field.
    auto record = [](int64_t key, const std::string &name) {
        __AddressMapDataBCD r{};
        r.key = key;
        kestrion::fieldCopy(r.name, 24, u16(name));
        return std::string(reinterpret_cast<const char *>(&r), sizeof r);
    };
    // The third key is out of range and ends the load, so the fourth record is never read; the
    // first two stay searchable.
    testfx::writeFile(dir.file("bcd.bin"), record(9999999999LL, "마지막") + record(1111010100, "세종로") +
                                               record(10000000000LL, "범위밖") + record(5, "읽히지않음"));
    CHaAddrMapBCD map;
    ASSERT_TRUE(map.init(dir.file("bcd.bin")));
    map.waitIdle();
    std::u16string out;
    EXPECT_TRUE(map.srch(out, 9999999999LL));
    EXPECT_EQ(u8(out), "마지막");
    EXPECT_TRUE(map.srch(out, 1111010100));
    EXPECT_EQ(u8(out), "세종로");
    EXPECT_FALSE(map.srch(out, 1111010101));  // same bucket, other key
    EXPECT_FALSE(map.srch(out, 5));           // after the record that ended the load
    EXPECT_FALSE(map.srch(out, 10000000000LL));
    // A negative key is refused like any key outside the loaded ones.
    EXPECT_FALSE(map.srch(out, -1));
}

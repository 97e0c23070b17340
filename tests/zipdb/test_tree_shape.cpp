// The shape of the built trees and lists, loaded back with the engine's store classes.
#include <gtest/gtest.h>

#include <filesystem>

#include "ZipdbTestSupport.h"

using namespace zipfx;
using testfx::u8;

namespace {

class ZipdbBuiltSample : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new testfx::TempDir;
        writeSampleSources(dir_->file("src"));
        RunResult r = build(dir_->file("out"), {dir_->file("src")});
        ASSERT_EQ(r.code, 0) << r.err;
        data_ = new Loaded(dir_->file("out/ZipDB"));
    }
    static void TearDownTestSuite() {
        delete data_;
        delete dir_;
    }
    static testfx::TempDir *dir_;
    static Loaded *data_;
};
testfx::TempDir *ZipdbBuiltSample::dir_ = nullptr;
Loaded *ZipdbBuiltSample::data_ = nullptr;

TEST_F(ZipdbBuiltSample, LotTreeHoldsLegalPlacesWithUnclassifiedAndRenamedProvinces) {
    struct Case {
        std::vector<std::string> place;
        int postCode, numFrom;
    } cases[] = {
        {{"서울특별시", "강남구", "역삼동"}, 6234, 735 * 10000 + 3},
        {{"세종특별자치시", "미구분", "어진동"}, 30151, 555 * 10000},
        {{"강원특별자치도", "춘천시", "신북읍", "천전리"}, 24239, 45 * 10000 + 2},
    };
    for (const Case &c : cases) {
        const __AddressNode *place = path(data_->treeLN, c.place);
        ASSERT_NE(place, nullptr) << c.place.back();
        const __AddressNode *entry = place->firstChild();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->kindFlags(), kNodeNumbered);
        EXPECT_EQ(entry->postCode(), c.postCode);
        EXPECT_EQ(entry->numFrom(), c.numFrom);
    }
    EXPECT_EQ(data_->treeLN.treeFind(u"강원도"), nullptr);
}

TEST_F(ZipdbBuiltSample, MountainLotsAreOwnEntriesAndBuildingGroupsFollowNumberedEntries) {
    const __AddressNode *dong = path(data_->treeLN, {"서울특별시", "강남구", "역삼동"});
    EXPECT_EQ(childNames(dong),
              (std::vector<std::string>{"7350003", "산 7350000", "산 10000 - 990000", "한국빌딩"}));
    const __AddressNode *mountain = CHaAddrTree::treeFind(dong, u"산 7350000");
    EXPECT_EQ(mountain->kindFlags(), kNodeNumbered | kNodeMountain);
    const __AddressNode *range = mountain->nextSibling();
    EXPECT_EQ(range->numTo(), 99 * 10000);
    EXPECT_EQ(range->rangeKind(), 3);
}

TEST_F(ZipdbBuiltSample, AdministrativeDongEntriesCarryTheirLegalDong) {
    const __AddressNode *admin = path(data_->treeLN, {"서울특별시", "강남구", "역삼1동"});
    ASSERT_NE(admin, nullptr);
    EXPECT_EQ(childNames(admin), (std::vector<std::string>{"7350003", "산 7350000"}));
    for (const __AddressNode *e = admin->firstChild(); e; e = e->nextSibling()) {
        EXPECT_TRUE((e->kindFlags() & (kNodeNumbered | kNodeAdminDong)) == (kNodeNumbered | kNodeAdminDong));
        EXPECT_EQ(childNames(e), std::vector<std::string>{"역삼동"});
    }
    // 신북읍 is both the administrative and the legal name: no second node of that name.
    EXPECT_EQ(childNames(path(data_->treeLN, {"강원특별자치도", "춘천시"})), std::vector<std::string>{"신북읍"});
}

TEST_F(ZipdbBuiltSample, RoadTreeHoldsBuildingNumbersRangesAndGroups) {
    const __AddressNode *road = path(data_->treeRD, {"서울특별시", "강남구", "테헤란로"});
    EXPECT_EQ(childNames(road),
              (std::vector<std::string>{"1230000", "1250000 <지하>", "2010000 - 2990000", "한국빌딩"}));
    const __AddressNode *under = road->firstChild()->nextSibling();
    EXPECT_EQ(under->kindFlags(), kNodeNumbered | kNodeUnderground);
    EXPECT_EQ(under->rangeKind(), 6);
    EXPECT_EQ(under->nextSibling()->rangeKind(), 1);  // odd numbers only
    const __AddressNode *group = CHaAddrTree::treeFind(road, u"한국빌딩");
    EXPECT_EQ(group->kindFlags(), kNodeBuildingGroup);
    const __AddressNode *leaf = group->firstChild()->firstChild()->firstChild();
    EXPECT_EQ(group->firstChild()->kindFlags(), kNodeBuildingLevel1);
    EXPECT_EQ(group->firstChild()->firstChild()->kindFlags(), kNodeBuildingLevel2);
    EXPECT_EQ(leaf->kindFlags(), kNodeBuildingLeaf);
    EXPECT_EQ(leaf->postCode(), 6234);
    ASSERT_EQ(leaf->synonymCount(), 1);
    EXPECT_EQ(u8((*leaf->synonyms())[0]), "한국타워");
    EXPECT_NE(path(data_->treeRD, {"세종특별자치시", "미구분", "한누리대로", "정부세종청사"}), nullptr);
    EXPECT_NE(path(data_->treeRD, {"강원특별자치도", "춘천시", "신북읍", "신샘밭로", "100000"}), nullptr);
}

TEST_F(ZipdbBuiltSample, BoxTreeHoldsOfficesAndRanges) {
    const __AddressNode *office = path(data_->treePO, {"서울특별시", "종로구", "광화문우체국사서함"});
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->kindFlags(), kNodePostOffice);
    const __AddressNode *range = office->firstChild();
    EXPECT_EQ(range->kindFlags(), kNodePostOffice);
    EXPECT_EQ(range->postCode(), 3154);
    EXPECT_EQ(range->numFrom(), 10000);
    EXPECT_EQ(range->numTo(), 100 * 10000);
    EXPECT_EQ(range->extraCode(), 110600);
}

TEST_F(ZipdbBuiltSample, ListsMirrorTheTreesWithoutUnclassified) {
    std::vector<std::string> ln = listTexts(data_->listLN);
    EXPECT_EQ(ln.size(), 9u);
    EXPECT_NE(std::find(ln.begin(), ln.end(), "서울특별시 강남구 역삼동 (역삼1동)"), ln.end());
    EXPECT_NE(std::find(ln.begin(), ln.end(), "세종특별자치시 어진동"), ln.end());
    EXPECT_EQ(listTexts(data_->listPO), std::vector<std::string>{"서울특별시 종로구 광화문우체국사서함"});
    EXPECT_EQ(listTexts(data_->listGR),
              (std::vector<std::string>{"세종특별자치시 한누리대로 2130|정부세종청사",  // files in name order
                                        "서울특별시 강남구 테헤란로 123|한국빌딩"}));
    EXPECT_EQ(listTexts(data_->listRD).size(), 5u);
}

TEST(ZipdbRebuild, SameSourcesGiveIdenticalFiles) {
    testfx::TempDir dir;
    writeSampleSources(dir.file("src"));
    ASSERT_EQ(build(dir.file("a"), {dir.file("src")}).code, 0);
    ASSERT_EQ(build(dir.file("b"), {dir.file("src")}).code, 0);
    ASSERT_EQ(build(dir.file("b"), {dir.file("src")}).code, 0);  // replaces the earlier output
    int files = 0;
    for (const auto &e : std::filesystem::directory_iterator(dir.file("a/ZipDB"))) {
        std::string name = e.path().filename().string();
        EXPECT_EQ(testfx::readFile(e.path().string()), testfx::readFile(dir.file("b/ZipDB/" + name))) << name;
        ++files;
    }
    EXPECT_EQ(files, 12);  // the eleven engine files and the manifest
}

}  // namespace

// The stores of a sample built with the real builder answer exactly what their files hold: each
// file is read here record by record, independently of the store classes, and every node, list
// record and map entry is compared with what the loaded store returns for it.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "HaAddrList.h"
#include "HaAddrMapBCD.h"
#include "HaAddrMapPN.h"
#include "HaAddrTree.h"
#include "ZipDbFormat.h"
#include "ZipdbTestSupport.h"

namespace format = kestrion::zipdb_format;
using testfx::u8;

namespace {

// ---- the reference reader: little-endian fields at their offsets in the record ----

template <typename T>
T at(const std::string &bytes, size_t offset) {
    // memcpy copies sizeof(T) bytes from any offset, so fields at unaligned places such as 70 or
    // 74 are read without an aligned pointer cast; the bytes are taken in the host's order.
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// A fixed-width field: its units up to the first NUL, at most `units - 1` of them.
std::u16string field(const std::string &bytes, size_t offset, size_t units) {
    std::u16string text;
    // The bound i + 1 < units caps the text at units - 1: with units 4 and a field holding A, B,
    // C, D and no NUL, only A, B, C come out, and a NUL in the second unit gives just A.
    for (size_t i = 0; i + 1 < units; ++i) {
        const char16_t c = at<char16_t>(bytes, offset + 2 * i);
        if (c == u'\0') break;
        text += c;
    }
    return text;
}

// One tree record's fields, plus the texts of the synonym records that follow that record in the
// file.
struct FileNode {
    std::u16string name;
    int32_t postCode, extraCode, numFrom, numTo, dongRange;
    uint16_t buildingKey, kindFlags;
    uint8_t level, rangeKind;
    std::vector<std::u16string> synonyms;
};

// Reads the file as a run of tree records, each followed by as many synonym records as the count
// at offset 72 gives. Those synonyms are consumed before the next node, so the vector lists nodes
// in file order, which is pre-order.
std::vector<FileNode> readTreeFile(const std::string &path) {
    const std::string bytes = testfx::readFile(path);
    std::vector<FileNode> nodes;
    size_t pos = 0;
    // A tail shorter than one tree record ends the loop without making a node.
    while (pos + format::kTreeRecordSize <= bytes.size()) {
        const std::string r = bytes.substr(pos, format::kTreeRecordSize);
        pos += format::kTreeRecordSize;
        // The aggregate follows the member order, so kindFlags from offset 74 comes before level
        // and range kind from 70 and 71; offset 72, the synonym count, is read by the loop below
        // and is not kept.
        FileNode n{field(r, 0, format::kNameUnits), at<int32_t>(r, 48), at<int32_t>(r, 52), at<int32_t>(r, 56),
                   at<int32_t>(r, 60), at<int32_t>(r, 64), at<uint16_t>(r, 68), at<uint16_t>(r, 74),
                   at<uint8_t>(r, 70), at<uint8_t>(r, 71), {}};
        // The count is re-read from r on each pass, and pos advances by one synonym record per
        // pass.
        for (uint16_t i = 0; i < at<uint16_t>(r, 72); ++i, pos += format::kSynonymRecordSize) {
            // A synonym's field may fill all 44 units.
            const std::string s = bytes.substr(pos, format::kSynonymRecordSize);
            // field stops one unit short of its limit, so two NUL bytes are appended and the limit
            // is raised by one: a synonym filling every unit then ends at the added NUL and keeps
            // all its units.
            n.synonyms.push_back(field(s + std::string(2, '\0'), 0, format::kSynonymUnits + 1));
        }
        nodes.push_back(std::move(n));
    }
    // pos lands exactly on the end only when the last node and its synonyms were whole; leftover
    // bytes show here with the file's path.
    EXPECT_EQ(pos, bytes.size()) << path;
    return nodes;
}

struct FileListRecord {
    std::u16string text;
    int32_t postCode, extraCode, numFrom, numTo, dongRange;
    uint16_t buildingKey, kindFlags;
    uint8_t rangeKind;
};

// List records carry no trailing records, so the file is cut into equal records and a partial tail
// is ignored without a check.
std::vector<FileListRecord> readListFile(const std::string &path) {
    const std::string bytes = testfx::readFile(path);
    std::vector<FileListRecord> records;
    for (size_t pos = 0; pos + format::kListRecordSize <= bytes.size(); pos += format::kListRecordSize) {
        const std::string r = bytes.substr(pos, format::kListRecordSize);
        // The numbers sit at offsets 104 to 128, after the text field, in the same order as the
        // struct's members.
        records.push_back({field(r, 0, format::kListTextUnits), at<int32_t>(r, 104), at<int32_t>(r, 108),
                           at<int32_t>(r, 112), at<int32_t>(r, 116), at<int32_t>(r, 120), at<uint16_t>(r, 124),
                           at<uint16_t>(r, 126), at<uint8_t>(r, 128)});
    }
    return records;
}

// Every name of each key, in file order.
template <typename Key>
std::map<Key, std::vector<std::u16string>> readMapFile(const std::string &path, size_t recordSize) {
    // Each record is a Key at its start and a name field right after it. std::map keeps keys
    // ascending while each vector keeps that key's names in file order, so names.front() is the
    // first name the file gives for the key.
    const std::string bytes = testfx::readFile(path);
    std::map<Key, std::vector<std::u16string>> names;
    for (size_t pos = 0; pos + recordSize <= bytes.size(); pos += recordSize)
        names[at<Key>(bytes, pos)].push_back(field(bytes, pos + sizeof(Key), format::kNameUnits));
    return names;
}

// A list record's text (the list's copy) and numbers.
auto listFields(const __AddressListData &r) {
    // std::tie yields a tuple of references, so one EXPECT_EQ compares all nine fields and prints
    // them all on a mismatch.
    return std::tie(r.text, r.postCode, r.extraCode, r.numFrom, r.numTo, r.dongRange, r.buildingKey, r.kindFlags,
                    r.rangeKind);
}

// ---- the loaded stores, walked in pre-order as their files are written ----

void preOrder(const __AddressNode *node, std::vector<const __AddressNode *> &out) {
    // Each node is recorded before its children's chain is walked, then the loop moves to the next
    // sibling, giving the pre-order in which the file lists nodes.
    for (; node; node = node->nextSibling()) {
        out.push_back(node);
        preOrder(node->firstChild(), out);
    }
}

// The sample is built once for the whole suite. The temp dir is a heap object behind a static
// pointer, so it outlives every test and is removed only in TearDownTestSuite.
class BuiltSampleStores : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new testfx::TempDir;
        const zipfx::RunResult r = zipfx::build(dir_->file("out"), {KESTRION_SAMPLE_SOURCES});
        ASSERT_EQ(r.code, 0) << r.err;
    }
    static void TearDownTestSuite() { delete dir_; }
    static std::string file(const char *name) { return dir_->file(std::string("out/ZipDB/") + name); }
    static testfx::TempDir *dir_;
};
testfx::TempDir *BuiltSampleStores::dir_ = nullptr;

TEST_F(BuiltSampleStores, EveryTreeNodeHasItsRecordsNameNumbersSynonymsAndParent) {
    for (const char *name : {format::kTreeLN, format::kTreeRD, format::kTreePO}) {
        SCOPED_TRACE(name);
        const std::vector<FileNode> expected = readTreeFile(file(name));
        CHaAddrTree tree;
        tree.initTree(file(name));
        tree.waitIdle();
        ASSERT_TRUE(tree.isReady());
        std::vector<const __AddressNode *> nodes;
        // Top-level nodes come as a list from treeGet, so each is pushed by itself and only its
        // children go through preOrder, which would also follow the node's nextSibling.
        for (const __AddressNode *top : *tree.treeGet()) {
            nodes.push_back(top);
            preOrder(top->firstChild(), nodes);
        }
        ASSERT_EQ(nodes.size(), expected.size());
        // Only the post-office tree may be small; the other two must exceed 1000 nodes.
        if (std::string(name) != format::kTreePO) {
            EXPECT_GT(expected.size(), 1000u);
        }
        // In pre-order a node's parent is the latest node one level up. With 서울 at level 0, 종로 at
        // level 1 and an entry at level 2, the entry's expected parent is 종로; a level-0 node
        // expects nullptr.
        std::vector<const __AddressNode *> lastAtLevel(format::kMaxTreeLevels, nullptr);
        size_t synonyms = 0, extraCodes = 0, buildingKeys = 0;
        for (size_t i = 0; i < nodes.size(); ++i) {
            const __AddressNode &n = *nodes[i];
            const FileNode &e = expected[i];
            ASSERT_EQ(n.nameView(), e.name) << "node " << i;
            // name() read as a NUL-terminated string must give the same text as nameView, so each
            // stored name ends with a NUL.
            EXPECT_EQ(std::u16string_view(n.name()), e.name) << "node " << i;  // the name ends at its NUL
            EXPECT_EQ(std::make_tuple(n.postCode(), n.extraCode(), n.numFrom(), n.numTo(), n.dongRange()),
                      std::tie(e.postCode, e.extraCode, e.numFrom, e.numTo, e.dongRange))
                << u8(e.name);
            EXPECT_EQ(std::make_tuple(n.buildingKey(), n.kindFlags(), n.level(), n.rangeKind()),
                      std::tie(e.buildingKey, e.kindFlags, e.level, e.rangeKind))
                << u8(e.name);
            EXPECT_EQ(n.parent(), e.level == 0 ? nullptr : lastAtLevel[e.level - 1]) << u8(e.name);
            lastAtLevel[e.level] = &n;
            // These counts only make sure the sample reaches the rare fields; their values are
            // compared above.
            extraCodes += e.extraCode != 0;
            buildingKeys += e.buildingKey != 0;
            ASSERT_EQ(n.synonymCount(), e.synonyms.size()) << u8(e.name);
            if (!e.synonyms.empty()) {
                ASSERT_NE(n.synonyms(), nullptr);
                EXPECT_EQ(*n.synonyms(), e.synonyms) << u8(e.name);
                synonyms += e.synonyms.size();
            }
        }
        if (std::string(name) == format::kTreeLN) {
            EXPECT_GT(synonyms, 0u);
        }
        // The sample reaches the rare fields: box ranges carry codes, buildings codes and keys.
        EXPECT_GT(extraCodes, 0u);
        if (std::string(name) != format::kTreePO) {
            EXPECT_GT(buildingKeys, 0u);
        }

        // Saved again, the loaded tree writes its file byte for byte.
        tree.setPaths(dir_->file(std::string("resaved-") + name));
        ASSERT_TRUE(tree.treeSaveBG());
        tree.waitIdle();
        EXPECT_EQ(testfx::readFile(dir_->file(std::string("resaved-") + name)), testfx::readFile(file(name)));
    }
}

TEST_F(BuiltSampleStores, EveryListRecordHasItsTextAndNumbersInFileOrder) {
    for (const char *name : {format::kListLN, format::kListRD, format::kListPO, format::kListGR}) {
        SCOPED_TRACE(name);
        const std::vector<FileListRecord> expected = readListFile(file(name));
        ASSERT_FALSE(expected.empty());
        CHaAddrList list;
        // Only the building list is loaded with separator mode, as its texts hold "|"-separated
        // fields.
        list.setModeHaveSeperator(std::string(name) == format::kListGR);
        ASSERT_TRUE(list.init(file(name)));
        list.waitIdle();
        AddressListRecords all;
        // A null pattern with a limit of 1 << 30 asks for every record, and the return value is
        // the count.
        ASSERT_EQ(list.srch(nullptr, all, 1 << 30), static_cast<int>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            const __AddressListData &r = all[i];
            const FileListRecord &e = expected[i];
            ASSERT_EQ(r.textView(), e.text) << "record " << i;
            EXPECT_EQ(std::u16string_view(r.text), e.text) << "record " << i;
            EXPECT_EQ(std::tie(r.postCode, r.extraCode, r.numFrom, r.numTo, r.dongRange, r.buildingKey, r.kindFlags,
                               r.rangeKind),
                      std::tie(e.postCode, e.extraCode, e.numFrom, e.numTo, e.dongRange, e.buildingKey, e.kindFlags,
                               e.rangeKind))
                << u8(e.text);
        }
        // A search by a record's own text finds it among the records that contain that text,
        // in file order.
        for (size_t i : {size_t{0}, expected.size() / 2, expected.size() - 1}) {
            // The building list is searched in its last "|" field, the building's name.
            const bool lastField = std::string(name) == format::kListGR;
            // For a text without "|", rfind gives npos and npos + 1 wraps to 0, so the whole text
            // is searched.
            auto searched = [&](std::u16string_view text) {
                return lastField ? text.substr(text.rfind(u'|') + 1) : text;
            };
            const std::u16string needle(searched(expected[i].text));
            ASSERT_FALSE(needle.empty());
            // The reference result: the index of every record whose searched part contains the
            // needle, in file order.
            std::vector<size_t> want;
            for (size_t j = 0; j < expected.size(); ++j)
                if (searched(expected[j].text).find(needle) != std::u16string_view::npos) want.push_back(j);
            AddressListRecords found;
            list.srch(needle.c_str(), found, 1 << 30);
            ASSERT_EQ(found.size(), want.size()) << u8(needle);
            // Found records are compared with the full listing's records through listFields, so
            // both order and every field count.
            for (size_t k = 0; k < want.size(); ++k) EXPECT_EQ(listFields(found[k]), listFields(all[want[k]])) << u8(needle);
        }
    }
}

TEST_F(BuiltSampleStores, EveryMapKeyAnswersItsFirstNameAndEachHintItsFirstHolder) {
    const auto numbers = readMapFile<int32_t>(file(format::kMapPN), format::kMapPNRecordSize);
    ASSERT_GT(numbers.size(), 100u);
    CHaAddrMapPN pn;
    ASSERT_TRUE(pn.init(file(format::kMapPN)));
    pn.waitIdle();
    std::u16string out;
    // Without a hint the store must answer the key's first name in file order.
    for (const auto &[key, names] : numbers) {
        ASSERT_TRUE(pn.srch(out, key, nullptr)) << key;
        EXPECT_EQ(out, names.front()) << key;
        for (const std::u16string &hint : names) {
            std::u16string first;
            // The expected answer for a hint is the first name holding it. A key with a single
            // name answers that name whatever the hint, since names.size() == 1 makes every name
            // match.
            for (const std::u16string &n : names)
                if (names.size() == 1 || n.find(hint) != std::u16string::npos) {
                    first = n;
                    break;
                }
            EXPECT_TRUE(pn.srch(out, key, hint.c_str())) << key;
            EXPECT_EQ(out, first) << key;
        }
        // A key one past a stored key that the file lacks must miss, not answer with a neighbour's
        // name.
        if (!numbers.count(key + 1)) {
            EXPECT_FALSE(pn.srch(out, key + 1, nullptr)) << key + 1;
        }
    }

    // The BCD map has 64-bit keys and is queried without hints. Only each key's first name and the
    // miss of an absent neighbour are checked.
    const auto codes = readMapFile<int64_t>(file(format::kMapBCD), format::kMapBCDRecordSize);
    ASSERT_GT(codes.size(), 100u);
    CHaAddrMapBCD bcd;
    ASSERT_TRUE(bcd.init(file(format::kMapBCD)));
    bcd.waitIdle();
    for (const auto &[key, names] : codes) {
        ASSERT_TRUE(bcd.srch(out, key)) << key;
        EXPECT_EQ(out, names.front()) << key;
        if (!codes.count(key + 1)) {
            EXPECT_FALSE(bcd.srch(out, key + 1)) << key + 1;
        }
    }
}

}  // namespace

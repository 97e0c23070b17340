/*
 * Tests CHaAddrTree's loading, look-up, building and saving. Tree files are assembled from
 * testfx::treeRecord and synonymRecord pieces, loaded, and compared through a text dump. dump
 * renders each node as one pre-order line of level, name and numbers, so two trees match when
 * their dumps do. loaded() waits for idle after initTree, and saves wait after treeSaveBG, before
 * anything reads the result. The child-index test compares the tree's indexed look-ups with plain
 * sibling-chain walks defined here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "HaAddrMapPN.h"
#include "HaAddrTree.h"
#include "TestFixtures.h"

using testfx::treeRecord;
using testfx::u16;
using testfx::u8;

namespace {

// Passes mini on to initTree and waits until the tree is idle, so the caller never reads a
// half-loaded tree; the same tree is returned for chaining.
CHaAddrTree &loaded(CHaAddrTree &tree, const std::string &path, const std::string &mini = {}) {
    tree.initTree(path, mini);
    tree.waitIdle();
    return tree;
}

// Pre-order dump: one line per node with its level, name, numbers, flags and synonyms; with
// `siblings` the node's following siblings too.
void dump(const __AddressNode *node, std::string &out, bool siblings = true) {
    // With siblings false the step sets node to nullptr and the loop runs once. The recursive call
    // for children always keeps siblings, so a whole subtree comes out.
    for (; node; node = siblings ? node->nextSibling() : nullptr) {
        // The fields go level, name, postCode, extraCode, numFrom, numTo, dongRange, buildingKey,
        // rangeKind, kindFlags. treeRecord("래미안", 1, 0x20, 6236, 10000, 0, 2) dumps as "1 래미안 6236
        // 0 10000 0 0 0 0 32", with its flags last.
        out += std::to_string(node->level()) + " " + u8(node->nameView()) + " " + std::to_string(node->postCode()) +
               " " + std::to_string(node->extraCode()) + " " + std::to_string(node->numFrom()) + " " +
               std::to_string(node->numTo()) + " " + std::to_string(node->dongRange()) + " " +
               std::to_string(node->buildingKey()) + " " + std::to_string(node->rangeKind()) + " " +
               std::to_string(node->kindFlags());
        // Synonyms follow on the same line in brackets, in their stored order.
        if (node->synonyms())
            for (const auto &s : *node->synonyms()) out += " [" + u8(s) + "]";
        out += "\n";
        dump(node->firstChild(), out);
    }
}

std::string dumpTree(CHaAddrTree &tree) {
    std::string out;
    for (const __AddressNode *top : *tree.treeGet()) {
        dump(top, out, false);  // the top level is a list, not a sibling chain
    }
    return out;
}

}  // namespace

TEST(TreeLoad, LinksNodesByLevelAndStopsAtABrokenRecord) {
    struct Case {
        const char *what;
        std::string bytes;
        std::string expected;  // dump of the loaded tree
    };
    const std::string seoul = treeRecord("서울특별시", 0), busan = treeRecord("부산광역시", 0);
    const std::string jongno = treeRecord("종로구", 1), entry = treeRecord("1", 2, 1, 3172, 10000);
    // A record is linked under the latest node one level up. A record with no such node, a level
    // of 10, or a cut record ends the load. Every record after it is dropped, such as 종로구 after
    // the skipped-level entry.
    const std::vector<Case> cases = {
        {"first record of level 1 has no parent", jongno + seoul, ""},
        {"two top-level nodes keep file order", seoul + busan + jongno,
         "0 서울특별시 0 0 0 0 0 0 0 0\n0 부산광역시 0 0 0 0 0 0 0 0\n1 종로구 0 0 0 0 0 0 0 0\n"},
        {"a truncated last record is dropped", seoul + jongno + entry.substr(0, 40),
         "0 서울특별시 0 0 0 0 0 0 0 0\n1 종로구 0 0 0 0 0 0 0 0\n"},
        {"level 10 ends the load", seoul + treeRecord("x", 10) + jongno, "0 서울특별시 0 0 0 0 0 0 0 0\n"},
        {"a skipped level ends the load", seoul + entry + jongno, "0 서울특별시 0 0 0 0 0 0 0 0\n"},
    };
    for (const Case &c : cases) {
        testfx::TempDir dir;
        testfx::writeFile(dir.file("t.bin"), c.bytes);
        CHaAddrTree tree;
        loaded(tree, dir.file("t.bin"));
        // Even a load that stopped early leaves the tree ready.
        EXPECT_TRUE(tree.isReady()) << c.what;
        EXPECT_EQ(dumpTree(tree), c.expected) << c.what;
    }
}

TEST(TreeLoad, ReadsSynonymsBetweenNodes) {
    testfx::TempDir dir;
    // The last argument 2 gives 래미안 two synonym records, which come right after it; 종로구 after them
    // is still read as a level-1 sibling.
    testfx::writeFile(dir.file("t.bin"), treeRecord("서울특별시", 0) + treeRecord("래미안", 1, 0x20, 6236, 10000, 0, 2) +
                                             testfx::synonymRecord("래미안아파트") +
                                             testfx::synonymRecord("래미안(101~115동)") + treeRecord("종로구", 1));
    CHaAddrTree tree;
    loaded(tree, dir.file("t.bin"));
    EXPECT_EQ(dumpTree(tree), "0 서울특별시 0 0 0 0 0 0 0 0\n1 래미안 6236 0 10000 0 0 0 0 32 [래미안아파트] "
                              "[래미안(101~115동)]\n1 종로구 0 0 0 0 0 0 0 0\n");
}

TEST(TreeLoad, EqualNamesShareOneCopyAndNamesDifferingLateStayApart) {
    // Each name stands under two districts. Names of ten units and less are compared in the
    // look-up table; longer ones in the names themselves, so the pairs differ only late.
    const std::vector<std::string> names = {
        "1",
        "1-1",
        "가나다라마바사아자차",              // ten units
        "가나다라마바사아자차카",            // eleven: the first ten as the one before
        "가나다라마바사아자차타",
        "12345678901234567890123",           // the longest a record holds
        "12345678901234567890124",
    };
    std::string bytes = treeRecord("서울특별시", 0);
    for (const char *district : {"종로구", "중구"}) {
        bytes += treeRecord(district, 1);
        for (const std::string &n : names) bytes += treeRecord(n, 2);
    }
    testfx::TempDir dir;
    testfx::writeFile(dir.file("t.bin"), bytes);
    CHaAddrTree tree;
    loaded(tree, dir.file("t.bin"));
    // 종로구 is the first district written, so it is 서울특별시's first child and 중구 its next sibling.
    const __AddressNode *jongno = tree.treeFind(u16("서울특별시"))->firstChild();
    const __AddressNode *jung = jongno->nextSibling();
    const __AddressNode *a = jongno->firstChild(), *b = jung->firstChild();
    for (const std::string &n : names) {
        ASSERT_TRUE(a && b) << n;
        EXPECT_EQ(u8(a->nameView()), n);
        EXPECT_EQ(u8(b->nameView()), n);
        // Equal pointers mean both districts' nodes share one stored copy of each name. The name
        // checks above show that names differing only at their last unit were not merged.
        EXPECT_EQ(a->name(), b->name()) << n << ": one copy";
        a = a->nextSibling();
        b = b->nextSibling();
    }
    // After the seven names the chain ends, so no extra node was made.
    EXPECT_EQ(a, nullptr);
}

TEST(TreeLoad, SynonymsAtAnyPlaceInALongRunOfRecordsStayWithTheirNode) {
    // Records are read ahead in groups; a node with synonyms may be anywhere in one.
    for (const int withSynonyms : {0, 30, 31, 32, 33, 63, 64}) {
        std::string bytes = treeRecord("서울특별시", 0);
        std::string expected = "0 서울특별시 0 0 0 0 0 0 0 0\n";
        for (int i = 0; i < 70; ++i) {
            const std::string name = std::to_string(i);
            const int synonyms = i == withSynonyms ? 2 : 0;
            // Node i carries postCode i, so synonyms landing on the wrong node show in the dump.
            bytes += treeRecord(name, 1, 0, i, 0, 0, synonyms);
            expected += "1 " + name + " " + std::to_string(i) + " 0 0 0 0 0 0 0";
            if (synonyms) {
                bytes += testfx::synonymRecord("별칭" + name) + testfx::synonymRecord("다른" + name);
                expected += " [별칭" + name + "] [다른" + name + "]";
            }
            expected += "\n";
        }
        testfx::TempDir dir;
        testfx::writeFile(dir.file("t.bin"), bytes);
        CHaAddrTree tree;
        loaded(tree, dir.file("t.bin"));
        EXPECT_EQ(dumpTree(tree), expected) << "synonyms on node " << withSynonyms;
    }
}

TEST(TreeLoad, MissingFileGivesAnEmptyReadyTree) {
    CHaAddrTree tree;
    // A file that cannot be opened still leaves a ready tree, just with no nodes.
    loaded(tree, "/nonexistent/AddressTreeDataPO.bin");
    EXPECT_TRUE(tree.isReady());
    EXPECT_EQ(tree.treeFind(u16("서울특별시")), nullptr);
}

TEST(TreeLookup, FindsFirstOfEqualNamesAndWalksSiblings) {
    testfx::TempDir dir;
    testfx::writeFile(dir.file("t.bin"), treeRecord("서울특별시", 0) + treeRecord("종로구", 1) +
                                             treeRecord("1", 2, 1, 3172, 10000) + treeRecord("2", 2, 1, 3173, 20000) +
                                             treeRecord("서울특별시", 0));
    CHaAddrTree tree;
    loaded(tree, dir.file("t.bin"));
    __AddressNode *seoul = tree.treeFind(u16("서울특별시"));
    ASSERT_NE(seoul, nullptr);
    // The two top-level 서울특별시 records give two nodes; treeFind answers the first in file order,
    // the front of the top list.
    EXPECT_EQ(seoul, tree.treeGet()->front());
    __AddressNode *jongno = CHaAddrTree::treeFind(seoul, u16("종로구"));
    ASSERT_NE(jongno, nullptr);
    EXPECT_EQ(CHaAddrTree::treeGetChildCount(jongno), 2);
    // From the first child "1", treeFindSibLast walks to the last sibling "2", whose postCode is
    // 3173.
    EXPECT_EQ(CHaAddrTree::treeFindSibLast(jongno->firstChild())->postCode(), 3173);
    EXPECT_EQ(CHaAddrTree::treeFind(nullptr, u"x"), nullptr);
    CStringArrayW names;
    // treeGetMetroName gives one name per top-level node, so the repeated 서울특별시 counts twice.
    tree.treeGetMetroName(names);
    EXPECT_EQ(names.size(), 2u);
}

TEST(TreeBuild, AddsPathsEntriesAndGroupsInTheDocumentedShape) {
    CHaAddrTree tree;
    const CStringArrayW place = {u16("서울특별시"), u16("강남구"), u16("역삼동")};
    // After the place come postCode, numFrom, numTo, range kind and two flags: the sixth sets
    // kNodeMountain, the seventh kNodeUnderground with a "<지하>" suffix. A non-zero numTo names the
    // node "numFrom - numTo", here "10000 - 990000"; a zero numTo leaves the number alone.
    __AddressNode *odd = tree.treeAdd(place, 6236, 1 * 10000, 99 * 10000, 1, 0, 0);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(u8(odd->nameView()), "10000 - 990000");
    EXPECT_EQ(odd->kindFlags(), kNodeNumbered);
    __AddressNode *ug = tree.treeAdd(place, 6237, 5 * 10000, 0, 3, 1, 1);
    EXPECT_EQ(u8(ug->nameView()), "50000 <지하>");
    EXPECT_EQ(ug->kindFlags(), kNodeNumbered | kNodeMountain | kNodeUnderground);
    // A name added below a place whose last child is numbered goes first.
    __AddressNode *ri = tree.treeAdd({u16("리"), u16("역삼동"), u16("강남구"), u16("서울특별시")});
    __AddressNode *dong = ri->parent();
    EXPECT_EQ(dong->firstChild(), ri);
    EXPECT_EQ(ri->level(), 3);

    // With its last argument 1 the administrative entry carries the mountain flag too, and the
    // string 역삼동 becomes its first child's name.
    __AddressNode *admin = tree.treeAddAdminDong({u16("서울특별시"), u16("강남구"), u16("역삼1동")}, 6232, 600000, 0,
                                                 u16("역삼동").c_str(), 1);
    EXPECT_EQ(admin->kindFlags(), kNodeNumbered | kNodeAdminDong | kNodeMountain);
    EXPECT_EQ(u8(admin->firstChild()->nameView()), "역삼동");

    // treeAddGR makes three nodes: one holding the building name, one holding the dong range
    // 1010115 as text, and the leaf with buildingKey 3 below them. treeFindGR finds the leaf by 77
    // and that key only.
    __AddressNode *leaf = tree.treeAddGR(place, 77, 6236, 123 * 10000, 0, 1010115, 3, u16("래미안"), 0);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->kindFlags(), kNodeBuildingLeaf);
    EXPECT_EQ(leaf->parent()->kindFlags(), kNodeBuildingLevel2);
    EXPECT_EQ(u8(leaf->parent()->nameView()), "1010115");
    EXPECT_EQ(leaf->parent()->parent()->kindFlags(), kNodeBuildingLevel1);
    EXPECT_EQ(u8(leaf->parent()->parent()->parent()->nameView()), "래미안");
    EXPECT_EQ(leaf->buildingKey(), 3);
    EXPECT_EQ(tree.treeFindGR(place, 77, 3), leaf);
    EXPECT_EQ(tree.treeFindGR(place, 77, 4), nullptr);

    CHaAddrMapPN map;
    // The map ties 77 to the place text, which treeAddGRSynonym needs to reach the leaf; 78 has no
    // entry, so that add fails.
    map.add(77, u16("서울특별시 강남구 역삼동").c_str());
    EXPECT_TRUE(tree.treeAddGRSynonym(map, 77, 3, u16("래미안(101~115동)")));
    EXPECT_TRUE(tree.treeAddGRSynonym(map, 77, 3, u16("역삼래미안")));
    EXPECT_FALSE(tree.treeAddGRSynonym(map, 78, 3, u16("없음")));
    EXPECT_EQ(leaf->synonymCount(), 2);
    AddressNodeArray found;
    // An empty district matches any district and a wrong one matches none. The building's own name
    // 래미안 is not one of its synonyms, so searching by it finds nothing.
    EXPECT_EQ(tree.treeFindGRNameBySyn(u16("역삼래미안"), u16("서울특별시"), u"", found), 1);
    EXPECT_EQ(tree.treeFindGRNameBySyn(u16("역삼래미안"), u16("서울특별시"), u16("강남구"), found), 1);
    EXPECT_EQ(tree.treeFindGRNameBySyn(u16("역삼래미안"), u16("서울특별시"), u16("종로구"), found), 0);
    EXPECT_EQ(tree.treeFindGRNameBySyn(u16("래미안"), u16("서울특별시"), u"", found), 0);

    // Both the box range and the node above it take kNodePostOffice, and the range is named by its
    // numFrom alone, 10000.
    __AddressNode *box = tree.treeAddPO({u16("서울특별시"), u16("강남구")}, 0, 6300, 10000, 1000000,
                                        u16("강남우체국사서함"));
    EXPECT_EQ(box->kindFlags(), kNodePostOffice);
    EXPECT_EQ(box->parent()->kindFlags(), kNodePostOffice);
    EXPECT_EQ(u8(box->nameView()), "10000");
}

TEST(TreeSave, ReloadReproducesTheTreeAndTheMiniFileHoldsOnlyNames) {
    testfx::TempDir dir;
    CHaAddrTree built;
    const CStringArrayW place = {u16("서울특별시"), u16("강남구"), u16("역삼동")};
    built.treeAdd(place, 6236, 10000, 990000, 1, 0, 0);
    built.treeAdd(place, 6237, 20000, 0, 3, 1, 0);
    // The 30-unit name and the 50-unit synonym test the length limits. The checks below show the
    // built tree already keeps only 23 and 43 units of them.
    built.treeAddGR(place, 77, 6236, 1230000, 0, 1010115, 3, std::u16string(30, u'가'), 0);
    built.treeAdd({u16("부산광역시"), u16("중구"), u16("중앙동")}, 48900, 10000, 0, 3, 0, 0);
    CHaAddrMapPN map;
    map.add(77, u16("서울특별시 강남구 역삼동").c_str());
    built.treeAddGRSynonym(map, 77, 3, std::u16string(50, u'나'));
    built.treeAddGRSynonym(map, 77, 3, u16("역삼래미안"));
    built.setPaths(dir.file("t.bin"), dir.file("mini.bin"));
    ASSERT_TRUE(built.treeSaveBG());
    built.waitIdle();

    CHaAddrTree reloaded;
    loaded(reloaded, dir.file("t.bin"));
    const std::string expected = dumpTree(built);
    EXPECT_EQ(dumpTree(reloaded), expected);
    // " 0 0" sits right after 23 units only if the name holds exactly 23, since a longer name
    // would put another 가 there.
    EXPECT_NE(expected.find(" " + u8(std::u16string(23, u'가')) + " 0 0"), std::string::npos);  // names: 23
    EXPECT_NE(expected.find(" [" + u8(std::u16string(43, u'나')) + "]"), std::string::npos);  // synonyms: 43

    CHaAddrTree mini;
    loaded(mini, dir.file("mini.bin"));
    EXPECT_EQ(dumpTree(mini), "0 서울특별시 0 0 0 0 0 0 0 0\n1 강남구 0 0 0 0 0 0 0 0\n2 역삼동 0 0 0 0 0 0 0 0\n"
                              "0 부산광역시 0 0 0 0 0 0 0 0\n1 중구 0 0 0 0 0 0 0 0\n2 중앙동 0 0 0 0 0 0 0 0\n");
    // Six records, one per place node: the mini file keeps no entries, groups or synonyms, and
    // every number in it is zero.
    EXPECT_EQ(testfx::readFile(dir.file("mini.bin")).size(), 6 * CHaAddrTree::kRecordSize);
}

namespace {

bool nameIs(const __AddressNode *n, std::u16string_view w) {
    // A word as long as the field or longer never matches. Otherwise the unit after the word must
    // be the name's NUL, so a name that only starts with the word fails.
    return w.size() < kestrion::zipdb_format::kNameUnits && n->name()[w.size()] == u'\0' &&
           std::u16string_view(n->name(), w.size()) == w;
}

// The plain walks along the sibling chain that the child index must reproduce.
ChildCursor walkToNameOrPlaceholder(ChildCursor from, std::u16string_view word) {
    // pos counts steps from the starting cursor. A placeholder stops the walk whatever its kind,
    // while a name must belong to a plain kNodeName node; a miss ends with node null.
    for (; from.node; from.node = from.node->nextSibling(), ++from.pos)
        if (nameIs(from.node, kPlaceholderName) || (from.node->kindFlags() == kNodeName && nameIs(from.node, word)))
            return from;
    return from;
}

const __AddressNode *walkToFirstCalled(const __AddressNode *parent, std::u16string_view word) {
    // Unlike the walk above, a child of any kind matches by name.
    for (const __AddressNode *c = parent->firstChild(); c; c = c->nextSibling())
        if (nameIs(c, word)) return c;
    return nullptr;
}

}  // namespace

TEST(TreeChildIndex, LoadedTreeFindsWhatTheChainWalksReach) {
    const std::string longName = u8(std::u16string(23, u'가'));
    std::string bytes = treeRecord("서울특별시", 0) + treeRecord("종로구", 1);
    // Level 2: names with repeats, an entry and a placeholder of other kinds under a name,
    // an empty name, the longest name; two placeholders, the first with a chain of its own.
    const std::vector<std::pair<std::string, int>> level2 = {
        {"가동", 0}, {"나동", 1},     {"나동", 0},  {"1", 1}, {"미구분", 0}, {"가동", 0},   {"다동", 0},  {"미구분", 1},
        {"라동", 0}, {"마동", 0},     {"", 0},     {longName, 0}, {"나동", 0}, {"바동", 0},  {"1", 1}, {"2", 1}};
    for (const auto &[name, kind] : level2) {
        // Kind 1 records get postCode 3000 and numFrom 10000. The first 미구분, of kind 0, gets nine
        // level-3 children, repeats included, so that placeholder has a chain of its own.
        bytes += treeRecord(name, 2, kind, kind ? 3000 : 0, kind ? 10000 : 0);
        if (name == "미구분" && kind == 0)
            for (const char *inner : {"다동", "사동", "미구분", "아동", "다동", "자동", "차동", "카동", "타동"})
                bytes += treeRecord(inner, 3);
    }
    testfx::TempDir dir;
    testfx::writeFile(dir.file("t.bin"), bytes);
    CHaAddrTree tree;
    loaded(tree, dir.file("t.bin"));
    // A freshly loaded tree has its child index, so the look-ups below go through it.
    ASSERT_TRUE(tree.treeIndexed());
    __AddressNode *jongno = CHaAddrTree::treeFind(tree.treeFind(u16("서울특별시")), u16("종로구"));
    ASSERT_NE(jongno, nullptr);
    __AddressNode *placeholder = CHaAddrTree::treeFind(jongno, kPlaceholderName);
    ASSERT_NE(placeholder, nullptr);

    // The words cover repeats, names found only under the placeholder, a missing name, the empty
    // name, the longest name, one unit past it and a word with an inner NUL.
    const std::vector<std::u16string> words = {u16("가동"), u16("나동"), u16("다동"), u16("바동"), u16("타동"),
                                               u16("미구분"), u16(""), u16("1"), u16("없는동"), u16(longName),
                                               std::u16string(24, u'가'), std::u16string(u"가\0동", 3)};
    int compared = 0;
    for (const __AddressNode *parent : std::vector<const __AddressNode *>{jongno, placeholder}) {
        for (const std::u16string &w : words)
            EXPECT_EQ(tree.treeFindChild(parent, w), walkToFirstCalled(parent, w)) << u8(w);
        uint32_t pos = 0;
        // The loop also runs once with c null, the cursor past the last child, before the break.
        for (__AddressNode *c = parent->firstChild();; c = c->nextSibling(), ++pos) {
            for (const std::u16string &w : words) {
                const ChildCursor got = tree.treeNextNameOrPlaceholder({c, pos}, w);
                const ChildCursor want = walkToNameOrPlaceholder({c, pos}, w);
                EXPECT_EQ(got.node, want.node) << u8(parent->nameView()) << " from " << pos << " for " << u8(w);
                // Positions are compared only when a node is found.
                if (want.node) {
                    EXPECT_EQ(got.pos, want.pos) << u8(parent->nameView()) << " from " << pos;
                }
                ++compared;
            }
            if (!c) break;
        }
    }
    // 종로구 has 16 children and the placeholder has 9. With the end cursor added to each, times 12
    // words, that gives (17 + 10) × 12 = 324 comparisons.
    EXPECT_EQ(compared, (17 + 10) * 12);

    // A building operation leaves chains the index does not know: the walk takes over.
    tree.treeAdd({u16("서울특별시"), u16("종로구"), u16("파동")}, 3100, 10000, 0, 3, 0, 0);
    // Adding after the load clears treeIndexed, and the look-up below must still find the new 파동
    // along the chain.
    EXPECT_FALSE(tree.treeIndexed());
    const ChildCursor added = tree.treeNextNameOrPlaceholder({jongno->firstChild(), 0}, u16("파동"));
    ASSERT_NE(added.node, nullptr);
    EXPECT_EQ(u8(added.node->nameView()), "파동");
}

TEST(TreeNodes, RareFieldsStayWithTheirNodeWhateverTheOrderTheyAreSetIn) {
    CHaAddrTree tree;
    __AddressNode *place = tree.treeAdd({u16("동"), u16("구"), u16("시")});
    ASSERT_NE(place, nullptr);
    std::vector<__AddressNode *> nodes;
    // Six entries under one place, with postCodes 3000 to 3005 and numFrom 10000 to 60000.
    for (int i = 0; i < 6; ++i) nodes.push_back(tree.treeAddChild(place, 3000 + i, 10000 * (i + 1), 0));
    // Later nodes first, then earlier ones: a node's first rare field may come after its successors'.
    for (int i : {4, 5, 1, 0, 3}) {
        nodes[i]->setExtraCode(100 + i);
        nodes[i]->setBuildingKey(static_cast<uint16_t>(i + 1));
    }
    nodes[1]->setDongRange(1010115);
    // Node 5 keeps its buildingKey 6 with extraCode zero, and node 2 stays all zero.
    nodes[5]->setExtraCode(0);    // cleared, not dropped
    nodes[2]->setBuildingKey(0);  // a zero on a node without rare fields adds nothing
    // Each tuple is extraCode, dongRange, buildingKey, postCode; node 1 alone has the dong range.
    const std::vector<std::tuple<int, int, int, int>> expected = {{100, 0, 1, 3000}, {101, 1010115, 2, 3001},
                                                                  {0, 0, 0, 3002},   {103, 0, 4, 3003},
                                                                  {104, 0, 5, 3004}, {0, 0, 6, 3005}};
    for (size_t i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(std::make_tuple(nodes[i]->extraCode(), nodes[i]->dongRange(), int{nodes[i]->buildingKey()},
                                  nodes[i]->postCode()),
                  expected[i])
            << i;
}

TEST(TreeNodes, ManyNodesKeepTheirLinksAndNamesThroughGrowthSaveAndReload) {
    // About 90,000 nodes and as many names: several steps of committed memory for each.
    CHaAddrTree built;
    const __AddressNode *first = nullptr;
    for (int p = 0; p < 300; ++p) {
        const CStringArrayW place = {u16("서울특별시"), u16("구") + u16(std::to_string(p / 30)),
                                     u16("동") + u16(std::to_string(p))};
        for (int e = 0; e < 300; ++e) {
            // numFrom (p * 300 + e) * 10000 differs for every entry, so each add makes a new node;
            // the very first is named "0".
            __AddressNode *entry = built.treeAdd(place, p, (p * 300 + e) * 10000, 0, 3, 0, 0);
            ASSERT_NE(entry, nullptr);
            if (!first) first = entry;
        }
    }
    EXPECT_EQ(u8(first->nameView()), "0");  // the first node did not move
    EXPECT_EQ(u8(first->parent()->nameView()), "동0");
    // 1 metro, 10 districts (p / 30 runs 0 to 9), 300 places and 90,000 entries: 90,311 nodes.
    EXPECT_EQ(built.nodeCount(), 1u + 10 + 300 + 300 * 300);
    testfx::TempDir dir;
    built.setPaths(dir.file("t.bin"));
    ASSERT_TRUE(built.treeSaveBG());
    built.waitIdle();
    const std::string expected = dumpTree(built);

    CHaAddrTree reloaded;
    loaded(reloaded, dir.file("t.bin"));
    EXPECT_EQ(dumpTree(reloaded), expected);
    // nodeCount matching the built tree shows the second load kept none of the first load's nodes.
    loaded(reloaded, dir.file("t.bin"));  // a second load into the same tree starts from empty
    EXPECT_EQ(reloaded.nodeCount(), built.nodeCount());
    EXPECT_EQ(dumpTree(reloaded), expected);
}

TEST(TreeBuild, AddsTheSameWhetherBuiltAtOnceResumedAfterASaveOrAddedToALoadedTree) {
    // Thousands of entries over a few places, re-added numbers (the first wins), names that go
    // before numbered entries, administrative entries, building groups and box ranges; the
    // added nodes' look-up grows several times. A loaded tree walks its chains: the reference.
    std::vector<std::function<void(CHaAddrTree &)>> ops;
    for (int p = 0; p < 6; ++p) {
        const CStringArrayW place = {u16("서울특별시"), u16("구") + u16(std::to_string(p % 2)),
                                     u16("동") + u16(std::to_string(p))};
        // e % 150 gives each number three times per place, at e, e + 150 and e + 300, with
        // postCode 100 * p + e. e % 50 == 0 sets the underground flag, seen in the "0 <지하>" lines.
        for (int e = 0; e < 400; ++e)
            ops.push_back([=](CHaAddrTree &t) { t.treeAdd(place, 100 * p + e, (e % 150) * 10000, 0, 3, 0, e % 50 == 0); });
        ops.push_back([=](CHaAddrTree &t) { t.treeAdd({u16("리"), place[2], place[1], place[0]}); });
        ops.push_back([=](CHaAddrTree &t) {
            t.treeAddAdminDong({place[0], place[1], u16("행정") + place[2]}, 7, 10000 * p, 0, place[2].c_str(), 0);
        });
        for (int g = 0; g < 30; ++g)
            ops.push_back([=](CHaAddrTree &t) {
                t.treeAddGR(place, 1 + g, 6000 + g, (g % 4) * 10000, 0, 0, 1 + g % 3, u16("건물") + u16(std::to_string(g % 5)), 0);
            });
        ops.push_back([=](CHaAddrTree &t) { t.treeAddPO({place[0], place[1]}, 1, 6300, 10000 * p, 0, u16("우체국사서함")); });
    }
    // A name with a NUL is held only up to it.
    const CStringArrayW nul = {u16("서울특별시"), u16("구0"), std::u16string(u"동0\0끝", 4)};
    ops.push_back([=](CHaAddrTree &t) { t.treeAdd(nul, 1, 10000, 0, 3, 0, 0); });
    ops.push_back([=](CHaAddrTree &t) { t.treeAdd({u16("서울특별시"), u16("구0"), u16("동0")}, 2, 20000, 0, 3, 0, 0); });

    // atOnce runs every op. resumed runs the first half, saves, then continues in the same object.
    // reloaded loads that save and runs only the second half.
    const size_t half = ops.size() / 2;
    testfx::TempDir dir;
    CHaAddrTree atOnce, resumed;
    for (auto &op : ops) op(atOnce);
    for (size_t i = 0; i < half; ++i) ops[i](resumed);
    resumed.setPaths(dir.file("half.bin"));
    ASSERT_TRUE(resumed.treeSaveBG());
    resumed.waitIdle();
    CHaAddrTree reloaded;
    loaded(reloaded, dir.file("half.bin"));
    for (size_t i = half; i < ops.size(); ++i) {
        ops[i](resumed);
        ops[i](reloaded);
    }
    const std::string expected = dumpTree(reloaded);
    EXPECT_EQ(dumpTree(atOnce), expected);
    EXPECT_EQ(dumpTree(resumed), expected);
    EXPECT_EQ(atOnce.nodeCount(), reloaded.nodeCount());
    EXPECT_EQ(resumed.nodeCount(), reloaded.nodeCount());
    // The first add of a number wins (동1's 10000 came with 101, again with 251). The NUL name
    // made a second 동0, first in the chain (after the box office); the plain 동0 added next is
    // that one, as a walk along the chain finds it.
    EXPECT_NE(expected.find("2 동1 0 0 0 0 0 0 0 0\n3 리 0 0 0 0 0 0 0 0\n3 0 <지하> 100 0 0 0 0 0 3 257\n"
                            "3 10000 101 0 10000 0 0 0 3 1\n"),
              std::string::npos);
    // Matching at 구0's own line means the level-2 node right under 구0 is a 동0 holding both
    // entries, postCodes 1 and 2, with 행정동4 next.
    EXPECT_EQ(expected.find("1 구0 0 0 0 0 0 0 0 0\n2 동0 0 0 0 0 0 0 0 0\n3 10000 1 0 10000 0 0 0 3 1\n"
                            "3 20000 2 0 20000 0 0 0 3 1\n2 행정동4 "),
              expected.find("1 구0 "));
    size_t dong0 = 0;
    // Counting "\n2 동0 " lines confirms exactly two such places: the one from p = 0 and the one
    // the NUL name made.
    for (size_t at = expected.find("\n2 동0 "); at != std::string::npos; at = expected.find("\n2 동0 ", at + 1)) ++dong0;
    EXPECT_EQ(dong0, 2u);
}

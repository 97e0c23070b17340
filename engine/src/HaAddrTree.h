// CHaAddrTree: one hierarchy of address names (province down to numbered entries, box ranges
// and buildings), loaded from a pre-order file of 76-byte records on a background thread and
// read-only once ready. Also the building operations that write such files.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "GlobalLib.h"
#include "HaNodeArena.h"
#include "HuMemSpool.h"
#include "TextPool.h"
#include "ZipDbFormat.h"

class CHaAddrMapPN;
class CHaChildIndex;
namespace kestrion {
class StoreFileReader;
class StoreFileWriter;
}  // namespace kestrion

enum AddressNodeKind : uint16_t {
    kNodeName = 0x0000,
    kNodeNumbered = 0x0001,
    kNodePostOffice = 0x0002,
    kNodeBuildingGroup = 0x0004,
    kNodeBuildingLevel1 = 0x0008,
    kNodeBuildingLevel2 = 0x0010,
    kNodeBuildingLeaf = 0x0020,
    kNodeMountain = 0x0040,
    kNodeAdminDong = 0x0080,
    kNodeUnderground = 0x0100,
};

// The part of a node that is stored in the file, laid out exactly as the 76-byte record.
struct __AddressNodeRecord {
    char16_t name[kestrion::zipdb_format::kNameUnits];
    int32_t postCode;
    int32_t extraCode;
    int32_t numFrom;
    int32_t numTo;
    int32_t dongRange;
    uint16_t buildingKey;
    uint8_t level;
    uint8_t rangeKind;
    uint16_t synonymCount;
    uint16_t kindFlags;
};
static_assert(sizeof(__AddressNodeRecord) == kestrion::zipdb_format::kTreeRecordSize, "tree record size");

using AddressNodeArray = std::vector<__AddressNode *>;

// The name of the placeholder level that name walks pass through.
inline constexpr std::u16string_view kPlaceholderName = u"미구분";

// A child in its parent's sibling chain and its position there (the first child is 0).
struct ChildCursor {
    __AddressNode *node;
    uint32_t pos;
};

class CHaAddrTree {
public:
    static constexpr size_t kRecordSize = kestrion::zipdb_format::kTreeRecordSize;
    static constexpr size_t kSynonymRecordSize = kestrion::zipdb_format::kSynonymRecordSize;
    static constexpr int kMaxLevels = kestrion::zipdb_format::kMaxTreeLevels;

    CHaAddrTree();
    virtual ~CHaAddrTree();
    CHaAddrTree(const CHaAddrTree &) = delete;
    CHaAddrTree &operator=(const CHaAddrTree &) = delete;

    // Records the paths (an empty second path means none), empties the tree and starts the load.
    void initTree(const std::string &path, const std::string &secondPath = {});
    bool isReady() const { return ready_.load(std::memory_order_acquire); }
    // Waits until the background load, save and clear threads have ended.
    void waitIdle();

    AddressNodeArray *treeNew();
    __AddressNode *treeFind(std::u16string_view name);
    static __AddressNode *treeFind(const __AddressNode *parent, std::u16string_view name);
    static __AddressNode *treeFindSibLast(__AddressNode *node);
    static __AddressNode *treeFindAdminAddrSibLast(__AddressNode *node);
    static int treeGetChildCount(const __AddressNode *node);
    // The first sibling at or after `from` that is a placeholder (any kind) or a name node
    // (kind kNodeName) called `word`; node null when the chain ends first. A loaded tree answers
    // from its child index, otherwise the chain is walked.
    ChildCursor treeNextNameOrPlaceholder(ChildCursor from, std::u16string_view word) const;
    // The first child of `parent` whose name is `word`, of any kind; null when none.
    __AddressNode *treeFindChild(const __AddressNode *parent, std::u16string_view word) const;
    // True from the end of a load until the next building operation or reload.
    bool treeIndexed() const { return indexReady_.load(std::memory_order_acquire); }
    void treeGetMetroName(CStringArrayW &out);
    AddressNodeArray *treeGet() { return top_.get(); }
    void treeLock() { mu_.lock(); }
    void treeUnLock() { mu_.unlock(); }
    int treeFindGRNameBySyn(std::u16string_view word, std::u16string_view province, std::u16string_view district,
                            AddressNodeArray &out);

    // Building operations (used by the data builder and the tests).
    __AddressNode *treeAddChild(std::u16string_view name);
    __AddressNode *treeAddChild(__AddressNode *parent, std::u16string_view name, bool adminOrder, bool unused);
    __AddressNode *treeAddChild(__AddressNode *parent, int postCode, int numFrom, int numTo);
    __AddressNode *treeAddChildWithUG(__AddressNode *parent, int postCode, int numFrom, int numTo, int underground);
    __AddressNode *treeAddChild(__AddressNode *parent, int extraCode, int postCode, int numFrom, int numTo);
    // Names lowest level first: the last element is the province.
    __AddressNode *treeAdd(const CStringArrayW &namesLowestFirst);
    // Names province first.
    __AddressNode *treeAdd(const CStringArrayW &names, int postCode, int numFrom, int numTo, int rangeKind,
                           int mountain, int underground);
    __AddressNode *treeAddAdminDong(const CStringArrayW &names, int postCode, int numFrom, int numTo,
                                    const char16_t *legalDong, int mountain);
    __AddressNode *treeAddPO(const CStringArrayW &names, int extraCode, int postCode, int numFrom, int numTo,
                             std::u16string_view officeName);
    __AddressNode *treeAddGR(const CStringArrayW &names, int extraCode, int postCode, int numFrom, int numTo,
                             int dongRange, int buildingKey, std::u16string_view buildingName, int mountain);
    // Attaches a synonym to the building leaf whose place path the process-wide number map
    // holds under `buildingNumber`; the second form takes the map to use. The first form reads
    // the engine's own map and is defined with it (EngineReformer.cpp), not in the store library.
    bool treeAddGRSynonym(int buildingNumber, int buildingKey, std::u16string_view synonym);
    bool treeAddGRSynonym(CHaAddrMapPN &map, int buildingNumber, int buildingKey, std::u16string_view synonym);
    __AddressNode *treeFindGR(const CStringArrayW &names, int buildingNumber, int buildingKey);
    // Writes the tree (and the Mini file when a second path is set) on a background thread.
    // Drops the building operations' child look-up first: a building operation after the save
    // makes it again.
    bool treeSaveBG();
    // Sets the file paths used by a save without loading anything.
    void setPaths(const std::string &path, const std::string &secondPath = {});

    size_t nodeCount() const { return nodeCount_; }
    // Memory held by the nodes, their names, synonyms and the child index.
    size_t bytesHeld() const;

private:
    static void loadProc(ThreadSlot *slot);
    static void saveProc(ThreadSlot *slot);
    static void clearProc(ThreadSlot *slot);
    bool treeLoad(const ThreadSlot &slot);
    void buildChildIndex();
    size_t readNodes(kestrion::StoreFileReader &file, const ThreadSlot &slot);
    bool readSynonyms(kestrion::StoreFileReader &file, __AddressNode &node);
    bool treeSave();
    void treeClear(std::unique_ptr<AddressNodeArray> list);
    void treeClearBG();
    bool treeSaveNode(kestrion::StoreFileWriter &file, const __AddressNode *node, bool namesOnly);
    static void treeFindGRNameBySynSub(__AddressNode *node, std::u16string_view word, AddressNodeArray &out);
    static __AddressNode *treeFindGRSub(__AddressNode *node, int buildingNumber, int buildingKey);
    __AddressNode *newNode(__AddressNode *parent, std::u16string_view name);
    void setFromRecord(__AddressNode &node, const __AddressNodeRecord &record);
    static void toRecord(const __AddressNode &node, __AddressNodeRecord &record);
    CStringArrayW *synonymsOf(__AddressNode &node);
    __AddressNode *addPath(const CStringArrayW &names);
    // The building operations' look-ups: the child of `parent` called `name` (cut to a node
    // name's length by the caller) and the last child of `parent`.
    __AddressNode *findChildToAdd(const __AddressNode *parent, std::u16string_view name);
    __AddressNode *lastChildOf(const __AddressNode *parent);
    // Links `child` below `parent`: first when `front`, else last.
    void linkChild(__AddressNode *parent, __AddressNode *child, bool front);
    ChildLookup *childLookup();

    ThreadSlot clearSlot_;
    ThreadSlot loadSlot_;
    ThreadSlot saveSlot_;
    NodeArena arena_;
    CHuMemSpool<CStringArrayW> synonymPool_;
    std::unique_ptr<AddressNodeArray> top_;       // guarded by mu_ while loading or adding
    std::unique_ptr<AddressNodeArray> previous_;  // awaiting the background clear
    std::unique_ptr<CHaChildIndex> childIndex_;    // built by a load; read-only while indexReady_
    std::unique_ptr<ChildLookup> childLookup_;     // made by the first building operation
    bool childLookupOff_ = false;                  // a name with a NUL was added: chains are walked
    std::atomic<bool> indexReady_{false};
    std::mutex mu_;
    std::string path_;
    std::string secondPath_;
    std::atomic<bool> ready_{false};
    bool hasSecondPath_ = false;
    size_t nodeCount_ = 0;
};

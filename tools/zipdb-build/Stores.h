// The engine's stores as the builder fills them, with the counts the report needs. The lot,
// road and box lists are not held: they are written to their files from the finished trees.
// The road tree, the building list and the number map are emptied once saved, before the lot
// tree is built.
#pragma once

#include <memory>

#include "HaAddrList.h"
#include "HaAddrMapBCD.h"
#include "HaAddrMapPN.h"
#include "HaAddrTree.h"

namespace zipdb {

// Nodes and synonyms of a tree, as its file must hold them (records of
// kestrion::zipdb_format::kTreeRecordSize and kSynonymRecordSize bytes).
struct TreeSize {
    size_t nodes = 0;
    size_t synonyms = 0;
};

struct Stores {
    CHaAddrTree treeLN, treeRD, treePO;
    CHaAddrList listGR;
    CHaAddrMapPN mapPN;
    CHaAddrMapBCD mapBCD;
    int mapPNNames = 0;
    int mapBCDNames = 0;
    int cutListTexts = 0;  // list texts longer than a record holds
    size_t listLNRecords = 0, listRDRecords = 0, listPORecords = 0, listGRRecords = 0;
    TreeSize sizeLN, sizeRD, sizePO;  // measured when saved

    // The maps carry direct-index tables of a million slots each: keep them off the stack.
    static std::unique_ptr<Stores> create() { return std::make_unique<Stores>(); }
};

}  // namespace zipdb

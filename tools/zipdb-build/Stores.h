// The engine's stores as the builder fills them, with the counts the report needs. The lot,
// road and box lists are not held: they are written to their files from the finished trees.
#pragma once

#include <memory>

#include "HaAddrList.h"
#include "HaAddrMapBCD.h"
#include "HaAddrMapPN.h"
#include "HaAddrTree.h"

namespace zipdb {

struct Stores {
    CHaAddrTree treeLN, treeRD, treePO;
    CHaAddrList listGR;
    CHaAddrMapPN mapPN;
    CHaAddrMapBCD mapBCD;
    int mapPNNames = 0;
    int mapBCDNames = 0;
    int cutListTexts = 0;  // list texts longer than a record holds
    size_t listLNRecords = 0, listRDRecords = 0, listPORecords = 0;

    // The maps carry direct-index tables of a million slots each: keep them off the stack.
    static std::unique_ptr<Stores> create() { return std::make_unique<Stores>(); }
};

}  // namespace zipdb

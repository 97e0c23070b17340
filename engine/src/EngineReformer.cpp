/*
 * Defines the process-wide address stores and loads them. Three trees, four lists and two maps are
 * held as globals, and the parser and the store classes use them directly rather than through an
 * engine instance. init points every store at its file in the data folder. isReady reports whether
 * the trees and lists have finished loading.
 */
#include "EngineReformer.h"

using kestrion::traceException;

// Shared by every parser; building searches go through the road tree, not a tree of their own.
CHaAddrTree m_AddrTreeLN;
CHaAddrTree m_AddrTreeRD;
CHaAddrTree m_AddrTreePO;
CHaAddrTree m_AddrTreeGR;  // constructed and destroyed, never loaded
CHaAddrList m_AddrListLN;
CHaAddrList m_AddrListRD;
CHaAddrList m_AddrListPO;
CHaAddrList m_AddrListGR;
CHaAddrMapPN m_AddrMapPN;
CHaAddrMapBCD m_AddrMapBCD;

// Defined beside the process-wide number map it reads, so that the store classes themselves
// depend on no instance of the engine.
bool CHaAddrTree::treeAddGRSynonym(int buildingNumber, int buildingKey, std::u16string_view synonym) {
    // Supplies the process-wide number map to the overload that takes the map explicitly.
    return treeAddGRSynonym(m_AddrMapPN, buildingNumber, buildingKey, synonym);
}

bool CEngineReformer::init(const std::string &zipDbFolder) {
    // Reports only whether each file was present; every store's init is still called with its
    // path, even when its file is missing.
    bool allExist = true;
    try {
        const CHgUtil &util = globalLib().util();
        auto path = [&](const char *name) {
            std::string p = zipDbFolder + "/" + name;
            if (!util.fileExists(p)) allExist = false;
            return p;
        };
        namespace format = kestrion::zipdb_format;
        std::string ln = path(format::kTreeLN);
        std::string lnMini = path(format::kTreeLNMini);
        m_AddrTreeLN.initTree(ln, lnMini);
        std::string rd = path(format::kTreeRD);
        std::string rdMini = path(format::kTreeRDMini);
        m_AddrTreeRD.initTree(rd, rdMini);
        m_AddrTreePO.initTree(path(format::kTreePO));
        m_AddrListLN.init(path(format::kListLN));
        m_AddrListRD.init(path(format::kListRD));
        m_AddrListPO.init(path(format::kListPO));
        // The separator mode is set before init so that it applies while the building list loads.
        m_AddrListGR.setModeHaveSeperator(true);
        m_AddrListGR.init(path(format::kListGR));
        m_AddrMapPN.init(path(format::kMapPN));
        m_AddrMapBCD.init(path(format::kMapBCD));
    } catch (...) {
        traceException("EngineReformer", __LINE__, "CEngineReformer::init");
    }
    return allExist;
}

bool CEngineReformer::isReady() {
    try {
        // The two maps are not part of this check.
        return m_AddrTreeLN.isReady() && m_AddrTreeRD.isReady() && m_AddrTreePO.isReady() &&
               m_AddrListLN.isReady() && m_AddrListRD.isReady() && m_AddrListPO.isReady() &&
               m_AddrListGR.isReady();
    } catch (...) {
        traceException("EngineReformer", __LINE__, "CEngineReformer::isReady");
        return false;
    }
}

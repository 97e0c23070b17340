#include "EngineReformer.h"

using kestrion::traceException;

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

bool CEngineReformer::init(const std::string &zipDbFolder) {
    bool allExist = true;
    try {
        const CHgUtil &util = globalLib().util();
        auto path = [&](const char *name) {
            std::string p = zipDbFolder + "/" + name;
            if (!util.fileExists(p)) allExist = false;
            return p;
        };
        std::string ln = path("AddressTreeDataLN.bin");
        std::string lnMini = path("AddressTreeDataLNMini.bin");
        m_AddrTreeLN.initTree(ln, lnMini);
        std::string rd = path("AddressTreeDataRD.bin");
        std::string rdMini = path("AddressTreeDataRDMini.bin");
        m_AddrTreeRD.initTree(rd, rdMini);
        m_AddrTreePO.initTree(path("AddressTreeDataPO.bin"));
        m_AddrListLN.init(path("AddressListDataLN.bin"));
        m_AddrListRD.init(path("AddressListDataRD.bin"));
        m_AddrListPO.init(path("AddressListDataPO.bin"));
        m_AddrListGR.setModeHaveSeperator(true);
        m_AddrListGR.init(path("AddressListDataGR.bin"));
        m_AddrMapPN.init(path("AddressMapDataPN.bin"));
        m_AddrMapBCD.init(path("AddressMapDataBCD.bin"));
    } catch (...) {
        traceException("EngineReformer", __LINE__, "CEngineReformer::init");
    }
    return allExist;
}

bool CEngineReformer::isReady() {
    try {
        return m_AddrTreeLN.isReady() && m_AddrTreeRD.isReady() && m_AddrTreePO.isReady() &&
               m_AddrListLN.isReady() && m_AddrListRD.isReady() && m_AddrListPO.isReady() &&
               m_AddrListGR.isReady();
    } catch (...) {
        traceException("EngineReformer", __LINE__, "CEngineReformer::isReady");
        return false;
    }
}

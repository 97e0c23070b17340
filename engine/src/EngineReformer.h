// The engine object and the process-wide stores it loads.
#pragma once

#include <string>

#include "HaAddrList.h"
#include "HaAddrMapBCD.h"
#include "HaAddrMapPN.h"
#include "HaAddrTree.h"

class CEngineReformer {
public:
    virtual ~CEngineReformer() = default;
    // Starts the load of every data file of `zipDbFolder`; true only if every file existed.
    bool init(const std::string &zipDbFolder);
    bool isReady();
};

extern CHaAddrTree m_AddrTreeLN;
extern CHaAddrTree m_AddrTreeRD;
extern CHaAddrTree m_AddrTreePO;
extern CHaAddrTree m_AddrTreeGR;
extern CHaAddrList m_AddrListLN;
extern CHaAddrList m_AddrListRD;
extern CHaAddrList m_AddrListPO;
extern CHaAddrList m_AddrListGR;
extern CHaAddrMapPN m_AddrMapPN;
extern CHaAddrMapBCD m_AddrMapBCD;

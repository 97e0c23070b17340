#include "DataFolder.h"

#include "Terminal.h"
#include "logic/base/DataModule.h"
#include "logic/base/EngineStart.h"
#include "logic/datacheck/DataCheck.h"

namespace cli {

bool reportDataProblem(const DataProblem &problem) {
    if (problem.ok()) return true;
    err(problem.message);
    return false;
}

bool openDatabase(TdmMain &dm) {
    if (dm.databaseSizeOk() && dm.openDatabase()) return true;
    err(TdmMain::kDatabaseSizeMessage + QStringLiteral(" (") + dm.databasePath() + QLatin1Char(')'));
    return false;
}

bool startEngine(const QString &dataDir) {
    if (!StartEngine(dataDir)) {
        err(QStringLiteral("주소 엔진 데이터가 없습니다: ") + dataDir + QStringLiteral("ZipDB/"));
        return false;
    }
    if (!WaitForEngine()) {
        err(QStringLiteral("주소 엔진이 데이터를 읽지 못했습니다."));
        return false;
    }
    return true;
}

}  // namespace cli

// Helpers shared by the engine tests: temporary folders, UTF-8 <-> UTF-16 literals, raw record
// files for the loader tests, and small data sets written with the engine's building operations.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "HaAddrList.h"
#include "HaAddrMapBCD.h"
#include "HaAddrMapPN.h"
#include "HaAddrTree.h"

namespace testfx {

std::u16string u16(const std::string &utf8);
std::string u8(std::u16string_view text);

// A folder under /tmp removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string readFile(const std::string &path);
void writeFile(const std::string &path, const std::string &bytes);

// One tree record as the file holds it.
std::string treeRecord(const std::string &nameUtf8, int level, int kindFlags = 0, int postCode = 0, int numFrom = 0,
                       int numTo = 0, int synonymCount = 0);
std::string synonymRecord(const std::string &nameUtf8);

// The stores a data set is built from; `save` writes all eleven files into `folder`/ZipDB.
struct DataSet {
    CHaAddrTree treeLN, treeRD, treePO;
    CHaAddrList listLN, listRD, listPO, listGR;
    CHaAddrMapPN mapPN;
    CHaAddrMapBCD mapBCD;
    bool save(const std::string &folder);
};

// A small data set with one province, used where only readiness matters.
void buildMinimalData(DataSet &data);
// Builds with `fill` and saves into `folder`/ZipDB; returns the ZipDB folder.
std::string writeDataSet(const std::string &folder, const std::function<void(DataSet &)> &fill);

}  // namespace testfx

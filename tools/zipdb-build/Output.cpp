#include "Output.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "ListBuilder.h"
#include "ZipDbFormat.h"

namespace zipdb {

namespace fs = std::filesystem;
namespace format = kestrion::zipdb_format;

namespace {

struct Expected {
    std::string name;
    uintmax_t size;
    bool exact;  // the Mini files hold only the name nodes: their size is not known here
};

bool checkFiles(const std::string &folder, const std::vector<Expected> &files, std::string &error) {
    for (const Expected &e : files) {
        std::error_code ec;
        uintmax_t size = fs::file_size(folder + "/" + e.name, ec);
        if (ec) {
            error = e.name + " 파일을 쓰지 못했습니다";
            return false;
        }
        if (e.exact && size != e.size) {
            error = e.name + " 파일이 끝까지 쓰이지 않았습니다 (" + std::to_string(size) + " / " +
                    std::to_string(e.size) + " 바이트)";
            return false;
        }
    }
    return true;
}

uintmax_t treeBytes(const TreeSize &s) {
    return s.nodes * format::kTreeRecordSize + s.synonyms * format::kSynonymRecordSize;
}

bool makeFolder(const std::string &folder, std::string &error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) error = folder + " 폴더를 만들 수 없습니다: " + ec.message();
    return !ec;
}

}  // namespace

// The tree, the building list and the number map save themselves on their background threads
// while the road list is written from the tree: all of them only read. Every save is started
// even when one fails to start, so that nothing is pending when the stores are emptied.
bool saveRoadStores(Stores &s, const std::string &folder, std::string &error) {
    if (!makeFolder(folder, error)) return false;
    const std::string z = folder + "/";
    s.treeRD.setPaths(z + format::kTreeRD, z + format::kTreeRDMini);
    s.listGR.setPath(z + format::kListGR);
    s.mapPN.setPath(z + format::kMapPN);
    const bool started = s.treeRD.treeSaveBG() & s.listGR.saveBG() & s.mapPN.saveBG();
    const bool listWritten = writeRoadList(s, folder, error);
    s.treeRD.waitIdle();
    s.listGR.waitIdle();
    s.mapPN.waitIdle();
    s.sizeRD = measureTree(s.treeRD);
    s.listGRRecords = s.listGR.size();
    s.treeRD.treeNew();
    s.treeRD.waitIdle();
    s.listGR.clear();
    s.mapPN.clear();
    if (!listWritten) return false;
    if (!started) error = "저장 작업을 시작하지 못했습니다";
    return started;
}

bool saveLotStores(Stores &s, const std::string &folder, std::string &error) {
    if (!makeFolder(folder, error)) return false;
    const std::string z = folder + "/";
    s.treeLN.setPaths(z + format::kTreeLN, z + format::kTreeLNMini);
    s.treePO.setPaths(z + format::kTreePO);
    s.mapBCD.setPath(z + format::kMapBCD);
    const bool started = s.treeLN.treeSaveBG() & s.treePO.treeSaveBG() & s.mapBCD.saveBG();
    const bool listsWritten = writeLotAndBoxLists(s, folder, error);
    s.treeLN.waitIdle();
    s.treePO.waitIdle();
    s.mapBCD.waitIdle();
    if (!listsWritten) return false;
    if (!started) {
        error = "저장 작업을 시작하지 못했습니다";
        return false;
    }
    s.sizeLN = measureTree(s.treeLN);
    s.sizePO = measureTree(s.treePO);
    const auto list = [](size_t records) { return records * format::kListRecordSize; };
    return checkFiles(folder,
                      {{format::kTreeLN, treeBytes(s.sizeLN), true},
                       {format::kTreeLNMini, 0, false},
                       {format::kTreeRD, treeBytes(s.sizeRD), true},
                       {format::kTreeRDMini, 0, false},
                       {format::kTreePO, treeBytes(s.sizePO), true},
                       {format::kListLN, list(s.listLNRecords), true},
                       {format::kListRD, list(s.listRDRecords), true},
                       {format::kListPO, list(s.listPORecords), true},
                       {format::kListGR, list(s.listGRRecords), true},
                       {format::kMapPN, static_cast<uintmax_t>(s.mapPNNames) * format::kMapPNRecordSize, true},
                       {format::kMapBCD, static_cast<uintmax_t>(s.mapBCDNames) * format::kMapBCDRecordSize,
                        true}},
                      error);
}

std::string makeStagingFolder(const std::string &outDir, std::string &error) {
    fs::path out = fs::absolute(fs::path(outDir)).lexically_normal();
    if (!out.has_filename()) out = out.parent_path();
    std::error_code ec;
    fs::create_directories(out.parent_path(), ec);
    std::string pattern = (out.parent_path() / ("." + out.filename().string() + ".zipdb-build-XXXXXX")).string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        error = out.parent_path().string() + " 에 임시 폴더를 만들 수 없습니다";
        return {};
    }
    return buf.data();
}

namespace {

// Moves staging/<name> to outDir/<name>, keeping what was there as staging/<name>.old.
bool swapIn(const fs::path &staging, const fs::path &outDir, const std::string &name, std::error_code &ec) {
    const fs::path target = outDir / name, old = staging / (name + ".old");
    if (fs::exists(target, ec)) fs::rename(target, old, ec);
    if (!ec) fs::rename(staging / name, target, ec);
    if (ec && fs::exists(old) && !fs::exists(target)) {
        std::error_code ignored;
        fs::rename(old, target, ignored);  // put the old data back
    }
    return !ec;
}

// Undoes a finished swapIn: the new folder goes back to staging, the old one returns.
void swapOut(const fs::path &staging, const fs::path &outDir, const std::string &name) {
    std::error_code ec;
    fs::rename(outDir / name, staging / name, ec);
    if (fs::exists(staging / (name + ".old"))) fs::rename(staging / (name + ".old"), outDir / name, ec);
}

}  // namespace

bool publish(const std::string &staging, const std::string &outDir, std::string &error) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    // Both folders or neither: the engine's files and the database come from the same sources.
    const std::vector<std::string> names = {"ZipDB", "db"};
    for (size_t i = 0; i < names.size(); ++i) {
        if (swapIn(staging, outDir, names[i], ec)) continue;
        error = (fs::path(outDir) / names[i]).string() + " 자리에 결과를 옮기지 못했습니다: " + ec.message();
        while (i-- > 0) swapOut(staging, outDir, names[i]);
        return false;
    }
    removeStaging(staging);
    return true;
}

void removeStaging(const std::string &staging) {
    std::error_code ec;
    fs::remove_all(staging, ec);  // a leftover hidden folder is harmless; nothing to report
}

}  // namespace zipdb

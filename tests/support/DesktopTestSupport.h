// Helpers of the desktop logic tests: data folders built with the real data builder from small
// sources, and UTF-8/QString literals.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "logic/base/DataModule.h"
#include "TestFixtures.h"
#include "ZipdbTestSupport.h"

namespace desktopfx {

inline QString qs(const std::string &utf8) { return QString::fromStdString(utf8); }

// A data folder (ZipDB/ and db/telvora.db) built by zipdb-build from road-name DB rows and
// lot-range lines; removed with the object.
class BuiltData {
public:
    explicit BuiltData(const std::vector<zipfx::DbRow> &rows, const std::vector<std::string> &lotRanges = {});
    QString dir() const { return qs(tmp_.file("out")); }

private:
    testfx::TempDir tmp_;
};

// The rows most analysis tests share: a dong area with two administrative dongs behind one
// legal dong, an eup with villages, a two-word district and 중구 in two provinces.
std::vector<zipfx::DbRow> analysisRows();

}  // namespace desktopfx

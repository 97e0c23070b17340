// The download run shared by both entry points: lists checked, each file fetched safely into
// its folder (made one level deep when missing) with the file line and the progress bar, then,
// for the visible run, the update archive unpacked.
#pragma once

#include <string>
#include <vector>

#include "updatelib/core/HttpDownload.h"
#include "updatelib/core/ProgressSink.h"
#include "updatelib/core/Unpack.h"

namespace telvora {

enum RunResult { kRunOk = 0, kRunFailed = -1, kRunBadLists = -2 };

inline constexpr char kStatusStart[] = "업데이트 파일 다운로드를 시작합니다.";
inline constexpr char kStatusWorking[] = "업데이트 파일 다운로드 작업중입니다.";
inline constexpr char kStatusUnpacking[] = "압축파일을 푸는중입니다.";
inline constexpr char kStatusDone[] = "업데이트 파일 다운로드가 완료되었습니다.";
inline constexpr char kFolderFailedVisible[] =
    "업데이트 실패!!\n\n%s 폴더생성 오류입니다. \n\n프로그램을 다시 시작하세요.";
inline constexpr char kFolderFailedHidden[] = "업데이트 실패!!\n\n%s 폴더생성 오류입니다. \n\n프로그램을 재시작하세요...";

struct DownloadArgs {
    std::string base, files, sizes, folders;
};

struct RunOptions {
    bool unpack = false;       // the visible run unpacks the update archive afterwards
    std::string archivePath;   // the update archive
    std::string extractRoot;   // ends with "/"
    ProgressSink *sink = nullptr;
    FetchOptions fetch;
};

struct RunReport {
    std::string error;      // why the run failed; empty when it did not
    UnpackReport unpacked;  // the visible run's unpacking
};

int runDownload(const DownloadArgs &args, const RunOptions &options, RunReport *report = nullptr);

// The file line: "%s ... %d Kbyte (%d/%d)".
std::string fileLineText(const std::string &name, std::int64_t kb, std::size_t index, std::size_t count);

}  // namespace telvora

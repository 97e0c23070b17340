#include "ZipDbBuild.h"

#include "Database.h"
#include "Output.h"
#include "Report.h"
#include "SourceReader.h"
#include "Stores.h"
#include "TreeBuilder.h"

namespace zipdb {

bool parseArguments(const std::vector<std::string> &args, BuildOptions &options, std::string &error) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out") {
            if (i + 1 >= args.size()) {
                error = "--out 뒤에 출력 폴더를 지정해 주십시오";
                return false;
            }
            options.outDir = args[++i];
        } else if (args[i].starts_with("--")) {
            error = "알 수 없는 옵션입니다: " + args[i];
            return false;
        } else {
            options.sources.push_back(args[i]);
        }
    }
    if (options.outDir.empty()) error = "출력 폴더(--out)를 지정해 주십시오";
    else if (options.sources.empty()) error = "원본 파일이나 폴더를 하나 이상 지정해 주십시오";
    return error.empty();
}

int runBuild(const BuildOptions &options, std::ostream &out, std::ostream &err) {
    SourceSet sources;
    std::string error;
    out << "원본 읽는 중...\n";
    if (!readSources(options.sources, sources, error)) {
        err << "오류: " << error << "\n";
        return 1;
    }
    printFileSummary(out, sources);
    out << "트리와 목록 만드는 중...\n";
    std::unique_ptr<Stores> stores = Stores::create();
    buildStores(sources, *stores, sources.notices);
    std::string staging = makeStagingFolder(options.outDir, error);
    if (staging.empty()) {
        err << "오류: " << error << "\n";
        return 1;
    }
    out << "파일 쓰는 중...\n";
    std::vector<TableCount> tables;
    if (!saveStores(*stores, staging + "/ZipDB", error) ||
        !writeDatabase(sources, staging + "/db/telvora.db", tables, error) ||
        !publish(staging, options.outDir, error)) {
        removeStaging(staging);
        err << "오류: " << error << "\n";
        return 1;
    }
    printStoreSummary(out, *stores);
    printDatabaseSummary(out, tables);
    printNotices(out, sources.notices);
    out << "완료: " << options.outDir << "/ZipDB, " << options.outDir << "/db/telvora.db\n";
    return 0;
}

}  // namespace zipdb

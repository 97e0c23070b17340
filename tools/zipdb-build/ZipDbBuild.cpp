#include "ZipDbBuild.h"

#include <malloc.h>

#include <future>
#include <memory>
#include <sstream>

#include "Database.h"
#include "EnglishCheck.h"
#include "Manifest.h"
#include "Output.h"
#include "Report.h"
#include "SourceDate.h"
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
        } else if (args[i] == "--date") {
            if (i + 1 >= args.size() || !isDataDate(args[i + 1])) {
                error = "--date 뒤에 자료 기준일을 YYYY-MM-DD 형식으로 지정해 주십시오";
                return false;
            }
            options.date = args[++i];
        } else if (args[i] == "--strict") {
            options.strict = true;
        } else if (args[i] == "--sample") {
            options.sample = true;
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

namespace {

size_t rejectedRows(const SourceSet &sources) {
    size_t n = 0;
    for (const Notice &notice : sources.notices) n += notice.rejected ? 1 : 0;
    return n;
}

// Each skipped file goes to `err` at once, with the formats that are recognised.
void warnSkippedFiles(const SourceSet &sources, std::ostream &err) {
    for (const Notice &n : sources.skippedFiles)
        err << "경고: " << n.ref.file << ": 형식을 알 수 없어 건너뜁니다 (" << n.reason << "). 읽을 수 있는 형식: "
            << kRecognisedFormats << "\n";
}

// Builds the stores, saves them into `zipDbFolder` and frees them; their summary goes to `summary`.
// The road tree is saved and emptied before the lot tree is built: the two are never held at once.
bool buildAndSaveStores(SourceSet &sources, const std::string &zipDbFolder, std::ostream &out, std::ostream &summary,
                        std::vector<Notice> &notices, std::string &error) {
    std::unique_ptr<Stores> stores = Stores::create();
    StoreBuilder builder(sources, *stores);
    builder.buildRoads();
    out << "파일 쓰는 중...\n";
    if (!saveRoadStores(*stores, zipDbFolder, error)) return false;
    // The road pass's look-ups are freed in the middle of the heap: give their pages back
    // before the lot tree takes memory of its own.
    malloc_trim(0);
    builder.buildLots();
    if (!saveLotStores(*stores, zipDbFolder, error)) return false;
    builder.takeNotices(notices);
    printStoreSummary(summary, *stores);
    return true;
}

}  // namespace

int runBuild(const BuildOptions &options, std::ostream &out, std::ostream &err) {
    SourceSet sources;
    std::string error;
    out << "원본 읽는 중...\n";
    if (!readSources(options.sources, sources, error)) {
        err << "오류: " << error << "\n";
        return 1;
    }
    malloc_trim(0);  // the readers' lines and fields, freed between the rows they kept
    warnSkippedFiles(sources, err);
    warnMissingEnglish(sources, err);
    printFileSummary(out, sources);
    const size_t rejected = rejectedRows(sources);
    if (options.strict && rejected > 0) {
        printNotices(out, sources.notices);
        err << "오류: 원본에서 " << rejected << "개 행을 제외해야 해서 빌드를 멈췄습니다(--strict). "
            << options.outDir << " 의 이전 결과는 그대로입니다.\n";
        return 1;
    }
    const DataDate dataDate =
        options.date.empty() ? sourcesDataDate(sources, todayUtc()) : DataDate{options.date, DateOrigin::Option};
    const std::string &date = dataDate.date;
    std::string staging = makeStagingFolder(options.outDir, error);
    if (staging.empty()) {
        err << "오류: " << error << "\n";
        return 1;
    }
    out << "트리와 목록 만드는 중...\n";
    // The database is written on a second thread while the stores are built and saved: both only
    // read the rows; the stores' notices join the rows' once both are done.
    std::vector<TableCount> tables;
    std::string databaseError;
    std::future<bool> database = std::async(std::launch::async, [&] {
        return writeDatabase(sources, date, staging + "/db/telvora.db", tables, databaseError);
    });
    std::ostringstream storeSummary;
    std::vector<Notice> storeNotices;
    const bool storesSaved = buildAndSaveStores(sources, staging + "/ZipDB", out, storeSummary, storeNotices, error);
    const bool databaseWritten = database.get();
    sources.notices.insert(sources.notices.end(), storeNotices.begin(), storeNotices.end());
    if (storesSaved && !databaseWritten) error = databaseError;
    if (!storesSaved || !databaseWritten || !writeManifest(staging, date, options.sample, sources, error) ||
        !publish(staging, options.outDir, error)) {
        removeStaging(staging);
        err << "오류: " << error << "\n";
        return 1;
    }
    out << storeSummary.str();
    printDatabaseSummary(out, tables);
    printNotices(out, sources.notices);
    out << "완료: " << options.outDir << "/ZipDB, " << options.outDir << "/db/telvora.db (자료 기준일 " << date
        << ", " << dateOriginText(dataDate.origin) << ")\n";
    out << (rejected == 0 ? std::string("제외한 행 없음: 원본의 모든 행을 반영했습니다.")
                          : "제외한 행 " + std::to_string(rejected) + "개: 위 \"제외한 행\" 목록에 파일과 줄, 이유가 있습니다.")
        << "\n";
    return 0;
}

}  // namespace zipdb

/*
 * Turns the set-up window's state into a bulk job after checks run in a fixed order, where the
 * first failing check gives the only message. It also builds the texts shown after a run:
 * failure-type reasons, count lines, notes on records written with "&#N;" and the note on input
 * that ended early.
 */
#include "logic/bulk/BulkStartCheck.h"

#include "logic/bulk/BulkRun.h"
#include "logic/fileio/Import.h"

namespace bulk {
namespace {

bool blank(const QString &text) { return text.trimmed().isEmpty(); }

BulkJob jobOf(const StartState &state) {
    BulkJob job;
    job.sourcePath = state.fileName;
    job.kind = sourceKindOf(state.fileName);
    job.saveFolder = state.saveFolder;
    // An index outside kDelimiters leaves the delimiter as BulkJob sets it; checkStart refuses -1
    // while the delimiter choice is enabled.
    if (state.delimiterIndex >= 0 && state.delimiterIndex < int(fileio::kDelimiters.size()))
        job.delimiter = QLatin1Char(fileio::kDelimiters[size_t(state.delimiterIndex)]);
    job.columns = state.columns;
    job.skipFirstLine = state.skipFirstLine;
    job.skipBlankLines = state.skipBlankLines;
    job.totalCount = state.totalCount;
    return job;
}

}  // namespace

StartCheck checkStart(const StartState &state) {
    StartCheck check;
    const auto &c = state.columns;
    // Each check runs only when every earlier one passed, so a missing file is reported before
    // missing data. The column check refuses only when the zip, address 1 and address 2 columns
    // are all 0.
    if (blank(state.fileName)) check.message = QStringLiteral("입력할 파일을 선택하십시요");
    else if (blank(state.firstPreviewCell)) check.message = QStringLiteral("입력할 자료가 없습니다.");
    else if (state.delimiterEnabled && state.delimiterIndex < 0) check.message = QStringLiteral("구분자를 선택하십시요.");
    else if (c[OrigZip] == 0 && c[Addr1] == 0 && c[Addr2] == 0) check.message = QStringLiteral("열의 항목을 선택하십시요.");
    else if (blank(state.saveFolder)) check.message = QStringLiteral("저장위치를 선택해 주세요.");
    else check.job = jobOf(state);
    return check;
}

QString failureReasonText(int type) {
    static const char *const kReasons[] = {
        "[특별시/광역시/도가 없거나 유효하지 않음]",
        "[유효한 행정주소가 아님]",
        "[지번범위나 건물번호에서 찾을 수 없음]",
        "[행정구역을 제외한 상세 주소정보가 없음]",
        "[지번 정보검출에서 실패하거나 건물명이 아닌 경우]",
        "[건물명은 맞지만 동 범위가 틀린 경우]",
        "[사서함 없음]",
        "[알 수 없음]",
    };
    // Type 1 maps to kReasons[0] and type 8 to kReasons[7]; 0 and anything outside 1..8 give an
    // empty text.
    return type >= 1 && type <= 8 ? QString::fromUtf8(kReasons[type - 1]) : QString();
}

ResultTexts resultTexts(const BulkCounters &counters, const QString &elapsed) {
    const auto count = [](qint64 n) { return QString::number(n) + QStringLiteral(" 건"); };
    ResultTexts texts;
    texts.total = QStringLiteral("전체: ") + count(counters.processed);
    texts.succeeded = QStringLiteral("변환: ") + count(counters.succeeded);
    texts.failed = QStringLiteral("실패: ") + count(counters.failed);
    texts.processTime = QStringLiteral("처리시간 : ") + elapsed;
    // typeCount is indexed by the type itself and index 0 is skipped: types[0] shows typeCount[1],
    // e.g. "유형1: 3 건" for 3 records of type 1.
    for (int k = 1; k <= 8; ++k)
        texts.types[size_t(k - 1)] = QStringLiteral("유형%1: ").arg(k) + count(counters.typeCount[size_t(k)]);
    return texts;
}

QStringList keptBytesTexts(const BulkEnd &end, RunInput input) {
    QStringList lines;
    if (end.unencodable > 0)
        lines << QStringLiteral("CP949 로 쓸 수 없는 글자가 있는 %1건은 그 글자를 &#번호; 로 썼습니다.").arg(end.unencodable);
    if (end.invalidBytes > 0)
        lines << QStringLiteral("입력의 잘못된 %1 바이트가 있는 %2건은 그 바이트를 &#번호; 로 썼습니다.")
                     .arg(input == RunInput::File ? QStringLiteral("UTF-8") : QStringLiteral("CP949"))
                     .arg(end.invalidBytes);
    return lines;
}

QString inputDamageText(const BulkEnd &end, const QString &path) {
    if (end.inputDamage.isEmpty()) return {};
    return QStringLiteral("%1: %2 앞의 %3건만 처리했고 그 뒤의 행은 읽지 못했습니다.")
        .arg(path, end.inputDamage)
        .arg(end.counters.processed);
}

}  // namespace bulk

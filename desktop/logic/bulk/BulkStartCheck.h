// The checks of "우편번호부여" in order and the job they build; the result panel's texts.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

#include "logic/bulk/BulkJob.h"

namespace bulk {

struct BulkEnd;

// What the set-up window holds when "우편번호부여" is pressed.
struct StartState {
    QString fileName;           // EditFileName
    QString firstPreviewCell;   // preview row 1, column 0 (the raw record)
    bool delimiterEnabled = true;
    int delimiterIndex = -1;    // item of rgDelimiter, -1 when none is chosen
    std::array<int, ItemCount> columns{};  // ComboBox1..6
    bool skipFirstLine = false;
    bool skipBlankLines = false;  // the answer to the blank-line question of the last load
    QString saveFolder;         // EditSaveFileName
    qint64 totalCount = 0;      // the count of the last load
};

struct StartCheck {
    QString message;  // the first failing check's text; empty when the run may start
    BulkJob job;      // valid when `message` is empty
};

// "입력할 파일을 선택하십시요", "입력할 자료가 없습니다.", "구분자를 선택하십시요.",
// "열의 항목을 선택하십시요." (none of 우편번호, 주소1, 주소2 chosen), "저장위치를 선택해 주세요.".
StartCheck checkStart(const StartState &state);

// The reason text of failure type 1..8 ("[사서함 없음]"…).
QString failureReasonText(int type);

struct ResultTexts {
    QString total, succeeded, failed, processTime;
    std::array<QString, 8> types;  // "유형1: N 건" … "유형8: N 건"
};
// The panel after a run: counts as plain decimals, `elapsed` as "hh:mm:ss".
ResultTexts resultTexts(const BulkCounters &counters, const QString &elapsed);

// What a run read: a file (the window, dorvanta-cli bulk FILE; UTF-8 results come from a UTF-8
// file) or standard input (dorvanta-cli bulk -, whose lines that are not UTF-8 are read as CP949).
enum class RunInput { File, StandardInput };
// The lines after the counts for records not written exactly as read, each written as "&#N;":
// characters CP949 lacks in CP949 results, input bytes that are no character (in the encoding
// they were read in) in UTF-8 results. None when both counts are 0.
QStringList keptBytesTexts(const BulkEnd &end, RunInput input);

// "<path>: 손상된 시트입니다. 앞의 N건만 처리했고 그 뒤의 행은 읽지 못했습니다." when the input's
// records ended early; empty otherwise.
QString inputDamageText(const BulkEnd &end, const QString &path);

}  // namespace bulk

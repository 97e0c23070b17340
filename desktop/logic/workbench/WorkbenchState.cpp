#include "logic/workbench/WorkbenchState.h"

namespace workbench {

QString gridModeText(WorkMode mode) {
    switch (mode) {
    case WorkMode::Address: return QStringLiteral("주소");
    case WorkMode::Failure: return QStringLiteral("오류");
    case WorkMode::Cleanup: break;
    }
    return {};
}

const std::array<int, 9> &addrColumnWidths(View view) {
    static const std::array<int, 9> compact{40, 65, 75, 172, 90, 60, 50, 50, 85};
    static const std::array<int, 9> large{40, 80, 80, 392, 200, 130, 100, 100, 110};
    return view == View::Compact ? compact : large;
}

const std::array<int, 7> &errColumnWidths(View view) {
    static const std::array<int, 7> compact{40, 70, 80, 200, 100, 198, 0};
    static const std::array<int, 7> large{40, 80, 80, 450, 200, 385, 0};
    return view == View::Compact ? compact : large;
}

int workbenchWidth(View view) { return view == View::Compact ? 720 : 1265; }

QString viewButtonCaption(View view) {
    return view == View::Compact ? QStringLiteral("크게보기") : QStringLiteral("작게보기");
}

const QStringList &failureTypeCaptions() {
    static const QStringList captions{
        QStringLiteral("(특별시/광역시/도가 없거나 유효하지 않음)"),
        QStringLiteral("(유효한 행정주소가 아님)"),
        QStringLiteral("(지번범위나 건물번호 범위에서 찾을 수 없음)"),
        QStringLiteral("(행정구역을 제외한 상세 주소정보가 없음)"),
        QStringLiteral("(지번 정보 검출에 실패하거나 건물명이 아닌 경우)"),
        QStringLiteral("(건물명은 맞지만 동 범위가 틀린 경우)"),
        QStringLiteral("(사서함 없음)"),
        QStringLiteral("(알 수 없음)")};
    return captions;
}

QString editorPasteText(const QString &clipboard) {
    QString text = clipboard;
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

}  // namespace workbench

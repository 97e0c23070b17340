// What the workbench window shows besides the grids: column widths of the two views, the
// counters' texts and the workbench's own messages. The work mode and its text are
// assign::WorkMode and assign::gridModeText (logic/assign/RunTypes.h), shared with the runs.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace workbench {

enum class View { Compact, Large };

// Column widths of gridAddr (9) and gridError (7; the hidden column has width 0).
const std::array<int, 9> &addrColumnWidths(View view);
const std::array<int, 7> &errColumnWidths(View view);
// Workbench width in each view and the view button's caption (the view it switches to).
int workbenchWidth(View view);
QString viewButtonCaption(View view);

inline const QString kAlertCaption = QStringLiteral("알림");
inline const QString kWorkbenchCaption = QStringLiteral("우편번호(주소) 찾기");
inline const QString kRowLimitText = QStringLiteral("한번에 십오만건을 초과하여 사용하실 수 없습니다.");
inline const QString kCloseQuestion = QStringLiteral("주소록 화면의 정보가 삭제됩니다.\r\r저장하시겠습니까?");
inline const QString kNothingToPrint = QStringLiteral("인쇄할 자료가 없습니다.");
inline const QString kNotReadyText = QStringLiteral("준비 중입니다");
// sbGubun's hint.
inline const QString kDeliveryHint = QStringLiteral(
    "부여된 우편번호를 이용하여 집배코드도 함께 확인할 수 있으나,\r\n"
    "일반통상 감액을 위한 인증서용으로 사용하기에는 집배구별 부여율이 다소 부적합하니 이점 양지 바랍니다.");
inline const QString kJusoPrintQuestion = QStringLiteral("주소구성요소를 인쇄하시겠습니까?");

// Clipboard text for a cell editor: CR and LF dropped, TAB becomes a blank.
QString editorPasteText(const QString &clipboard);

}  // namespace workbench

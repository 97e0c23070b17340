// The workbench buttons whose work lives in other parts of the program. Each hook that is not
// set shows "준비 중입니다" (the one place that does, TfrmAddr::runHook); wiring a feature means
// assigning its hook before the main window opens a workbench (TfrmMain::setWorkbenchActions).
#pragma once

#include <functional>

class TfrmAddr;

struct WorkbenchActions {
    // 불러오기 (sbOpen): file import into addressTable().
    std::function<void(TfrmAddr &)> openFile;
    // 파일저장 (sbSaveFile): export of the grid of the current mode.
    std::function<void(TfrmAddr &)> saveFile;
    // Yes to the close question: export of addressTable(), true when saved; saveFile (taken as
    // saved) when not set.
    std::function<bool(TfrmAddr &)> saveOnClose;
    // 우편번호 부여 (sbZipcode): the assignment run in the form's workMode().
    std::function<void(TfrmAddr &)> assignPostcodes;
    // 집배코드 생성 (sbGubun): delivery codes into column 8.
    std::function<void(TfrmAddr &)> makeDeliveryCodes;
    // 라벨인쇄 (sbPrint), after the empty-list check, with LastDataRow.
    std::function<void(TfrmAddr &, int lastDataRow)> printLabels;
    // 주소정제 (sbModify): the clean-up run over failureTable().
    std::function<void(TfrmAddr &)> cleanUp;
    // btnPasteModifyJuso: applies every suggested address of the failure list.
    std::function<void(TfrmAddr &)> applyProposals;
    // Enter in an open 주소1 editor of either grid: the in-grid address search of that row.
    std::function<void(TfrmAddr &, int row)> searchAddressInGrid;
    // Double-click on a failure-grid cell (candidate list, jump to the address row).
    std::function<void(TfrmAddr &, int row, int column)> failureCellDoubleClicked;
    // Click on the list mark of a failure row's 수정주소 (its 수정리스트 is set): the proposal list
    // of that row (openProposalList in gui/workbench/GridAddressSearch.h shows it).
    std::function<void(TfrmAddr &, int row)> proposalListRequested;
};

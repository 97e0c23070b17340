// The workbench window TfrmAddr ("우편번호(주소) 찾기"): the address list and the failure list
// on two tabs, the toolbar, the result counters, the view toggle and the close question. The
// lists live in AddressTable and FailureTable; this window only shows and edits them.
#pragma once

#include <QKeySequence>
#include <QPointer>
#include <QWidget>

#include <array>

#include "gui/workbench/WorkbenchActions.h"
#include "logic/assign/RunTypes.h"
#include "logic/workbench/AddressTable.h"
#include "logic/workbench/FailureTable.h"
#include "logic/workbench/WorkbenchModel.h"
#include "logic/workbench/WorkbenchState.h"

class CandidatePopup;
class GridView;
class StatusLine;
class Notifier;
class QLabel;
class QPushButton;
class QTabWidget;
class TfrmFind;
class TfrmJuso;
class TfrmReplace;

class TfrmAddr : public QWidget {
    Q_OBJECT
public:
    TfrmAddr(Notifier &notifier, WorkbenchActions actions, QWidget *parent = nullptr);
    ~TfrmAddr() override;

    workbench::AddressTable &addressTable() { return addresses_; }
    workbench::FailureTable &failureTable() { return failures_; }
    GridView *gridAddr() const { return gridAddr_; }
    GridView *gridError() const { return gridError_; }
    // The grid of the current work mode (the failure grid in failure mode).
    GridView *currentGrid() const;
    Notifier &notifier() const { return notifier_; }

    assign::WorkMode workMode() const { return mode_; }
    void setWorkMode(assign::WorkMode mode);
    // lbGridMode's text: "주소" or "오류" (the clean-up run keeps "오류").
    QString gridModeText() const;
    void showAddressTab();
    void showFailureTab();
    // The address tab with address-list row `row` current (a failure row's 순번).
    void showAddressRow(int row);

    // The candidate popup (created on first use) and its closing: a click in either grid, a tab
    // switch and the view toggle close it too.
    CandidatePopup *candidatePopup();
    void closeCandidatePopup();
    bool isCandidatePopupOpen() const;
    // A cell's rectangle in this window's coordinates.
    QRect cellRect(GridView *grid, workbench::CellPos cell) const;

    workbench::View view() const { return view_; }
    void setView(workbench::View view);
    // Places sbClose, sbAdjustAddr, btnJusoAttention and btnPasteModifyJuso against `width`.
    void placeRightButtons(int width);

    // Result counters: address-list counts and the count of each failure type 1..8.
    void showCounts(const assign::ResultCounts &counts);
    void blankCounters();

    // Copies (postcode, address) pairs into 우편번호 and 주소1 from row 1 on.
    void pasteLookupRows(const QList<std::pair<QString, QString>> &rows);

    // The line under the tabs: how to work the current tab, and short notes ("복사했습니다").
    StatusLine *statusLine() const { return status_; }

    // Asks the close question when the list holds data: true when the lists may be emptied
    // (no data, "아니요", or "예" and the list was saved); false on "취소" or a save not done.
    bool mayEmptyLists();

    void openFind();
    void openReplace();
    void openJuso();
    TfrmFind *findWindow() const { return find_; }
    TfrmReplace *replaceWindow() const { return replace_; }
    TfrmJuso *jusoWindow() const { return juso_; }

public slots:
    void closeWorkbench();  // 닫기: the close question at once; the lists are emptied
    void toggleView();      // 크게보기 / 작게보기
    void printLabels();     // 라벨인쇄

signals:
    void closeRequested();
    void viewChanged(bool large);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildToolbar();
    QWidget *buildAddressPage();
    QWidget *buildFailurePage();
    void connectGrid(GridView *grid);
    void onTabChanged(int index);
    void runHook(const std::function<void(TfrmAddr &)> &hook);
    QPushButton *button(const QString &name, const QString &caption, int x, int width);
    QPoint dialogPlace() const;
    void emptyLists();

    Notifier &notifier_;
    WorkbenchActions actions_;
    workbench::AddressTable addresses_;
    workbench::FailureTable failures_;
    workbench::WorkbenchModel addrModel_, errorModel_;
    assign::WorkMode mode_ = assign::WorkMode::Address;
    workbench::View view_ = workbench::View::Compact;

    QTabWidget *tabs_ = nullptr;
    GridView *gridAddr_ = nullptr;
    GridView *gridError_ = nullptr;
    QLabel *lbGridMode_ = nullptr;
    QPushButton *sbModify_ = nullptr, *sbAdjustAddr_ = nullptr, *sbClose_ = nullptr;
    QPushButton *btnJusoAttention_ = nullptr, *btnPasteModifyJuso_ = nullptr;
    QLabel *stTotalCnt_ = nullptr, *stSuccCnt_ = nullptr, *stFailCnt_ = nullptr;
    std::array<QLabel *, 8> stTypeCnt_{};
    TfrmFind *find_ = nullptr;
    TfrmReplace *replace_ = nullptr;
    TfrmJuso *juso_ = nullptr;  // the three are children of this window
    CandidatePopup *popup_ = nullptr;
    StatusLine *status_ = nullptr;
};

// The toolbar's keys, shown in the buttons' tool tips.
inline const QKeySequence kOpenKey{Qt::CTRL | Qt::Key_O};
inline const QKeySequence kSaveKey{Qt::CTRL | Qt::Key_S};
inline const QKeySequence kPrintKey{Qt::CTRL | Qt::Key_P};
inline const QKeySequence kAssignKey{Qt::Key_F9};
// The resting texts of the status line on the two tabs.
inline const QString kAddressTabHint =
    QStringLiteral("주소1에서 Enter를 누르면 주소를 찾아 우편번호와 함께 넣습니다.");

// The main window: the lookup (search box, menu pictures, result grid) on the left half.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QWidget>

#include "gui/common/DocumentOpener.h"  // kDocumentOpenFailed
#include "logic/lookup/ResultRow.h"
#include "gui/workbench/WorkbenchActions.h"

class AreaNameTable;
class Notifier;
class PictureLabel;
class QUrl;
class QLabel;
class ResultGrid;
class ProposalList;
class SearchBox;
class StatusLine;
class TdmMain;
class TfrmAddr;
class TfrmBulkOpen;

inline const QString kEmptyQueryCaption = QStringLiteral("알림");
inline const QString kEmptyQueryText = QStringLiteral("검색어를 입력해 주세요.");
inline const QString kOpenFileFailed = kDocumentOpenFailed;
inline const QString kComingLater = QStringLiteral("준비 중입니다. 다음 버전에서 제공됩니다.");
inline const QString kDataUnavailable = QStringLiteral("주소 데이터를 쓸 수 없어 검색할 수 없습니다.");
inline const QKeySequence kWorkbenchKey{Qt::CTRL | Qt::Key_1};  // 주소록 작업
inline const QKeySequence kBulkKey{Qt::CTRL | Qt::Key_2};       // 대량 주소 작업
inline const char kMakerSite[] = "https://www.quibrant.co.kr";
inline const char kRoadAddressSite[] = "https://www.juso.go.kr";

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // `areas` is the area-name table of the query analysis; every message goes to `notifier`.
    TfrmMain(TdmMain &dm, const AreaNameTable &areas, Notifier &notifier, QWidget *parent = nullptr);

    bool searchDone() const { return searchDone_; }
    ResultGrid *grid() const { return grid_; }
    ProposalList *proposals() const { return proposals_; }
    // The note line beside "처음 메뉴로" ("복사했습니다").
    StatusLine *statusLine() const { return status_; }

    // Fills the grid and the count from `rows` and shows the result panel.
    void showRows(const QList<ResultRow> &rows);
    // The data cannot serve: the search box and button are disabled and the menu area says why.
    void showDataUnavailable(const QString &reason);
    bool dataAvailable() const { return dataAvailable_; }
    // The bundled sample is in use: a thin notice above the search box links to the help
    // section on real data.
    void showSampleNotice();
    // Keeps 546x825 where a screen of `available` size holds it; otherwise the window gets
    // shorter (the result grid scrolls, the lowest menu picture moves up, the footer goes when
    // there is no room left for it). With a settings file (logic/base/Remembered.h) the height
    // of the last run comes back, within the screen.
    void fitToScreen(const QSize &available);

    // The hooks every workbench opened from now on gets (the features of later parts).
    void setWorkbenchActions(WorkbenchActions actions) { workbenchActions_ = std::move(actions); }
    // The workbench window, once opened (hidden after 닫기).
    TfrmAddr *workbench() const { return workbench_; }
    bool workbenchLarge() const { return workbenchLarge_; }
    // The bulk set-up window, once opened.
    TfrmBulkOpen *bulkWindow() const { return bulk_; }

public slots:
    void search();
    void showMenu();
    void toggleRoadGuide();
    void openHelp();
    // The help document at the section `anchor` (the whole document when empty).
    void openHelpAt(const QString &anchor);
    // "데이터 폴더…": a chosen folder is checked and stored for the next start, or refused with
    // the reason.
    void chooseDataFolder();
    void openMakerSite();
    void openRoadAddressSite();
    // A fresh workbench in the address panel, unless one is showing.
    void openWorkbench();
    // Opens the workbench and copies every result row with a postcode into it from row 1.
    void pasteResultsToWorkbench();
    // The workbench's 닫기: the lookup gets its space back.
    void giveSpaceBack();
    // The workbench's view toggle.
    void setWorkbenchLarge(bool large);
    // The bulk set-up window, modal; created once and kept for the program's life.
    void openBulk();

protected:
    void closeEvent(QCloseEvent *event) override;
    // The window is resizable: the lookup's grid and the workbench take the room it gets.
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildBands();
    void buildSearchPanel(QWidget *lookup);
    void buildMenuPanel(QWidget *lookup);
    void buildResultPanel();
    void buildRoadGuide();
    void showResultPanel();
    void showNoResult();
    void openWorkbenchWidening(int extra);
    // Places the bands, the lookup and the workbench panel for the window's size.
    void placeForSize();
    bool workbenchOpen() const;
    void setLookupOnlyWidth();
    // Keeps the height, and the width with the workbench, when a settings file is named.
    void rememberSize();
    void setBands(int width, bool wide);
    void openUrl(const QUrl &url);
    PictureLabel *picture(const QString &name, const QString &file, const QString &fallback, QWidget *parent,
                          const QRect &place);

    TdmMain &dm_;
    const AreaNameTable &areas_;
    Notifier &notifier_;
    bool searchDone_ = false;
    bool dataAvailable_ = true;

    SearchBox *editSearch_ = nullptr;
    QWidget *menuPanel_ = nullptr;
    QWidget *resultPanel_ = nullptr;
    QWidget *lookupPanel_ = nullptr;
    QWidget *topBand_ = nullptr, *bottomBand_ = nullptr;
    PictureLabel *imgTop_ = nullptr, *imgBottom_ = nullptr;
    QWidget *pnlAddr_ = nullptr;
    TfrmAddr *workbench_ = nullptr;
    WorkbenchActions workbenchActions_;
    bool workbenchLarge_ = false;
    TfrmBulkOpen *bulk_ = nullptr;
    QWidget *roadGuide_ = nullptr;
    QLabel *count_ = nullptr;
    PictureLabel *road_ = nullptr, *openMenu_ = nullptr;
    StatusLine *status_ = nullptr;
    int openedWidth_ = 0;  // the window's width as the workbench opened (before any resizing)
    QSize available_;      // the screen's room, once fitted
    ResultGrid *grid_ = nullptr;
    ProposalList *proposals_ = nullptr;
};

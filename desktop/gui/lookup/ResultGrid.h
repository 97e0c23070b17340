// The lookup's result grid: postcode and address shown, the English address and the English-line
// mark held in two hidden columns. Even rows are shaded, the selected cell is drawn bold, the
// address column shows its full text as a tool tip, Ctrl+C copies the selected address rows.
// Rows are selected whole; a double click or Enter on a row copies "postcode TAB address", and
// the right-click menu copies the postcode, the address, the English address or all three, and
// after a lot search the lot address. Every copy is announced (copied()).
#pragma once

#include <QColor>
#include <QList>
#include <QTableWidget>

#include "logic/lookup/ResultRow.h"

// Dark blue on white and on the shaded rows: readable, and told apart from the Korean rows.
inline const QColor kEnglishLineColour{0x1a, 0x3f, 0x8f};
inline const QString kNoResultText = QStringLiteral("- 검색 결과가 없습니다 -");
inline const QString kCopyPostcode = QStringLiteral("우편번호 복사");
inline const QString kCopyAddress = QStringLiteral("주소 복사");
inline const QString kCopyEnglish = QStringLiteral("영문 주소 복사");
inline const QString kCopyAll = QStringLiteral("모두 복사");
inline const QString kCopyLot = QStringLiteral("지번 주소 복사");

class ResultGrid : public QTableWidget {
    Q_OBJECT
public:
    enum Column { Postcode = 0, Address = 1, English = 2, EnglishMark = 3 };

    explicit ResultGrid(QWidget *parent);

    void clearRows();
    void showNoResult();  // one merged row holding kNoResultText
    void fill(const QList<ResultRow> &rows);
    // The lot address of each row of the last fill (logic/lookup/LotAddress.h), empty texts
    // where there is none; the menu offers kCopyLot on a row that has one.
    void setLotAddresses(const QStringList &lots);
    // The rows of the last fill; none after clearRows or showNoResult.
    const QList<ResultRow> &rows() const { return rows_; }
    // Opens or closes the English line of the current row.
    void toggleEnglishLine();
    // The English address of the current row (or of the English line it is); action
    // "actCopyEnglish" ("영문 주소 복사") puts it on the clipboard.
    QString englishLineText() const;
    void copyEnglishLine();
    // The selected rows that have a postcode: selected visible columns, TAB between cells, CR LF
    // after each row; a selected English line alone gives the English address.
    QString selectionText() const;
    void copySelection();
    // What the copy actions put on the clipboard for `row`; empty for a row without a postcode
    // (an English line or the no-result row).
    enum class CopyWhat { Postcode, Address, English, All, PostcodeAndAddress, Lot };
    QString copyText(int row, CopyWhat what) const;
    void copyRow(int row, CopyWhat what);
    // Selects the first row and takes the focus, when there is a row.
    void enterFromSearchBox();

    QString cellText(int row, int column) const;

signals:
    // Text was put on the clipboard.
    void copied();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void setCell(int row, int column, const QString &text);
    void insertEnglishLine(int row);
    void putOnClipboard(const QString &text);
    // The result row behind grid row `row` (English lines are not result rows); -1 for none.
    int resultIndex(int row) const;

    QList<ResultRow> rows_;
    QStringList lots_;
};

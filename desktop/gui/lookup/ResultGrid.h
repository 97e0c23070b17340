// The lookup's result grid: postcode and address shown, the English address and the English-line
// mark held in two hidden columns. Even rows are shaded, the selected cell is drawn bold, the
// address column shows its full text as a tool tip, Ctrl+C copies the selected address rows.
#pragma once

#include <QList>
#include <QTableWidget>

#include "logic/lookup/ResultRow.h"

inline const QString kNoResultText = QStringLiteral("- 검색 결과가 없습니다 -");

class ResultGrid : public QTableWidget {
    Q_OBJECT
public:
    enum Column { Postcode = 0, Address = 1, English = 2, EnglishMark = 3 };

    explicit ResultGrid(QWidget *parent);

    void clearRows();
    void showNoResult();  // one merged row holding kNoResultText
    void fill(const QList<ResultRow> &rows);
    // Opens or closes the English line of the current row.
    void toggleEnglishLine();
    // The selected rows that have a postcode: selected visible columns, TAB between cells, CR LF
    // after each row.
    QString selectionText() const;
    void copySelection() const;

    QString cellText(int row, int column) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setCell(int row, int column, const QString &text);
    void insertEnglishLine(int row);
};

// The address-row field order shared by the workbench grids, file import and export, bulk
// result files and label printing. Column 0 is the row number; data columns are 1 to 8.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace rows {

// gridAddr's columns.
enum AddrColumn : int {
    kSeq = 0,           // 순번: the 1-based row index
    kZip = 1,           // 우편번호: assigned postcode; non-empty means "done"
    kOrigZip = 2,       // 원본우편번호: postcode as read from the file
    kAddr1 = 3,         // 주소1
    kAddr2 = 4,         // 주소2
    kRecipient = 5,     // 수취인
    kPhone1 = 6,        // 전화1
    kPhone2 = 7,        // 전화2 (mobile)
    kDeliveryCode = 8,  // 집배코드
};
inline constexpr int kAddrColumnCount = 9;

// gridError's columns; kErrSeq shows the gridAddr row number of the failed row.
enum ErrColumn : int {
    kErrSeq = 0,       // 순번
    kErrZip = 1,       // 우편번호
    kErrType = 2,      // 오류유형: "유형1".."유형8" (a failure type 1..8)
    kErrAddr1 = 3,     // 주소1
    kErrAddr2 = 4,     // 주소2
    kErrProposal = 5,  // 수정주소
    kErrCandidates = 6,  // 수정리스트 (hidden): "0" when the proposal is one of several
};
inline constexpr int kErrColumnCount = 7;

inline const QStringList &addrColumnTitles() {
    static const QStringList titles{
        QStringLiteral("순번"),   QStringLiteral("우편번호"), QStringLiteral("원본우편번호"),
        QStringLiteral("주소1"),  QStringLiteral("주소2"),    QStringLiteral("수취인"),
        QStringLiteral("전화1"),  QStringLiteral("전화2"),    QStringLiteral("집배코드")};
    return titles;
}

inline const QStringList &errColumnTitles() {
    static const QStringList titles{
        QStringLiteral("순번"),  QStringLiteral("우편번호"), QStringLiteral("오류유형"),
        QStringLiteral("주소1"), QStringLiteral("주소2"),    QStringLiteral("수정주소"),
        QStringLiteral("수정리스트")};
    return titles;
}

// One address row's data cells; cells[kSeq] is unused (the row number is the row's position).
struct AddressRow {
    std::array<QString, kAddrColumnCount> cells;

    const QString &operator[](int column) const { return cells[static_cast<size_t>(column)]; }
    QString &operator[](int column) { return cells[static_cast<size_t>(column)]; }
};

// Read access to an address list in this field order, for writers that must not depend on where
// the list lives (the workbench table, a bulk stream, a file read for labels).
class RowSource {
public:
    virtual ~RowSource() = default;
    // Number of data rows; rows are numbered 1..rowCount().
    virtual int rowCount() const = 0;
    // Cell text of data row `row` (1-based) and column 1..8.
    virtual QString cell(int row, int column) const = 0;
};

}  // namespace rows

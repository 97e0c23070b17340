// .xlsx read with minizip and a streaming XML reader: a worksheet part is inflated and parsed
// piece by piece, so a sheet of 1,000,001 rows never sits in memory as a whole.
#include <QXmlStreamReader>

#include <algorithm>

#include "logic/fileio/Workbook.h"
#include "logic/fileio/XlsxParts.h"

namespace fileio {
namespace {

// Pulls <row> elements out of one worksheet part. The part is inflated on a worker-free pull:
// the zip entry stays open and is read a piece at a time when the XML reader runs dry.
class SheetParser {
public:
    SheetParser(const QString &path, const XlsxBook &book, const QString &part) : book_(book) {
        ok_ = zip_.open(path) && zip_.openPart(part);
    }
    // The <dimension> reference written before the rows ("A1:H20"); empty when there is none.
    QString readDimension();
    // Parses up to the next </row>; false at </sheetData> or the end of the part.
    bool nextRow(int &rowNumber, QStringList &cells);
    bool failed() const { return !ok_ && !ended_; }
    bool ended() const { return ended_; }

private:
    // Feeds the next inflated piece to the XML reader; false at the end of the part.
    bool feed() {
        if (!ok_) return false;
        const qsizetype got = zip_.readPiece(piece_);
        if (got < 0) ok_ = false;
        if (got <= 0) return false;
        xml_.addData(piece_);
        return true;
    }
    void startCell();
    void endCell(QStringList &cells);

    const XlsxBook &book_;
    ZipPackage zip_;
    QXmlStreamReader xml_;
    QByteArray piece_;
    bool ok_ = false;
    bool ended_ = false;
    int lastRow_ = 0;
    int column_ = 0;
    QString type_;  // the "t" attribute; shared with the previous cell when equal
    QString value_;
    int style_ = -1;
    bool inValue_ = false;
    int phonetic_ = 0;
};

void SheetParser::startCell() {
    const auto a = xml_.attributes();
    const int column = columnOfReference(a.value(QLatin1String("r")));
    column_ = column > 0 ? column : column_ + 1;
    const auto type = a.value(QLatin1String("t"));
    if (type != type_) type_ = type.toString();
    const auto s = a.value(QLatin1String("s"));
    style_ = s.isEmpty() ? -1 : s.toInt();
    value_.clear();
}

void SheetParser::endCell(QStringList &cells) {
    if ((value_.isEmpty() && type_ != QLatin1String("s")) || column_ > kMaxSheetColumns) return;
    const QString text = xlsxCellText(book_, type_, value_, style_);
    while (cells.size() < column_) cells.append(QString());
    cells[column_ - 1] = text;
}

bool SheetParser::nextRow(int &rowNumber, QStringList &cells) {
    cells.clear();
    while (ok_) {
        const auto token = xml_.readNext();
        if (token == QXmlStreamReader::Invalid) {
            if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed()) continue;
            // A part that ends inside <sheetData> or breaks the XML is damaged.
            ok_ = false;
            return false;
        }
        if (token == QXmlStreamReader::EndDocument) return false;
        if (token == QXmlStreamReader::StartElement) {
            const auto name = xml_.name();
            if (name == QLatin1String("row")) {
                const int r = xml_.attributes().value(QLatin1String("r")).toInt();
                rowNumber = r > 0 ? r : lastRow_ + 1;
                lastRow_ = rowNumber;
                column_ = 0;
            } else if (name == QLatin1String("c")) {
                startCell();
            } else if (name == QLatin1String("v") || (name == QLatin1String("t") && phonetic_ == 0)) {
                inValue_ = true;
            } else if (name == QLatin1String("rPh")) {
                ++phonetic_;
            }
        } else if (token == QXmlStreamReader::Characters) {
            if (inValue_) value_ += xml_.text();
        } else if (token == QXmlStreamReader::EndElement) {
            const auto name = xml_.name();
            if (name == QLatin1String("v") || name == QLatin1String("t")) inValue_ = false;
            else if (name == QLatin1String("rPh")) --phonetic_;
            else if (name == QLatin1String("c")) endCell(cells);
            else if (name == QLatin1String("row")) return true;
            else if (name == QLatin1String("sheetData")) {
                ended_ = true;
                return false;
            }
        }
    }
    return false;
}

QString SheetParser::readDimension() {
    while (ok_) {
        const auto token = xml_.readNext();
        if (token == QXmlStreamReader::Invalid) {
            if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed()) continue;
            ok_ = false;
            return {};
        }
        if (token == QXmlStreamReader::EndDocument) return {};
        if (token != QXmlStreamReader::StartElement) continue;
        if (xml_.name() == QLatin1String("dimension")) return xml_.attributes().value(QLatin1String("ref")).toString();
        if (xml_.name() == QLatin1String("sheetData")) return {};
    }
    return {};
}

bool holdsValue(const QStringList &cells) {
    return std::any_of(cells.begin(), cells.end(), [](const QString &c) { return !c.isEmpty(); });
}

int lastValueColumn(const QStringList &cells) {
    int last = int(cells.size());
    while (last > 0 && cells[last - 1].isEmpty()) --last;
    return last;
}

// Rows 1..usedRows, a row missing from the part given as no cells. A value outside the used
// range (right of the used columns, below the last used row, or in a row written after a later
// one), as a <dimension> that is too small or rows out of order leave, marks the sheet damaged
// instead of being dropped unseen.
class XlsxRows : public SheetRows {
public:
    XlsxRows(const QString &path, const XlsxBook &book, const XlsxSheetPart &sheet, const SheetInfo &info)
        : parser_(path, book, sheet.part), usedRows_(info.usedRows), usedColumns_(info.usedColumns) {}
    bool nextRow(QStringList &cells) override {
        if (damaged_ || parser_.failed()) return false;
        if (current_ >= usedRows_) {
            checkPastTheEnd();
            return false;
        }
        ++current_;
        while (!done_ && (!pending_ || pendingRow_ < current_)) {
            if (pending_ && holdsValue(pendingCells_)) return markDamaged();
            pending_ = parser_.nextRow(pendingRow_, pendingCells_);
            done_ = !pending_;
        }
        if (parser_.failed()) return false;
        if (pending_ && pendingRow_ == current_) {
            if (lastValueColumn(pendingCells_) > usedColumns_) return markDamaged();
            cells.swap(pendingCells_);
            pending_ = false;
        } else {
            cells.clear();
        }
        return true;
    }
    QString errorText() const override {
        return parser_.failed() || damaged_ ? damagedSheetText() : QString();
    }

private:
    bool markDamaged() {
        damaged_ = true;
        return false;
    }
    // Reads what follows the last used row: a part that breaks off, or any value, is damage.
    void checkPastTheEnd() {
        if (checkedEnd_) return;
        checkedEnd_ = true;
        if (pending_ && holdsValue(pendingCells_)) markDamaged();
        int row = 0;
        QStringList cells;
        while (!damaged_ && !done_ && parser_.nextRow(row, cells))
            if (holdsValue(cells)) markDamaged();
    }

    SheetParser parser_;
    int usedRows_;
    int usedColumns_;
    int current_ = 0;
    int pendingRow_ = 0;
    QStringList pendingCells_;
    bool pending_ = false;
    bool done_ = false;
    bool damaged_ = false;
    bool checkedEnd_ = false;
};

// The used range of a sheet: its <dimension> when it names a range, else found by reading
// every row. False when the part is damaged.
bool findUsedRange(const QString &path, const XlsxBook &book, SheetInfo &info, const QString &part) {
    SheetParser parser(path, book, part);
    const QString ref = parser.readDimension();
    const QString last = ref.section(QLatin1Char(':'), 1, 1);
    if (!last.isEmpty() && rowOfReference(last) > 0) {
        info.usedRows = rowOfReference(last);
        info.usedColumns = columnOfReference(last);
        return !parser.failed();
    }
    int row = 0;
    QStringList cells;
    while (parser.nextRow(row, cells)) {
        const int filled = lastValueColumn(cells);
        if (filled == 0) continue;
        info.usedRows = std::max(info.usedRows, row);
        info.usedColumns = std::max(info.usedColumns, filled);
    }
    return !parser.failed();
}

class XlsxWorkbook : public Workbook {
public:
    bool open(const QString &path) {
        path_ = path;
        ZipPackage zip;
        if (!zip.open(path) || !readXlsxBook(zip, book_)) return false;
        for (const XlsxSheetPart &part : book_.sheets) {
            SheetInfo info;
            info.name = part.name;
            if (!findUsedRange(path, book_, info, part.part)) return false;
            sheets_.append(info);
        }
        return true;
    }
    std::unique_ptr<SheetRows> openRows(int index) override {
        if (index < 0 || index >= sheets_.size()) return nullptr;
        return std::make_unique<XlsxRows>(path_, book_, book_.sheets[index], sheets_[index]);
    }

private:
    QString path_;
    XlsxBook book_;
};

}  // namespace

std::unique_ptr<Workbook> openXlsxWorkbook(const QString &path) {
    auto book = std::make_unique<XlsxWorkbook>();
    if (!book->open(path)) return nullptr;
    return book;
}

}  // namespace fileio

/*
 * Opens a bulk job's input as a RecordSource, choosing a delimited-text source or a worksheet
 * source by the job's kind. The text source wraps a DelimitedTextReader and can hand out a
 * record's raw text to be split later. The sheet source turns each row of the first worksheet into
 * a record shaped like a text record. Both drop the heading when the job asks, so the caller's
 * first next() gives the first data record. When opening fails, the OpenedSource carries only an
 * error text and no source.
 */
#include "logic/bulk/RecordSource.h"

#include "logic/bulk/InputCheck.h"
#include "logic/fileio/DelimitedTextReader.h"
#include "logic/fileio/FileKinds.h"
#include "logic/fileio/TextFields.h"
#include "logic/fileio/TextLineReader.h"
#include "logic/fileio/Workbook.h"

namespace bulk {
namespace {

// Text records, with blank lines handled as the job's BlankLines choice says. splitsLater() is
// true, so a caller may take nextText() and split it elsewhere with the same delimiter.
class TextSource : public RecordSource {
public:
    TextSource(QChar delimiter, fileio::BlankLines blanks) : reader_(delimiter, blanks), delimiter_(delimiter) {}
    fileio::DelimitedTextReader &reader() { return reader_; }
    bool next(fileio::Record &record) override { return reader_.nextRecord(record); }
    bool nextText(QString &text) override { return reader_.nextRecordText(text); }
    void split(const QString &text, fileio::Record &record) const override {
        fileio::splitFields(text, delimiter_, record);
    }
    bool splitsLater() const override { return true; }

private:
    fileio::DelimitedTextReader reader_;
    // Kept apart from the reader so that the const split() needs nothing of the reader's state.
    QChar delimiter_;
};

// Worksheet 1's rows 1..used rows; a row gives fields 1..20 from its first 20 cells.
class SheetSource : public RecordSource {
public:
    SheetSource(std::unique_ptr<fileio::Workbook> book, std::unique_ptr<fileio::SheetRows> rows)
        : book_(std::move(book)), rows_(std::move(rows)) {}

    bool next(fileio::Record &record) override {
        if (!rows_->nextRow(cells_)) return false;
        // A non-empty raw text keeps the row from counting as a blank line, because isBlankLine
        // needs both raw text and fields to be empty. A row whose cells are all empty still gives
        // a record.
        record.raw = QStringLiteral("*");
        record.fields.clear();
        record.fields.reserve(kMaxRecordFields + 1);
        // Slot 0 stays empty so that fields run from 1 to kMaxRecordFields, as in text records,
        // and cells past the row's end read as empty. For example, a 3-cell row fills fields[1..3]
        // and leaves the rest empty.
        record.fields.append(QString());
        for (int k = 0; k < kMaxRecordFields; ++k) record.fields.append(k < cells_.size() ? cells_[k] : QString());
        return true;
    }
    QString damageText() const override { return rows_->errorText(); }

private:
    // Keeps the workbook alive while its rows are read; declared before rows_, it is destroyed
    // after them.
    std::unique_ptr<fileio::Workbook> book_;
    std::unique_ptr<fileio::SheetRows> rows_;
    // Reused for every row, so each call refills it rather than allocating a new list.
    QStringList cells_;
};

OpenedSource openText(const BulkJob &job) {
    OpenedSource opened;
    auto text = std::make_unique<TextSource>(job.delimiter, job.skipBlankLines ? fileio::BlankLines::Skip
                                                                                : fileio::BlankLines::Stop);
    // A file that cannot be opened gets the open-failed text before its content is looked at.
    if (!text->reader().open(job.sourcePath)) {
        opened.errorText = fileio::openFailedText(job.sourcePath);
        return opened;
    }
    // An empty text means the input kind is accepted; any other text ends the opening with that
    // message.
    opened.errorText = inputRefusedText(textFileKind(job.sourcePath), job.sourcePath);
    if (!opened.errorText.isEmpty()) return opened;
    // A byte-order mark or the first non-ASCII bytes decide; the heading lines are written before
    // any record is read.
    bool bom = false;
    const fileio::TextEncoding encoding = fileio::detectTextEncoding(job.sourcePath, &bom);
    // Every encoding other than CP949 gives UTF-8 results, so a UTF-16 input is answered in UTF-8.
    opened.encoding = encoding == fileio::TextEncoding::Cp949 ? Encoding::Cp949 : Encoding::Utf8;
    opened.utf8Bom = bom;
    // The heading is dropped here, before the source is handed over.
    if (job.skipFirstLine) text->reader().skipLine();
    opened.source = std::move(text);
    return opened;
}

OpenedSource openSheet(const BulkJob &job) {
    OpenedSource opened;
    fileio::WorkbookStatus status = fileio::WorkbookStatus::Ok;
    std::unique_ptr<fileio::Workbook> book = fileio::openWorkbook(job.sourcePath, status);
    std::unique_ptr<fileio::SheetRows> rows;
    // Only sheet 0 is read. A workbook without sheets leaves rows null and is reported like any
    // other open failure.
    if (book && !book->sheets().isEmpty()) rows = book->openRows(0);
    if (!rows) {
        // Only the NoReader status gives the import-program-missing text; every other failure
        // gives the general open-failed text.
        opened.errorText = status == fileio::WorkbookStatus::NoReader ? fileio::importProgramMissingText(job.sourcePath)
                                                                      : fileio::openFailedText(job.sourcePath);
        return opened;
    }
    auto sheet = std::make_unique<SheetSource>(std::move(book), std::move(rows));
    if (job.skipFirstLine) {
        fileio::Record heading;
        // The heading row is read through next() and thrown away.
        sheet->next(heading);
    }
    opened.source = std::move(sheet);
    return opened;
}

}  // namespace

// Any kind other than Text is opened as a spreadsheet.
OpenedSource openSource(const BulkJob &job) {
    return job.kind == SourceKind::Text ? openText(job) : openSheet(job);
}

}  // namespace bulk

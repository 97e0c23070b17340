#include <xlsxwriter.h>

#include <QFile>

#include "logic/base/RawBytes.h"
#include "logic/fileio/TableWriters.h"

namespace fileio {
namespace {

constexpr int kTextColumns = 7;
// The creation time written into every workbook (2000-01-01 00:00:00 UTC): a time of its own
// would make two saves of the same list differ.
constexpr time_t kCreated = 946684800;

}  // namespace

XlsxTableWriter::~XlsxTableWriter() { close(); }

bool XlsxTableWriter::open(const QString &path) {
    // Rows go to a temporary file as they come, so 150,000 rows keep memory flat.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    book_ = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!book_) return false;
    stats_ = {};
    lxw_doc_properties properties{};
    properties.created = kCreated;
    workbook_set_properties(book_, &properties);
    sheet_ = workbook_add_worksheet(book_, nullptr);
    text_ = workbook_add_format(book_);
    format_set_num_format(text_, "@");
    worksheet_set_column(sheet_, 0, kTextColumns - 1, LXW_DEF_COL_WIDTH, text_);
    row_ = 0;
    return sheet_ != nullptr;
}

void XlsxTableWriter::writeRow(const QStringList &cells) {
    if (!sheet_) return;
    for (int c = 0; c < cells.size(); ++c) {
        if (cells[c].isEmpty()) continue;
        bool clean = true;
        const QByteArray utf8 = rawbytes::encodeUtf8(cells[c], &clean);
        if (!clean) ++stats_.rawByteCells;
        worksheet_write_string(sheet_, row_, static_cast<lxw_col_t>(c), utf8.constData(), c < kTextColumns ? text_ : nullptr);
    }
    ++row_;
}

bool XlsxTableWriter::close() {
    if (!book_) return false;
    const lxw_error result = workbook_close(book_);
    book_ = nullptr;
    sheet_ = nullptr;
    return result == LXW_NO_ERROR;
}

}  // namespace fileio

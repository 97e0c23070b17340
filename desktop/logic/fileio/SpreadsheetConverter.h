// The spreadsheet program this platform can start for formats without a library writer:
// LibreOffice's headless converter ("soffice --headless --convert-to").
#pragma once

#include <QString>

namespace fileio {

// Path of the converter program; empty when it is not installed. The environment variable
// DORVANTA_SOFFICE names another program ("none" for no converter).
QString findSpreadsheetConverter();

// Converts the workbook `source` to `target` in format `format` ("xls") with `converter`; the
// target is replaced only when the conversion succeeded. False with `error` otherwise.
bool convertWorkbook(const QString &converter, const QString &source, const QString &target,
                     const QString &format, QString &error);

}  // namespace fileio

/*
 * Tells file kinds from the end of the path name and builds the messages shown when a spreadsheet
 * format has no program to read or write it.
 */
#include "logic/fileio/FileKinds.h"

namespace fileio {

bool isSpreadsheetPath(const QString &path) {
    // Case does not matter: "List.XLSX" ends in "xlsx" and counts; "cell" and "xlsx" are checked
    // without the dot.
    const QString tail = path.right(4).toLower();
    return tail == QLatin1String(".xls") || tail == QLatin1String(".nxl") || tail == QLatin1String("cell") ||
           tail == QLatin1String("xlsx");
}

SheetFormat sheetFormatOf(const QString &path) {
    const QString tail = path.right(4).toLower();
    if (tail == QLatin1String("xlsx")) return SheetFormat::Xlsx;
    if (tail == QLatin1String(".nxl")) return SheetFormat::Nxl;
    if (tail == QLatin1String("cell")) return SheetFormat::Cell;
    // Any other ending, including non-spreadsheet names, falls back to Xls.
    return SheetFormat::Xls;
}

QChar textDelimiterOf(const QString &path) {
    return path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? QLatin1Char(',') : QLatin1Char('|');
}

namespace {

const char kRetry[] = "\r프로그램 설치 후 재시도해주십시오.";

QString missingText(const QString &path, const char *xlsxText) {
    switch (sheetFormatOf(path)) {
    case SheetFormat::Cell:
        return QStringLiteral("한셀 프로그램이 설치되어있지 않습니다.") + QString::fromUtf8(kRetry);
    case SheetFormat::Xlsx:
        return QString::fromUtf8(xlsxText) + QString::fromUtf8(kRetry);
    // Xls and Nxl share this message.
    default:
        return QStringLiteral("한셀 혹은 넥셀 프로그램이 설치되어있지 않습니다.") + QString::fromUtf8(kRetry);
    }
}

}  // namespace

QString importProgramMissingText(const QString &path) {
    return missingText(path, "한셀 혹은 엑셀 프로그램이 설치되어있지 않습니다.");
}

QString exportProgramMissingText(const QString &path) {
    // An .xls export needs the converter, so it gets the converter message rather than a program
    // text.
    if (sheetFormatOf(path) == SheetFormat::Xls) return kXlsConverterMissing;
    return missingText(path, "한셀 혹은 엑셀2007 프로그램이 설치되어있지 않습니다.");
}

QString openFailedText(const QString &path) {
    return path + QStringLiteral(" 파일열기에 실패하였습니다 \r해당파일이 열려있는지 확인하십시오.");
}

}  // namespace fileio

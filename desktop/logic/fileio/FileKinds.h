// File kinds of address lists, told by the name as the workbench and bulk mode tell them, and
// the messages for a spreadsheet format no program here can handle.
#pragma once

#include <QString>

namespace fileio {

// A spreadsheet when the last four characters, lower-cased, are ".xls", ".nxl", "cell" or "xlsx".
bool isSpreadsheetPath(const QString &path);

enum class SheetFormat { Xls, Xlsx, Nxl, Cell };

// The delimiter a text file is written with: "," for a name ending ".csv" (comma-separated text,
// as spreadsheet programs read it), "|" otherwise.
QChar textDelimiterOf(const QString &path);
SheetFormat sheetFormatOf(const QString &path);

// "…프로그램이 설치되어있지 않습니다…" of the import for a spreadsheet no reader handles.
QString importProgramMissingText(const QString &path);
// The same for the export (".xlsx" names the 2007 version there); an .xls file, written through
// LibreOffice's converter, names the Debian package to install (kXlsConverterMissing).
QString exportProgramMissingText(const QString &path);
inline const QString kXlsConverterMissing = QStringLiteral(
    ".xls 파일을 만드는 LibreOffice 스프레드시트 변환기가 설치되어있지 않습니다.\r"
    "sudo apt install libreoffice-calc-nogui 로 설치 후 재시도해주십시오.");

// "<path> 파일열기에 실패하였습니다 \r해당파일이 열려있는지 확인하십시오."
QString openFailedText(const QString &path);

}  // namespace fileio

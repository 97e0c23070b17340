// Writes the seed corpora of the fuzz targets (fuzz/seeds/<target>/) with the project's own
// writers and the tests' fixtures: .xlsx by XlsxTableWriter and by the file tests' libxlsxwriter
// helper, .xls from those by the spreadsheet converter, text lists and label lists by
// TextTableWriter and by hand, update archives by the update tests' zip maker,
// builder sources cut from the bundled sample and the builder tests' rows. Every seed stays under
// the length scripts/test.sh lets an input grow to (4,096 bytes; 8,192 for .xls).
//
// Usage: make_fuzz_seeds <fuzz/seeds folder>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <minizip/unzip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Cp949Iconv.h"
#include "FileioTestSupport.h"
#include "FuzzParts.h"
#include "ZipFixture.h"
#include "ZipMaker.h"
#include "logic/base/Cp949.h"
#include "logic/fileio/SpreadsheetConverter.h"
#include "logic/fileio/TableWriters.h"
#include "logic/rows/AddressRow.h"

namespace {

namespace fs = std::filesystem;

// Set once in main from the single argument; every seed path is built under it as
// "<root>/<target>/<name>".
std::string seedsRoot;
// Counts seeds over their length limit, plus a missing or failing converter; main turns any count
// above zero into exit status 1.
int failures = 0;

// The longest input scripts/test.sh lets a target's inputs grow to.
std::size_t maxLength(const std::string &target) { return target == "fuzz_xls" ? 8192 : 4096; }

// Creates the target's folder on demand and writes the bytes unchanged. Each seed is still written
// when it is too long; only a report and a failure count follow.
void writeSeed(const std::string &target, const std::string &name, const std::string &bytes) {
    fs::create_directories(seedsRoot + "/" + target);
    const std::string path = seedsRoot + "/" + target + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    // Lists size and path on standard output for each seed, so the run doubles as a table of the
    // corpus.
    std::printf("%6zu %s\n", bytes.size(), path.c_str());
    // fuzz_xls allows 8192 bytes, every other target 4096; a 5000-byte .xlsx seed would be
    // reported and counted while a 5000-byte .xls would not.
    if (bytes.size() > maxLength(target)) {
        std::fprintf(stderr, "%s is over %zu bytes\n", path.c_str(), maxLength(target));
        ++failures;
    }
}

// Reads the whole file as bytes; a file that does not open gives an empty string.
std::string readAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Text that the CP949 conversion returns nothing for stays in its UTF-8 bytes rather than being
// dropped.
std::string toCp949(const std::string &utf8) { return kestrion::cp949::fromUtf8(utf8).value_or(utf8); }

// The parts of an .xlsx the reader looks at, in archive order; the styles are left out to keep the
// seed small (other-writers.parts has number styles).
std::vector<fuzzparts::Part> readerParts(const std::string &xlsx) {
    std::vector<fuzzparts::Part> parts;
    // The zip handle is checked in the loop condition, so an archive that does not open yields no
    // parts.
    unzFile zip = unzOpen64(xlsx.c_str());
    for (int more = unzGoToFirstFile(zip); zip && more == UNZ_OK; more = unzGoToNextFile(zip)) {
        char name[512] = {};
        unz_file_info64 info{};
        // Leaves one byte of the zeroed buffer unused so the name stays NUL-terminated when it
        // fills the rest.
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0);
        const std::string n = name;
        // rfind(prefix, 0) == 0 is a prefix test, so "xl/workbook.xml" and every member under
        // "xl/worksheets/" match. Styles and other members are left out.
        const bool wanted = n == "_rels/.rels" || n.rfind("xl/workbook.xml", 0) == 0 ||
                            n == "xl/_rels/workbook.xml.rels" || n == "xl/sharedStrings.xml" ||
                            n.rfind("xl/worksheets/", 0) == 0;
        // A member that is not wanted or does not open is passed over; the for-increment still
        // moves to the next one.
        if (!wanted || unzOpenCurrentFile(zip) != UNZ_OK) continue;
        // Sized from the member's uncompressed length, so the read fills the buffer exactly for an
        // intact archive.
        std::string data(info.uncompressed_size, '\0');
        unzReadCurrentFile(zip, data.data(), static_cast<unsigned>(data.size()));
        unzCloseCurrentFile(zip);
        // The member name becomes the part header, which the fuzz targets read as the entry name.
        parts.push_back({n, data});
    }
    if (zip) unzClose(zip);
    return parts;
}

// The same parts as an archive of their own.
std::string packed(const std::vector<fuzzparts::Part> &parts, const std::string &scratch) {
    // The entries keep the maker's default storage setting, unlike the fuzz targets, which mark
    // their entries stored.
    std::vector<updatefx::ZipEntry> entries;
    for (const fuzzparts::Part &p : parts) {
        updatefx::ZipEntry e;
        e.name = p.header;
        e.data = p.data;
        entries.push_back(e);
    }
    // The archive is written to a scratch file and read back, so the seed is the archive's bytes.
    updatefx::makeZip(scratch, entries);
    return readAll(scratch);
}

QStringList addressRow(const char *seq, const char *post, const char *addr1, const char *addr2, const char *name,
                       const char *phone) {
    // Builds the nine columns of an address row; the third and the last two stay empty.
    return {QString::fromUtf8(seq), QString::fromUtf8(post), QString(), QString::fromUtf8(addr1),
            QString::fromUtf8(addr2), QString::fromUtf8(name), QString::fromUtf8(phone), QString(), QString()};
}

// Writes one book with the project's table writer and one with the test helper, so both writers'
// XML shapes reach the corpus.
void xlsxSeeds(const QTemporaryDir &dir) {
    const std::string own = dir.filePath(QStringLiteral("own.xlsx")).toStdString();
    fileio::XlsxTableWriter writer;
    writer.open(QString::fromStdString(own));
    writer.writeRow(rows::addrColumnTitles());
    writer.writeRow(addressRow("1", "03154", "서울특별시 종로구 세종대로 209", "정부서울청사", "홍길동", "02-123-4567"));
    writer.writeRow(addressRow("2", "06236", "서울 강남구 테헤란로 152", "", "", "010-0000-0000"));
    writer.close();
    // The same reader parts are saved twice: as a part list, which the fuzz target repacks itself,
    // and as a whole archive.
    const std::vector<fuzzparts::Part> ownParts = readerParts(own);
    writeSeed("fuzz_xlsx", "table-writer.parts", fuzzparts::join(ownParts));
    // The whole-archive seed is rebuilt from the reader parts alone, so it is smaller than
    // own.xlsx.
    writeSeed("fuzz_xlsx", "table-writer.xlsx", packed(ownParts, dir.filePath(QStringLiteral("p.zip")).toStdString()));

    const QString shared = dir.filePath(QStringLiteral("shared.xlsx"));
    // Two sheets: a one-cell sheet, then a sheet whose second row has more cells than its header,
    // two of them text that starts with "=".
    fxt::writeXlsxLibxlsxwriter(shared, {{QStringLiteral("첫째"), {{QStringLiteral("x")}}},
                                         {QStringLiteral("주소"),
                                          {{QStringLiteral("우편번호"), QStringLiteral("주소1")},
                                           {QStringLiteral("01234"), QStringLiteral("서울 종로구 똠방길 1"),
                                            QStringLiteral("=42"), QStringLiteral("=0.5")}}}});
    // Only the reader parts go into the seed, as with the table writer's book.
    writeSeed("fuzz_xlsx", "shared-strings.parts", fuzzparts::join(readerParts(shared.toStdString())));

    // What other writers do: absolute and relative targets, a chart sheet, shared strings with
    // rich text and phonetic runs, number formats (zero padding, dates, the 1904 system), every
    // cell type, rows and cells without references, no <dimension>.
    const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    // Relationship type URIs are this prefix plus the kind, for example "worksheet" or
    // "sharedStrings".
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // The worksheet's first row has no r attribute, row 3 skips row 2, and cells in row 4 have no
    // references.
    writeSeed("fuzz_xlsx", "other-writers.parts", fuzzparts::join({
        {"_rels/.rels", rels + "<Relationship Id=\"rId1\" Type=\"" + rel + "officeDocument\" Target=\"/book/wb.xml\"/></Relationships>"},
        {"book/wb.xml", "<workbook " + ns + "><workbookPr date1904=\"1\"/><sheets><sheet name=\"차트\" sheetId=\"1\" r:id=\"c1\"/>"
                        "<sheet name=\"주소\" sheetId=\"2\" r:id=\"s1\"/></sheets></workbook>"},
        {"book/_rels/wb.xml.rels", rels + "<Relationship Id=\"s1\" Type=\"" + rel + "worksheet\" Target=\"/parts/s.xml\"/>"
                                   "<Relationship Id=\"c1\" Type=\"" + rel + "chartsheet\" Target=\"c.xml\"/>"
                                   "<Relationship Id=\"t1\" Type=\"" + rel + "sharedStrings\" Target=\"../strings/ss.xml\"/>"
                                   "<Relationship Id=\"y1\" Type=\"" + rel + "styles\" Target=\"./st.xml\"/></Relationships>"},
        {"strings/ss.xml", "<sst " + ns + "><si><r><t>서울 </t></r><r><t>중구</t></r><rPh><t>ソウル</t></rPh></si>"
                           "<si><t xml:space=\"preserve\"> 0012 </t></si></sst>"},
        {"book/st.xml", "<styleSheet " + ns + "><numFmts><numFmt numFmtId=\"164\" formatCode=\"00000\"/>"
                        "<numFmt numFmtId=\"165\" formatCode=\"yyyy-mm-dd hh:mm\"/></numFmts><cellXfs>"
                        "<xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"14\"/><xf numFmtId=\"165\"/>"
                        "<xf numFmtId=\"21\"/></cellXfs></styleSheet>"},
        {"parts/s.xml", "<worksheet " + ns + "><sheetData>"
                        "<row><c t=\"s\"><v>0</v></c><c t=\"inlineStr\"><is><t>인라인 글</t></is></c><c s=\"1\"><v>1234</v></c></row>"
                        "<row r=\"3\"><c r=\"B3\" t=\"s\"><v>1</v></c><c r=\"C3\" s=\"2\"><v>45000</v></c>"
                        "<c r=\"D3\" s=\"3\"><v>45000.5</v></c><c r=\"E3\" s=\"4\"><v>0.75</v></c></row>"
                        "<row r=\"4\"><c t=\"b\"><v>1</v></c><c t=\"e\"><v>#N/A</v></c><c t=\"str\"><f>A1</f><v>서울</v></c>"
                        "<c><v>1.5E+20</v></c><c t=\"d\"><v>2024-03-01</v></c></row>"
                        "</sheetData></worksheet>"},
    }));
}

// Writes the same table once in CP949 and once in UTF-8. The temporary list.txt is overwritten on
// the second pass, so each seed is read right after its own write.
void labelListSeeds(const QTemporaryDir &dir) {
    // Besides the header and a full row, one row holds a character outside the Basic Multilingual
    // Plane and one row is empty except for its number.
    const QList<QStringList> table = {
        rows::addrColumnTitles(),
        addressRow("1", "03154", "서울특별시 종로구 세종대로 209", "정부서울청사", "홍길동", "02-123-4567"),
        addressRow("2", "06236", "서울 강남구 테헤란로 152 😀", "", "똠방각하", ""),
        addressRow("3", "", "", "", "", ""),
    };
    for (const bool utf8 : {false, true}) {
        const QString path = dir.filePath(QStringLiteral("list.txt"));
        fileio::TextTableWriter writer(utf8 ? fileio::TextEncoding::Utf8 : fileio::TextEncoding::Cp949);
        writer.open(path);
        for (const QStringList &row : table) writer.writeRow(row);
        writer.close();
        writeSeed("fuzz_label_list", utf8 ? "export-utf8.txt" : "export-cp949.txt", readAll(path.toStdString()));
    }
}

// Text lists as the writers write them and as other programs do: the first byte picks the
// delimiter (0 tab, 1 comma, 2 "|") and the blank-line rule (4: pass over).
void textSeeds(const QTemporaryDir &dir) {
    // The second row's address field holds a quote, a comma and a line break, so the writer must
    // quote it and the reader must join it across lines.
    const QList<QStringList> table = {
        rows::addrColumnTitles(),
        addressRow("1", "03154", "서울특별시 종로구 세종대로 209", "정부서울청사", "홍길동", "02-123-4567"),
        addressRow("2", "06236", "서울 강남구 테헤란로 152", "\"본관\", 3층\n안내", "똠방각하", ""),
    };
    for (const bool utf8 : {false, true}) {
        const QString path = dir.filePath(QStringLiteral("list.csv"));
        // The comma matches the selector byte below: "\x01" gives delimiter index 1 and, with bit
        // 4 clear, the stop rule.
        fileio::TextTableWriter writer(utf8 ? fileio::TextEncoding::Utf8 : fileio::TextEncoding::Cp949, QLatin1Char(','));
        writer.open(path);
        for (const QStringList &row : table) writer.writeRow(row);
        writer.close();
        writeSeed("fuzz_text", utf8 ? "writer-utf8.csv" : "writer-cp949.csv", "\x01" + readAll(path.toStdString()));
    }
    // Mixes CRLF, an empty line, a lone CR and a lone LF, and ends with a quoted field that holds
    // a tab.
    const std::string tabbed = "1\t서울 종로구 세종대로 209\t홍길동\r\n\r\n2\t부산 해운대구 APEC로 55\r3\t\"따옴표\t안\"\n";
    writeSeed("fuzz_text", "cp949-blank-line.txt", "\x00" + toCp949(tabbed) + "\xC9\xA1\x80");
    // Selector 4: 4 & 3 = 0 picks the tab, 4 & 4 picks passing over empty lines.
    writeSeed("fuzz_text", "cp949-pass-over.txt", "\x04" + toCp949(tabbed));
    // Selector 6: 6 & 3 = 2 picks "|", bit 4 passes over empty lines; EF BB BF is the UTF-8
    // byte-order mark.
    writeSeed("fuzz_text", "utf8-bom.txt", "\x06\xEF\xBB\xBF" + tabbed);
    // Decodes the UTF-8 literal so that each UTF-16 code unit can be written out below.
    const QString utf16 = QString::fromStdString(tabbed);
    // FF FE marks little-endian UTF-16 and FE FF big-endian; the reader takes its encoding from
    // them.
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    for (const QChar c : utf16) {
        // Splits each code unit into its low and high byte; the order of the pair is all that
        // differs between the two files.
        le += char(c.unicode() & 0xFF), le += char(c.unicode() >> 8);
        be += char(c.unicode() >> 8), be += char(c.unicode() & 0xFF);
    }
    writeSeed("fuzz_text", "utf16le.txt", "\x00" + le);
    // Selector 2 picks "|" and the stop rule.
    writeSeed("fuzz_text", "utf16be.txt", "\x02" + be);
}

// .xls made from the table writer's .xlsx by the spreadsheet converter, when it is installed.
void xlsSeeds(const QTemporaryDir &dir) {
    // With no converter the fuzz_xls corpus is left unwritten and the run counts a failure.
    const QString converter = fxt::converter();
    if (converter.isEmpty()) {
        std::fprintf(stderr, "no spreadsheet converter: fuzz_xls seeds not written\n");
        ++failures;
        return;
    }
    const QString xlsx = dir.filePath(QStringLiteral("xls-source.xlsx"));
    fileio::XlsxTableWriter writer;
    writer.open(xlsx);
    writer.writeRow(rows::addrColumnTitles());
    writer.writeRow(addressRow("1", "03154", "서울특별시 종로구 세종대로 209", "정부서울청사", "홍길동", "02-123-4567"));
    writer.writeRow(addressRow("2", "00501", "서울 강남구 테헤란로 152", "", "", ""));
    writer.close();
    const QString xls = dir.filePath(QStringLiteral("list.xls"));
    QString error;
    // Converts an .xlsx written here rather than a fixture, so the .xls holds the table writer's
    // header and rows.
    if (!fileio::convertWorkbook(converter, xlsx, xls, QStringLiteral("xls"), error)) {
        std::fprintf(stderr, "the converter failed: %s\n", qPrintable(error));
        ++failures;
        return;
    }
    writeSeed("fuzz_xls", "converter.xls", readAll(xls.toStdString()));
}

// The lists are written in CP949, as the desktop program's list reader receives them.
void updateListSeeds() {
    const auto list = [](const char *text) { return cp949::encode(QString::fromUtf8(text)).toStdString(); };
    // Covers the $app and $desk tokens, a subfolder with backslashes and one field holding a comma
    // and a space.
    writeSeed("fuzz_update_list", "dorvantaupd.lst",
              list("UPDATE=2025-03-01\r\nDorvanta=3500,2025-02-02,$app,update\\\r\ntelvora.db=2048,2025-02-01,$app,db\r\n"
                   "주소.txt=1,2025-02-03,$desk,sub\\dir, more\r\n"));
    // Covers unknown tokens, a bare name, parent-folder and absolute folders, a name with "..\\",
    // a line without "=" and a second UPDATE line.
    writeSeed("fuzz_update_list", "dorvantadown.lst",
              list("UPDATE=2025-03-01\r\nZipDB.exe=900,2025-02-01,ZipDB,\r\na=1,2025-01-01,$sys,\r\n"
                   "a=1,2025-01-01,$win,\r\nb=1,2025-01-01,$user,\r\nc=1,2025-01-01,..\\up,\r\n"
                   "d=1,2025-01-01,C:\\Windows,\r\ne=1,2025-01-01,$app,..\\..\\\r\n..\\f=1,2025-01-01,$app,\r\n"
                   "no separator here\r\nUPDATE=2030-01-01\r\n"));
    // One text for splitList and splitSizes: an empty entry between "||", a trailing "|", a
    // negative number and a non-numeric entry.
    writeSeed("fuzz_update_list", "download-arguments.txt", "roadaddr.zip|telvora.db||ZipDB/|12|0|-5|x|");
}

void unpackSeeds(const QTemporaryDir &dir) {
    // Names of the update tests: cleaned, kept, or refused.
    writeSeed("fuzz_unpack", "names.parts", fuzzparts::join({
        {"..\\..\\Windows\\x.dll", "dll"}, {"C:\\tmp\\a.txt", "a"}, {"/etc/passwd", "p"}, {"C:/../..\\x", "x"},
        {"a\\..\\b", "b"}, {"a/b/c.txt", "c"}, {"x/./y", "y"}, {"../evil.txt", "evil"}, {"a/../../x", "up"},
        {"d/..", "d"}, {"C:", "c"}, {"zero.txt", ""},
    }));
    // Attributes: a link, a DOS folder, read-only and executable files, CP949 and UTF-8 names.
    writeSeed("fuzz_unpack", "attributes.parts", fuzzparts::join({
        {"link\tu\ta1ff0000", "/etc/passwd"},
        {"d/\td\t10", ""},
        {"d/readonly.txt\td\t21", "r"},
        {"run.sh\tu\t81ed0000", "#!/bin/sh\n"},
        {"\xB0\xA1.txt", "cp949"},
        {"\xEB\x98\xA0.txt\td\t20\t8", "utf8"},
    }));
    // Unix entries carry full modes: 040755 for the folder and 0100755 for the executable file.
    const std::string archive = dir.filePath(QStringLiteral("update.zip")).toStdString();
    updatefx::ZipEntry stamped;
    stamped.name = "db/stamped.txt";
    stamped.data = "s";
    // Attaches an extended-timestamp extra field, so the unpacker's extra-field parsing has a
    // seed.
    stamped.extra = updatefx::extendedTimestamp(3, {1600000000u, 1500000000u});
    updatefx::makeZip(archive, {updatefx::unixEntry("db/", "", 040755), stamped,
                                updatefx::unixEntry("db/run.sh", "#!/bin/sh\n", 0100755)});
    writeSeed("fuzz_unpack", "update.zip", readAll(archive));
}

// The first `count` lines of a sample source (its header among them).
std::string head(const std::string &file, int count) {
    std::ifstream in(std::string(KESTRION_SAMPLE_SOURCES) + "/" + file, std::ios::binary);
    std::string line, out;
    for (int i = 0; i < count && std::getline(in, line); ++i) out += line + "\n";
    return out;
}

// Each seed is cut from the bundled samples to a few lines, header included, to keep it under the
// length limit.
void sourceSeeds(const QTemporaryDir &dir) {
    writeSeed("fuzz_zipdb_sources", "road-db.txt", head("road_db_01_seoul.txt", 5));
    // The same kind of source in CP949, so encoding detection has a non-UTF-8 seed.
    writeSeed("fuzz_zipdb_sources", "road-db-cp949.txt", toCp949(head("road_db_10_gangwon.txt", 4)));
    const std::string rows = head("road_db_14_jeonnam.txt", 5);
    // Drops the header line so that format recognition must go by column count. With no "\n", find
    // gives npos and npos + 1 wraps to 0, keeping every row.
    writeSeed("fuzz_zipdb_sources", "road-db-no-header.txt", "\xEF\xBB\xBF" + rows.substr(rows.find('\n') + 1));
    writeSeed("fuzz_zipdb_sources", "road-range.txt", head("range_road.txt", 6));
    writeSeed("fuzz_zipdb_sources", "lot-range.txt", head("range_lot.txt", 6));
    writeSeed("fuzz_zipdb_sources", "po-box.txt", head("po_box.txt", 6));
    writeSeed("fuzz_zipdb_sources", "delivery-codes.txt", head("delivery_codes.txt", 6));
    // The road-address set and its further lots, as the builder's tests write them (CP949, no header).
    writeSeed("fuzz_zipdb_sources", "rnaddrkor.txt", toCp949(
        "1168010100107350003000001|1168010100|서울특별시|강남구|역삼동||0|735|3|116803122001|테헤란로|0|123|0|"
        "1168064000|역삼1동|06234||20110729|0||한국빌딩|한국빌딩|\r\n"
        "4211025021100450002000002|4211025021|강원도|춘천시|신북읍|천전리|0|45|2|116803122001|신샘밭로|2|10|0|"
        "1168064000|신북읍|24239||20110729|0|||\r\n"
        "1168010100107400000000003|1168010100|서울특별시|강남구|역삼동||0|740|0|116803122001|테헤란로|1|125|0|"
        "1168064000|역삼1동|06235||20110729|0|63|||\r\n"));
    // Rows of the further-lot format, sharing their leading numbers with the road-address seed
    // above.
    writeSeed("fuzz_zipdb_sources", "jibun-rnaddrkor.txt", toCp949(
        "1168010100107350003000001|1168010100|서울특별시|강남구|역삼동||0|736|0|116803122001|0|123|0|\r\n"
        "1168010100107400000000003|1168010100|서울특별시|강남구|역삼동||1|741|0|116803122001|0|123|0|\r\n"));
    const std::string archive = dir.filePath(QStringLiteral("sources.zip")).toStdString();
    // Mixes a CP949 member name, a folder entry and a member in a subfolder, so the .zip path is
    // read member by member.
    zipfx::writeZip(archive, {{"\xBB\xE7\xBC\xAD\xC7\xD4.txt", head("po_box.txt", 3)},  // 사서함.txt in CP949
                              {"range/", ""},
                              {"range/lot.txt", head("range_lot.txt", 3), true}});
    writeSeed("fuzz_zipdb_sources", "sources.zip", readAll(archive));
}

}  // namespace

// Returns 2 on a wrong argument count and 1 when any failure was counted; the seeds that could be
// made are still written.
int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <fuzz/seeds folder>\n");
        return 2;
    }
    seedsRoot = argv[1];
    // Holds the intermediate workbooks, lists and archives; QTemporaryDir removes it when main
    // returns.
    QTemporaryDir dir;
    xlsxSeeds(dir);
    labelListSeeds(dir);
    textSeeds(dir);
    xlsSeeds(dir);
    updateListSeeds();
    unpackSeeds(dir);
    sourceSeeds(dir);
    return failures == 0 ? 0 : 1;
}

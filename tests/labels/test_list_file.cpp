// The workbench's "|" text export read back for labels, and dorvanta-cli labels as a process.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "logic/base/Cp949.h"
#include "LabelsTestSupport.h"

using namespace labelsfx;

namespace {

// Title line first, then three CRLF rows: row 2 has every cell empty, and row 3 ends after 전화2
// with a trailing "|", so its 집배코드 cell is empty.
const QString kExport = QStringLiteral(
    "순번|우편번호|원본우편번호|주소1|주소2|수취인|전화1|전화2|집배코드|\r\n"
    "1|03154|110-050|서울특별시 종로구 세종대로 209|별관 3층|똠방각하|02-730-0202||1101-12|\r\n"
    "2|||||||||\r\n"
    "3|48058|612-020|부산광역시 해운대구 센텀중앙로 79||펲시|051-740-0303|010-3456-0303|\r\n");

// An ASSERT inside a void helper only returns from the helper, so a failed open is recorded and
// the calling test goes on without the file.
void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct CliRun {
    int code = -1;
    QString out, err;
};

// Runs the built command-line program named by DORVANTA_CLI and waits up to 60 s. A timeout is
// only an EXPECT failure, so the exit code and both streams are still read and returned. Both
// streams are decoded as UTF-8.
CliRun cli(const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(DORVANTA_CLI), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return CliRun{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

TEST(ListFile, ReadsTheExportInCp949AndUtf8) {
    // The same text is fed once as CP949 bytes and once as UTF-8. decodeListText must report
    // through wasCp949 which of the two it decoded.
    for (const bool asCp949 : {true, false}) {
        SCOPED_TRACE(asCp949 ? "CP949" : "UTF-8");
        const QByteArray bytes = asCp949 ? cp949::encode(kExport) : kExport.toUtf8();
        bool wasCp949 = false;
        // Rows are numbered from 1, so after the title line is dropped, rows 1 to 3 are the three
        // data lines.
        const labels::ListRows rows = labels::parseList(labels::decodeListText(bytes, &wasCp949));
        EXPECT_EQ(wasCp949, asCp949);
        ASSERT_EQ(rows.rowCount(), 3) << "the title line is skipped";
        EXPECT_EQ(u8(rows.cell(1, rows::kRecipient)), "똠방각하");
        EXPECT_EQ(u8(rows.cell(1, rows::kDeliveryCode)), "1101-12");
        // The all-empty row still counts as a row, and its cells compare equal to an empty string.
        EXPECT_EQ(rows.cell(2, rows::kAddr1), QString());
        EXPECT_EQ(u8(rows.cell(3, rows::kRecipient)), "펲시");
        EXPECT_EQ(u8(rows.cell(3, rows::kPhone2)), "010-3456-0303");
        // Row 3's trailing "|" leaves 집배코드 empty rather than shifting the other cells.
        EXPECT_EQ(rows.cell(3, rows::kDeliveryCode), QString());
    }
}

// Thirty CP949 rows on layout 1, printing sheets 2 to 3 only. The expected pages show that layout
// 1 holds 12 labels a sheet. So sheet 2 is rows 13 to 24, and sheet 3 is rows 25 to 30, which is
// only half full.
TEST(LabelsCli, WritesTheChosenSheetsOfACp949List) {
    QTemporaryDir dir;
    QString list;
    for (int row = 1; row <= 30; ++row)
        list += QStringLiteral("%1|0%2|123-%3|R%1||홍길동|||\r\n").arg(row).arg(6000 + row).arg(400 + row);
    writeBytes(dir.filePath(QStringLiteral("list.txt")), cp949::encode(list));
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const CliRun run = cli({QStringLiteral("labels"), QStringLiteral("--layout"), QStringLiteral("1"),
                            QStringLiteral("--zip-mode"), QStringLiteral("2"), QStringLiteral("--honorific"),
                            QStringLiteral("귀하"), QStringLiteral("--top"), QStringLiteral("13"), QStringLiteral("--left"),
                            QStringLiteral("5"), QStringLiteral("--sheets"), QStringLiteral("2-3"), QStringLiteral("--out"),
                            pdf, dir.filePath(QStringLiteral("list.txt"))});
    EXPECT_EQ(run.code, 0) << u8(run.err);
    const PdfText text = readPdf(pdf);
    ASSERT_EQ(text.pages, 2);
    EXPECT_EQ(rowsOnPage(text, 1), QList<int>({13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
    EXPECT_EQ(rowsOnPage(text, 2), QList<int>({25, 26, 27, 28, 29, 30}));
    const PdfWord first = text.word(QStringLiteral("R13"));
    // The address word of the first label sits at the --left value of 5 plus 3.97, and at the
    // --top value of 13 plus 1.06, each within 0.3.
    EXPECT_NEAR(first.left, 5 + 3.97, 0.3);
    EXPECT_NEAR(first.top, 13 + 1.06, 0.3);
    // The first label's name line and postcode line, word by word.
    const auto lineOf = [&](double top) {
        // Only words on the first page whose top is within 0.3 of the wanted line and whose left
        // edge is under 100 are kept, which keeps the words of the first label's column. They are
        // sorted left to right so the text can be joined in reading order.
        QList<PdfWord> words;
        for (const PdfWord &w : text.onPage(1))
            if (std::abs(w.top - top) < 0.3 && w.left < 100) words.append(w);
        std::sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) { return a.left < b.left; });
        return words;
    };
    const QList<PdfWord> name = lineOf(first.top - 1.06 + 30.16);
    ASSERT_EQ(name.size(), 2);
    // Two words are expected: the 수취인 cell and the honorific given by --honorific.
    EXPECT_EQ(u8(name[0].text + u' ' + name[1].text), "홍길동 귀하");
    const QList<PdfWord> postcode = lineOf(first.top - 1.06 + 35.72);
    QString digits;
    for (const PdfWord &w : postcode) digits += w.text;
    // The printed postcode is row 13's 원본우편번호 "123-413", not its 우편번호 "06013", because --zip-mode
    // 2 was given. The characters may come out as separate words, so they are joined before
    // comparing.
    EXPECT_EQ(u8(digits), "123-413");
    ASSERT_FALSE(postcode.isEmpty());
    EXPECT_NEAR(postcode.last().right, 5 + 3.97 + 91.81, 0.3);
    // 13 half widths of 10 pt come to 65 pt, which kMmPerPoint converts to the unit of the PDF
    // positions.
    EXPECT_NEAR(postcode.last().right - postcode.first().left, 13 * 0.5 * 10 * kMmPerPoint, 0.3)
        << "1 2 3 - 4 1 3: thirteen half-width characters of 10 pt";
}

TEST(LabelsCli, RefusesBadUseAndEmptyLists) {
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("list.txt"));
    const QString blank = dir.filePath(QStringLiteral("blank.txt"));
    // The first list has one usable row. The blank list has two rows with every cell empty, which
    // the program must treat as nothing to print.
    writeBytes(list, "1|06001||R1||||||\r\n");
    writeBytes(blank, "1|||||||||\r\n2|||||||||\r\n");
    const QString out = dir.filePath(QStringLiteral("x.pdf"));
    const QString layout = QStringLiteral("--layout"), outOpt = QStringLiteral("--out");
    struct Case {
        QStringList args;
        int code;
        const char *message;
    };
    // Argument errors end with exit code 2 and name the offending option. Reading, empty-list and
    // writing failures end with 1. A layout of 9, a missing --out, "--sheets 2", a zip mode of 3
    // and a non-numeric --left are each refused.
    const Case cases[] = {
        {{layout, QStringLiteral("9"), outOpt, out, list}, 2, "--layout"},
        {{layout, QStringLiteral("1"), list}, 2, "--out"},
        {{layout, QStringLiteral("1"), QStringLiteral("--sheets"), QStringLiteral("2"), outOpt, out, list}, 2, "--sheets"},
        {{layout, QStringLiteral("1"), QStringLiteral("--zip-mode"), QStringLiteral("3"), outOpt, out, list}, 2, "--zip-mode"},
        {{layout, QStringLiteral("1"), outOpt, out, dir.filePath(QStringLiteral("none.txt"))}, 1, "목록파일을 읽지 못했습니다"},
        {{layout, QStringLiteral("1"), QStringLiteral("--left"), QStringLiteral("abc"), outOpt, out, list}, 2, "--left"},
        {{layout, QStringLiteral("1"), outOpt, out, blank}, 1, "인쇄할 자료가 없습니다."},
        {{layout, QStringLiteral("1"), outOpt, dir.filePath(QStringLiteral("no/such/dir/x.pdf")), list}, 1, "PDF"},
    };
    for (const Case &c : cases) {
        const CliRun run = cli(QStringList{QStringLiteral("labels")} + c.args);
        EXPECT_EQ(run.code, c.code) << u8(c.args.join(u' '));
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << u8(run.err);
    }
    // Margins beyond what a sheet allows write nothing.
    for (const char *margin : {"nan", "inf", "-inf", "1e9", "-50", "50.1"}) {
        const CliRun run = cli({QStringLiteral("labels"), layout, QStringLiteral("1"), QStringLiteral("--top"),
                                QString::fromLatin1(margin), outOpt, out, list});
        EXPECT_EQ(run.code, 2) << margin;
        EXPECT_TRUE(run.err.contains(QStringLiteral("--top 은 -20 부터 50 까지의 밀리미터 숫자입니다."))) << u8(run.err);
    }
    // Every refused run above targeted this same file, so it must still not exist. This check has
    // to come before the accepted runs below, which do write it.
    EXPECT_FALSE(QFile::exists(out));
    // Both ends of the range, -20 and 50, are accepted.
    for (const char *margin : {"-20", "50"}) {
        const CliRun run = cli({QStringLiteral("labels"), layout, QStringLiteral("1"), QStringLiteral("--left"),
                                QString::fromLatin1(margin), outOpt, out, list});
        EXPECT_EQ(run.code, 0) << margin << u8(run.err);
    }
    // --help succeeds and writes to standard output, and the layout list it prints includes 27매용.
    const CliRun help = cli({QStringLiteral("labels"), QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("27매용"))) << u8(help.out);
}

// Qt's own warnings (here: no runtime folder) stay off the terminal unless --verbose asks for them.
TEST(LabelsCli, QuietWithoutARuntimeFolder) {
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("list.txt"));
    writeBytes(list, "1|06001||R1||||||\r\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without XDG_RUNTIME_DIR on the offscreen platform, Qt writes a warning naming that variable.
    // The --verbose run shows this, while the plain run must keep stderr empty.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QStringList args{QStringLiteral("labels"), QStringLiteral("--layout"), QStringLiteral("1"),
                           QStringLiteral("--out"), dir.filePath(QStringLiteral("x.pdf")), list};
    const CliRun quiet = cli(args, env);
    EXPECT_EQ(quiet.code, 0);
    EXPECT_EQ(u8(quiet.err), "");
    const CliRun verbose = cli(args + QStringList{QStringLiteral("--verbose")}, env);
    EXPECT_EQ(verbose.code, 0);
    EXPECT_TRUE(verbose.err.contains(QStringLiteral("XDG_RUNTIME_DIR"))) << u8(verbose.err);
}

// The count is of labels drawn, and rows without any postcode are named before the file is written.
TEST(LabelsCli, CountsDrawnLabelsAndNamesRowsWithoutAPostcode) {
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("list.txt"));
    // Rows 2 and 4 have neither postcode. Row 3 has only 원본우편번호, and that is enough for it not to
    // be named.
    writeBytes(list, "1|06001||R1||||||\r\n2|||R2||||||\r\n3||123-456|R3||||||\r\n4|||R4||||||\r\n");
    const QString pdf = dir.filePath(QStringLiteral("x.pdf"));
    const CliRun run = cli({QStringLiteral("labels"), QStringLiteral("--layout"), QStringLiteral("5"),
                            QStringLiteral("--out"), pdf, list});
    EXPECT_EQ(run.code, 0) << u8(run.err);
    // All four rows are drawn on one page of layout 5, including the two without a postcode, so
    // the count is 4, not 2.
    EXPECT_TRUE(run.out.contains(QStringLiteral("1쪽, 라벨 4개"))) << u8(run.out);
    EXPECT_TRUE(run.err.contains(QStringLiteral("우편번호가 없는 행 2개 (2, 4번)"))) << u8(run.err);
    EXPECT_EQ(rowsOnPage(readPdf(pdf), 1), QList<int>({1, 2, 3, 4}));
}

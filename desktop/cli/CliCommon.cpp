/*
 * Provides what the dorvanta-cli commands share: the help text, a small option reader,
 * standard-input decoding, UTF-8 line output to standard output and standard error, and the steps
 * that open the database and start the engine. The checking helpers report a failure as one line
 * on standard error and return false, so a caller stops on false without printing anything itself.
 * Commands read input through readStandardInput, write result rows with out and messages with err,
 * and call reportDataProblem, openDatabase or startEngine before their work.
 */
#include "CliCommon.h"

#include <QFile>
#include <QStringDecoder>
#include <cstdio>

#include "logic/base/Cp949.h"
#include "logic/base/DataModule.h"
#include "logic/base/EngineStart.h"
#include "logic/datacheck/DataCheck.h"

namespace cli {

// The help text, kept as UTF-8 bytes. The exit codes it lists are the Exit values 0 kFound, 1
// kNothing and 2 kUsage.
const char *const kHelp =
    "사용법: dorvanta-cli 명령 [옵션] [인자...]\n"
    "\n"
    "명령:\n"
    "  find 검색어...      검색어를 분석해 주소 DB와 주소 엔진에서 찾습니다(주 화면과 같은 검색).\n"
    "                      결과 한 줄에 우편번호, 주소, 영문 주소를 탭으로 나누어 씁니다.\n"
    "                      --fields: 결과 행의 아홉 항목(우편번호, 주소, 영문 주소, 시작 번호,\n"
    "                      끝 번호, 축약 주소, 기본 주소, 지하 주소, 단일 주소 표시)을 모두 씁니다.\n"
    "  parse [주소...]     주소마다 주소 엔진으로 우편번호를 찾아 우편번호, 결과 코드, 주소 유형\n"
    "                      (-1 인식 못함, 0 지번, 1 도로명, 2 사서함), 주소를 탭으로 나누어 씁니다.\n"
    "                      주소를 주지 않으면 표준 입력의 줄마다 찾습니다(UTF-8, 아니면 CP949).\n"
    "  update [--yes]      업데이트 서버의 목록과 파일 날짜를 비교해 새 파일의 이름을 씁니다.\n"
    "                      --yes: 받아서 설치 프로그램을 실행합니다(프로그램을 시작할 때와 같음).\n"
    "                      --program 폴더: dorvanta.ini 와 update/ 가 있는 프로그램 폴더.\n"
    "                      종료 코드 0 완료, 1 받지 않음 또는 실패, 2 사용법 또는 파일 날짜 오류.\n"
    "  labels --layout 번호 --out 파일.pdf 목록파일\n"
    "                      주소 목록을 A4 라벨 PDF 로 씁니다(dorvanta-cli labels --help).\n"
    "  convert 입력 출력   주소록 파일(텍스트 CP949/UTF-8, .xls, .xlsx)을 주소록관리의 불러오기처럼\n"
    "                      읽어 파일저장처럼 씁니다(출력 이름이 .txt 면 \"|\" 구분 텍스트, .xlsx, .xls).\n"
    "                      --delimiter 문자|tab (기본 \"|\"), --columns 원본우편번호,주소1,주소2,수취인,\n"
    "                      전화1,전화2 의 열 번호(0 은 없음, 기본 1,2,3,4,5,6), --skip-first 첫 줄 제외,\n"
    "                      --sheets 시트 번호들(기본 1), --utf8 텍스트를 UTF-8 로, --no-header 제목 줄 없이,\n"
    "                      --force 같은 이름의 파일을 덮어씀. 최대 150,000건.\n"
    "  replace 찾을내용 바꿀내용\n"
    "                      표준 입력의 주소 목록(한 줄에 한 행, 칸은 탭으로 구분, 최대 150,000행)에서\n"
    "                      찾을내용을 모두 바꿔(대소문자 구분) 표준 출력에 씁니다. 바꾼 칸 수는\n"
    "                      표준 오류에 씁니다(주소록 화면의 \"모두바꾸기\"와 같음).\n"
    "  assign [주소...]    주소록 화면의 우편번호 부여와 같은 규칙으로 주소마다 우편번호를 찾습니다\n"
    "                      (괄호 내용을 지우고 한 번, 실패하면 시도 보완, 아파트 표기, 번지와\n"
    "                      행정구역 띄어쓰기를 고쳐 한 번 더). 우편번호(실패하면 빈 칸), \"성공\" 또는\n"
    "                      실패 유형(\"유형1\"~\"유형8\"), 주소를 탭으로 나누어 씁니다. 주소를 주지\n"
    "                      않으면 표준 입력의 줄마다 찾습니다(UTF-8, 아니면 CP949).\n"
    "  suggest [주소...]   주소록 화면의 주소정제처럼 주소 DB에서 고친 주소를 찾습니다. 맞는 곳이\n"
    "                      하나면 그 주소를, 여럿이면 후보 주소를 한 줄에 하나씩 씁니다. 주소를 주지\n"
    "                      않으면 표준 입력의 줄마다 찾습니다(UTF-8, 아니면 CP949).\n"
    "  delivery [우편번호...]\n"
    "                      우편번호마다(\"-\" 는 빼고) 주소 DB 의 집배코드를 찾아 우편번호와 집배코드\n"
    "                      (없으면 빈 칸)를 탭으로 나누어 씁니다(주소록 화면의 집배코드 생성과 같음).\n"
    "                      우편번호를 주지 않으면 표준 입력의 줄마다 찾습니다(UTF-8, 아니면 CP949).\n"
    "  bulk --out 폴더 파일\n"
    "                      대량 주소 작업: 텍스트(최대 10,000,001줄) 또는 엑셀 첫 시트(최대 1,000,001행)의\n"
    "                      줄마다 우편번호를 부여해 폴더에 \"이름_성공\", \"이름_실패\" 파일을 씁니다\n"
    "                      (빈 줄에서 끝남). 끝나면 전체, 변환, 실패, 유형별 건수와 처리시간을 씁니다.\n"
    "                      --delimiter 구분자(\"|\" \";\" \":\" \",\" tab, 기본 \"|\"), --columns 원본우편번호,\n"
    "                      주소1,주소2,수취인,전화1,전화2 의 열 번호(0 은 없음, 기본 1,2,3,4,5,6),\n"
    "                      --skip-first 첫 줄 제외, --threads 처리 스레드 수(기본 0: 코어마다 하나).\n"
    "                      파일 대신 - 를 주면 표준 입력의 줄마다 순번, 우편번호(실패하면 빈 칸), 여섯 항목,\n"
    "                      \"성공\" 또는 실패 유형을 \"|\"로 나누어 입력 순서대로 표준 출력에 씁니다.\n"
    "                      종료 코드 0 완료, 1 파일을 열 수 없거나 건수 초과, 2 사용법 또는 데이터 오류.\n"
    "  verify              데이터 폴더의 파일을 ZipDB/manifest 의 크기와 SHA-256 으로 검사합니다.\n"
    "                      파일마다 \"정상\", \"없음\", \"크기 다름\", \"내용 다름\"과 이름을 씁니다.\n"
    "\n"
    "옵션:\n"
    "  --data 폴더         ZipDB/ 와 db/ 가 있는 데이터 폴더(기본: 환경 변수 DORVANTA_HOME,\n"
    "                      없으면 프로그램이 있는 폴더)\n"
    "  --header            (find, parse) 첫 줄에 열 이름을 씁니다.\n"
    "  --version           프로그램 버전을 보여 줍니다.\n"
    "  --help, -h          이 도움말을 보여 줍니다.\n"
    "\n"
    "parse 의 결과 코드:\n"
    "  0  우편번호를 찾았습니다.\n"
    "  -1 주소 엔진이 데이터를 아직 읽지 못했습니다.\n"
    "  1  첫 낱말이 시도(광역시, 도) 이름이 아니거나 7자보다 깁니다.\n"
    "  2  시군구, 도로, 읍면동이나 리 이름이 앞의 이름 아래에 없습니다(또는 사서함 우체국이 없습니다).\n"
    "  3  번지나 건물번호가 그 곳의 번호에 없습니다.\n"
    "  4  이름은 모두 맞지만 번호가 없습니다(주소가 덜 적혔습니다).\n"
    "  5  번호의 모양을 받아들일 수 없습니다.\n"
    "  6  건물 동 번호가 그 건물의 동 범위 밖입니다.\n"
    "  7  사서함을 찾지 못했거나 사서함 뒤에 번호가 없습니다.\n"
    "  8  건물번호 자리에 동이나 이름이 있는데 맞는 건물이 없습니다.\n"
    "  9  주소가 2자보다 짧습니다.\n"
    "  10 찾았다고 했지만 우편번호가 없습니다.\n"
    "\n"
    "종료 코드: 0 결과 있음(parse: 우편번호를 하나라도 찾음, verify: 모두 정상), 1 결과 없음(find, parse),\n"
    "           변환 실패(convert), 바꾼 칸 없음(replace), 우편번호를 찾지 못한 주소가 있음(assign),\n"
    "           고친 주소를 찾지 못한 주소가 있음(suggest),\n"
    "           집배코드가 없는 우편번호가 있음(delivery) 또는 손상된 파일(verify),\n"
    "           2 사용법 또는 데이터 오류.\n"
    "입출력은 UTF-8 이며(표준 입력은 CP949 도 읽습니다), 주소 엔진과는 CP949 로 주고받습니다.\n";

// A single pass in which --data takes the next argument. --fields and --header are known only when
// allowFields is set, and otherwise fall into the unknown-option error. Any other argument not
// starting with "--", "-" and "-h" included, becomes a word. For example, {"--data", "/d", "서울"}
// gives dataDir "/d" and words {"서울"}, and a later --data overrides an earlier one.
bool parseOptions(const QStringList &args, bool allowFields, Options &options, QString &error) {
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QStringLiteral("--data")) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("--data 뒤에 데이터 폴더를 적어 주세요.");
                return false;
            }
            // The pre-increment skips the value so it is not read again as a word, even when the
            // value itself starts with "--".
            options.dataDir = args[++i];
        } else if (allowFields && a == QStringLiteral("--fields")) {
            options.fields = true;
        } else if (allowFields && a == QStringLiteral("--header")) {
            options.header = true;
        } else if (a.startsWith(QStringLiteral("--"))) {
            error = QStringLiteral("알 수 없는 옵션입니다: ") + a;
            return false;
        } else {
            options.words.append(a);
        }
    }
    return true;
}

QString readStandardInput() {
    QFile in;
    // An unopenable standard input gives an empty string, the same as empty input.
    if (!in.open(stdin, QIODevice::ReadOnly)) return {};
    QByteArray bytes = in.readAll();
    // The UTF-8 BOM is removed before either decode, so it never shows up as U+FEFF at the start
    // of the first line.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    // The decoder sees the whole buffer at once, so a single invalid sequence anywhere sets
    // hasError and sends the entire input to CP949.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? cp949::decode(bytes) : text;
}

void out(const QString &line) {
    // A newline is appended and the line is encoded as UTF-8 whatever the locale; standard output
    // is not flushed here.
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
}

void err(const QString &line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

bool reportDataProblem(const DataProblem &problem) {
    if (problem.ok()) return true;
    QString text = problem.message;
    // CR becomes LF so that messages using CR as a line break print as separate lines; a "\r\n"
    // pair becomes a blank line.
    text.replace(QStringLiteral("\r"), QStringLiteral("\n"));
    err(text);
    return false;
}

bool openDatabase(TdmMain &dm) {
    // The size is checked first, and the database is opened only when the size passes. Both
    // failures give the same message, followed by the path.
    if (dm.databaseSizeOk() && dm.openDatabase()) return true;
    err(TdmMain::kDatabaseSizeMessage + QStringLiteral(" (") + dm.databasePath() + QLatin1Char(')'));
    return false;
}

bool startEngine(const QString &dataDir) {
    if (!StartEngine(dataDir)) {
        // "ZipDB/" is appended to dataDir as given, with no separator added in between.
        err(QStringLiteral("주소 엔진 데이터가 없습니다: ") + dataDir + QStringLiteral("ZipDB/"));
        return false;
    }
    // Loading is waited for here, so a command that gets true can query the engine at once.
    if (!WaitForEngine()) {
        err(QStringLiteral("주소 엔진이 데이터를 읽지 못했습니다."));
        return false;
    }
    return true;
}

}  // namespace cli

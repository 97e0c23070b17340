#include "CliCommon.h"

#include <cstdio>

#include "logic/base/EngineStart.h"

namespace cli {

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
    "                      주소를 주지 않으면 표준 입력의 줄마다 찾습니다.\n"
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
    "\n"
    "옵션:\n"
    "  --data 폴더         ZipDB/ 와 db/ 가 있는 데이터 폴더(기본: 환경 변수 DORVANTA_HOME,\n"
    "                      없으면 프로그램이 있는 폴더)\n"
    "  --help, -h          이 도움말을 보여 줍니다.\n"
    "\n"
    "종료 코드: 0 결과 있음, 1 결과 없음(find) 또는 변환 실패(convert), 2 사용법 또는 데이터 오류.\n"
    "종료 코드: 0 결과 있음, 1 결과 없음(find) 또는 바꾼 칸 없음(replace), 2 사용법 또는 데이터 오류.\n"
    "종료 코드: 0 결과 있음, 1 결과 없음(find) 또는 우편번호를 찾지 못한 주소가 있음(assign),\n"
    "           2 사용법 또는 데이터 오류.\n"
    "입출력은 UTF-8 이며, 주소 엔진과는 CP949 로 주고받습니다.\n";

bool parseOptions(const QStringList &args, bool allowFields, Options &options, QString &error) {
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QStringLiteral("--data")) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("--data 뒤에 데이터 폴더를 적어 주세요.");
                return false;
            }
            options.dataDir = args[++i];
        } else if (allowFields && a == QStringLiteral("--fields")) {
            options.fields = true;
        } else if (a.startsWith(QStringLiteral("--"))) {
            error = QStringLiteral("알 수 없는 옵션입니다: ") + a;
            return false;
        } else {
            options.words.append(a);
        }
    }
    return true;
}

void out(const QString &line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
}

void err(const QString &line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

bool startEngine(const QString &dataDir) {
    if (!StartEngine(dataDir)) {
        err(QStringLiteral("주소 엔진 데이터가 없습니다: ") + dataDir + QStringLiteral("ZipDB/"));
        return false;
    }
    if (!WaitForEngine()) {
        err(QStringLiteral("주소 엔진이 데이터를 읽지 못했습니다."));
        return false;
    }
    return true;
}

}  // namespace cli

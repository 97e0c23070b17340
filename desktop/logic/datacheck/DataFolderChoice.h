// "데이터 폴더…": a folder the user chooses is checked with the data checks before the program
// switches to it; only a folder that can serve is stored (dorvanta.ini, [DATA] FOLDER=).
#pragma once

#include <QString>

struct DataFolderChoice {
    bool stored = false;
    QString message;  // Korean, for a message box ("\r" between lines): what was done or what is wrong
};

// Checks `folder` (every data file, their sizes against the manifest, the database readable);
// when it can serve, stores it in dorvanta.ini of `programDir`. The program answers from it from
// its next start.
DataFolderChoice ChooseDataFolder(const QString &programDir, const QString &folder);

inline const QString kDataFolderStored =
    QStringLiteral("데이터 폴더를 바꿨습니다: %1\r프로그램을 다시 시작하면 이 자료로 찾습니다.");
inline const QString kDataFolderRefused = QStringLiteral("이 폴더로 바꾸지 않았습니다. 지금 자료를 그대로 씁니다.");
inline const QString kDataFolderNotStored = QStringLiteral("설정 파일(%1)에 데이터 폴더를 저장하지 못했습니다.");

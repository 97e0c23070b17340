// Qt's own texts in Korean (message-box buttons "확인", "예", "아니요", "취소"...).
#pragma once

class QCoreApplication;

// Loads Qt's Korean translation (qtbase_ko, Debian package qt6-translations-l10n) into the
// application; false when it is not installed, and Qt's texts stay English.
bool InstallKoreanTranslation(QCoreApplication &app);

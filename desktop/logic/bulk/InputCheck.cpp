/*
 * Classifies an input by its first bytes as text, empty or binary, and gives the refusal text for
 * the last two.
 */
#include "logic/bulk/InputCheck.h"

#include <QFile>

namespace bulk {

InputKind inputKindOf(const QByteArray &start) {
    // A UTF-16 byte-order mark counts as text at once, since UTF-16 text of ASCII characters holds
    // NUL bytes. A UTF-8 mark is skipped, so input of just EF BB BF has size 3 <= 3 and is empty.
    if (start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF")) return InputKind::Text;
    const qsizetype body = start.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (start.size() <= body) return InputKind::Empty;
    return start.indexOf('\0', body) >= 0 ? InputKind::Binary : InputKind::Text;
}

InputKind textFileKind(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return InputKind::Text;
    return inputKindOf(file.read(kInputCheckBytes));
}

QString inputRefusedText(InputKind kind, const QString &path) {
    const bool stream = path.isEmpty();
    switch (kind) {
    case InputKind::Empty:
        return stream ? QStringLiteral("표준 입력이 비어 있습니다.") : path + QStringLiteral(" 파일이 비어 있습니다.");
    case InputKind::Binary:
        return stream ? QStringLiteral("표준 입력이 텍스트가 아닙니다(NUL 바이트가 있는 이진 자료).")
                      : path + QStringLiteral(" 파일은 텍스트 파일이 아닙니다(NUL 바이트가 있는 이진 파일).");
    default:
        return QString();
    }
}

}  // namespace bulk

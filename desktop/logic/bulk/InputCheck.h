// Whether a text input can be run at all, judged on its first bytes before anything is written:
// an input without a byte beyond a UTF-8 byte-order mark is empty; one with a NUL byte (outside a
// UTF-16 file, which starts with its byte-order mark) is not text.
#pragma once

#include <QByteArray>
#include <QString>

namespace bulk {

enum class InputKind { Text, Empty, Binary };

// Bytes looked at: a file's first block, or what a stream holds once it has given this many
// bytes or ended.
inline constexpr qsizetype kInputCheckBytes = 1 << 16;

InputKind inputKindOf(const QByteArray &start);

// The first kInputCheckBytes of the file at `path`; Text when it cannot be read (opening it
// reports that).
InputKind textFileKind(const QString &path);

// "<path> 파일이 비어 있습니다." / "<path> 파일은 텍스트 파일이 아닙니다(이진 파일)."; an empty `path`
// names standard input. Empty for Text.
QString inputRefusedText(InputKind kind, const QString &path);

}  // namespace bulk

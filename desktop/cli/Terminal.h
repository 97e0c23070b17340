// What a dorvanta-cli command reads from and writes to the terminal: lines in UTF-8, standard
// input in UTF-8 or CP949, technical detail only under --verbose.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace cli {

void out(const QString &line);  // a line on standard output
// A message on standard error; the "\r" line breaks of message-box texts become line feeds.
void err(const QString &text);

// --verbose: technical detail (system error texts, Qt's and the engine's own messages) is shown.
void setVerbose(bool on);
// `text`, followed by `detail` in brackets under --verbose.
QString withDetail(const QString &text, const QString &detail);
// Qt's own warnings (a missing runtime folder, fonts, drivers) go to standard error only under
// --verbose.
void keepQtMessagesForVerbose();

// All of standard input, decoded as one text (logic/base/InputText.h); a byte-order mark at its start is dropped.
QString readStandardInput();

// The items a command works on: its `words` as given, or else each line of standard input
// (decoded line by line as it arrives, a byte-order mark at the start dropped), cut by `trim`,
// blank lines skipped.
using Trim = QString (*)(const QString &);
void forEachItem(const QStringList &words, Trim trim, const std::function<void(const QString &)> &use);

}  // namespace cli

// Feeds the update server's list files to the desktop program's list reader and the folder
// rules, and the same bytes to the update library's "|"-separated argument lists.
//
// Invariants, beyond "no crash":
//   - at most 255 entries (lines 2..256), names and fields without line breaks;
//   - an entry that is not refused names a plain file (no separator, no NUL, not "." or "..")
//     in a folder that stays inside the folder its token or the program folder stands for;
//   - splitList gives no empty entry and loses no text but the separators; splitSizes gives one
//     size per entry, none negative.
#include <QByteArray>
#include <QDir>
#include <QString>

#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "logic/update/UpdateList.h"
#include "updatelib/core/ListSplit.h"

namespace {

const update::FolderTokens kTokens{QStringLiteral("/fuzz/program/"), QStringLiteral("/fuzz/desktop/"),
                                   QStringLiteral("/fuzz/home/")};

bool inside(const QString &path, const QString &root) { return path.startsWith(root); }

void checkEntry(const update::TUp_fileinfo &e) {
    for (const QString *field : {&e.name, &e.size, &e.date, &e.folder, &e.subFolder}) {
        FUZZ_CHECK(!field->contains(u'\n'));
        FUZZ_CHECK(!field->contains(u'\r'));
    }
    if (!e.refused.isEmpty()) return;
    FUZZ_CHECK(!e.name.isEmpty() && e.name != QStringLiteral(".") && e.name != QStringLiteral(".."));
    FUZZ_CHECK(!e.name.contains(u'/') && !e.name.contains(u'\\') && !e.name.contains(QChar(0)));
    FUZZ_CHECK(!e.folder.contains(QChar(0)) && !e.subFolder.contains(QChar(0)));
    FUZZ_CHECK(e.folder.endsWith(u'/'));
    FUZZ_CHECK(e.subFolder.isEmpty() || e.subFolder.endsWith(u'/'));
    // The file the update check writes, with every "." and ".." folded.
    const QString target = QDir::cleanPath(e.folder + e.subFolder + e.name);
    FUZZ_CHECK(inside(target, kTokens.programDir) || inside(target, kTokens.desktopDir) ||
               inside(target, kTokens.homeDir));
}

void checkArgumentList(const std::string &text) {
    const std::vector<std::string> entries = telvora::splitList(text);
    std::string joined, squeezed;
    for (const std::string &entry : entries) {
        FUZZ_CHECK(!entry.empty());
        FUZZ_CHECK(entry.find('|') == std::string::npos);
        joined += entry;
    }
    for (const char c : text)
        if (c != '|') squeezed += c;
    FUZZ_CHECK(joined == squeezed);
    const std::vector<std::int64_t> sizes = telvora::splitSizes(text);
    FUZZ_CHECK(sizes.size() == entries.size());
    for (const std::int64_t s : sizes) FUZZ_CHECK(s >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    update::UpdateList list = update::parseUpdateList(bytes);
    FUZZ_CHECK(list.entries.size() < update::kMaxListLines);
    FUZZ_CHECK(!list.date.contains(u'\n'));
    update::resolveFolders(list.entries, kTokens);
    for (const update::TUp_fileinfo &e : list.entries) checkEntry(e);
    checkArgumentList(std::string(reinterpret_cast<const char *>(data), size));
    return 0;
}

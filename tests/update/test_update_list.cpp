// The list format: the "UPDATE" line, entries and their parts, the 256-line cut, folder tokens
// and the entries refused for names or folders that leave their place.
#include <gtest/gtest.h>

#include <string>

#include "logic/base/Cp949.h"
#include "logic/update/UpdateList.h"

using update::parseUpdateList;
using namespace std::string_literals;

namespace {

// Converts to a UTF-8 std::string so gtest prints Hangul readably on failure.
std::string u8(const QString &s) { return s.toStdString(); }

// The text is encoded with cp949::encode, so the parser must decode it, as the name 주소.txt shows.
// The first line's key matches case-insensitively, with blanks around "=" trimmed. The line
// without "=" and the later UPDATE line give no entries, so four of the seven lines do.
TEST(UpdateList, LinesAndParts) {
    const auto list = parseUpdateList(cp949::encode(QStringLiteral(
        "update = 2025-03-01\r\n"
        "no separator here\r\n"
        "a.txt=12,2025-02-01,$app,\r\n"
        "Dorvanta=3500,2025-02-02,$app, update\\ \r\n"
        "주소.txt=1,2025-02-03,$desk,sub\\dir, more\n"
        "UPDATE=2030-01-01\n"
        "short=7")));
    EXPECT_EQ(u8(list.date), "2025-03-01");
    ASSERT_EQ(list.entries.size(), 4);
    const auto &a = list.entries[0];
    // With no sub-folder the sub-folder part is empty and the flag defaults to "N".
    EXPECT_EQ(u8(a.name + u'|' + a.size + u'|' + a.date + u'|' + a.folder + u'|' + a.subFolder + u'|' + a.flag),
              "a.txt|12|2025-02-01|$app||N");
    // Backslashes become slashes, the trailing blank goes, and the sub-folder ends with one slash.
    EXPECT_EQ(u8(list.entries[1].subFolder), "update/");
    EXPECT_EQ(u8(list.entries[2].name), "주소.txt");
    // Commas after the folder stay inside the sub-folder text.
    EXPECT_EQ(u8(list.entries[2].subFolder), "sub/dir, more/");
    // "short=7" has only a size, so the date is empty.
    EXPECT_EQ(u8(list.entries[3].size + u'|' + list.entries[3].date), "7|");
    // Entries are read from the second line on.
    EXPECT_TRUE(parseUpdateList("a.txt=1,2025-01-01,$app,").entries.isEmpty());
}

// With 300 entries after the date line, reading stops at 256 lines: that is 255 entries, ending
// with f255.
TEST(UpdateList, ReadUpTo256Lines) {
    QByteArray text = "UPDATE=2025-03-01\n";
    for (int i = 1; i <= 300; ++i) text += "f" + QByteArray::number(i) + "=1,2025-01-01,$app,\n";
    const auto list = parseUpdateList(text);
    ASSERT_EQ(list.entries.size(), 255);
    EXPECT_EQ(u8(list.entries.last().name), "f255");
}

// Tokens map as follows: $app, $user and empty give the first path; $sys and $win the third; $desk
// the second. A plain name is appended to the first path with a slash. Parent steps, a drive path
// or a NUL byte refuse the entry, and the reason's first word names the part that failed.
TEST(UpdateList, FolderTokensAndRefusedEntries) {
    const update::FolderTokens tokens{QStringLiteral("/p/"), QStringLiteral("/desk/"), QStringLiteral("/home/u/")};
    const struct {
        std::string line;
        const char *folder, *refused;  // refused: the start of the reason, "" when usable
    } cases[] = {
        {"a=1,2025-01-01,$app,", "/p/", ""},
        {"a=1,2025-01-01,$sys,", "/home/u/", ""},
        {"a=1,2025-01-01,$win,", "/home/u/", ""},
        {"a=1,2025-01-01,$desk,", "/desk/", ""},
        {"a=1,2025-01-01,$user,", "/p/", ""},
        {"a=1,2025-01-01,,", "/p/", ""},
        {"a=1,2025-01-01,ZipDB,", "/p/ZipDB/", ""},
        {"a=1,2025-01-01,..\\up,", "", "folder"},
        {"a=1,2025-01-01,C:\\Windows,", "", "folder"},
        {"a=1,2025-01-01,$app,..\\..\\", "", "sub-folder"},
        {"..\\a=1,2025-01-01,$app,", "", "name"},
        {"../a=1,2025-01-01,$app,", "", "name"},
        {"a\0b=1,2025-01-01,$app,"s, "", "name"},
        {"a=1,2025-01-01,sub\0dir,"s, "", "folder"},
        {"a=1,2025-01-01,$app,sub\0dir"s, "", "sub-folder"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // The case line follows a date line, so it is the only entry.
        auto list = parseUpdateList(QByteArray("UPDATE=2025-01-01\n") + QByteArray::fromStdString(c.line));
        update::resolveFolders(list.entries, tokens);
        // Refused entries stay in the list, marked through `refused`.
        ASSERT_EQ(list.entries.size(), 1);
        EXPECT_EQ(list.entries[0].refused.section(u' ', 0, 0).toStdString(), c.refused);
        // The folder is checked only for usable entries.
        if (*c.folder) {
            EXPECT_EQ(u8(list.entries[0].folder), c.folder);
        }
    }
}

}  // namespace

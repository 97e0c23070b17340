// Unpacking real zip archives: the name rules keep everything inside the extraction root,
// links are never followed or made, attributes and times are applied, damaged data never
// replaces a file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "TempFolder.h"
#include "ZipMaker.h"
#include "updatelib/core/EntryNames.h"
#include "updatelib/core/Unpack.h"

using namespace updatefx;

namespace {

ZipEntry entry(std::string name, std::string data) {
    ZipEntry e;
    e.name = std::move(name);
    e.data = std::move(data);
    return e;
}

bool skippedContains(const telvora::UnpackReport &r, const std::string &name) {
    // Skipped entries begin with the entry name followed by a colon. Matching that prefix, colon
    // included, keeps "a" from matching an entry named "ab".
    for (const std::string &s : r.skipped)
        if (s.rfind(name + ":", 0) == 0) return true;
    return false;
}

TEST(EntryNames, RulesAndTheRootCheck) {
    // Cleaning removes a drive prefix and leading climbing parts, as the first four rows show. It
    // leaves "../evil.txt" and "a/../../x" (cleaned to "../x") for relativeEntryPath to refuse.
    // relativeEntryPath also turns backslashes into slashes, drops "." parts, and refuses names
    // that resolve to the root itself ("d/..") or to nothing ("C:").
    const struct {
        const char *stored, *cleaned, *relative;  // relative null: skipped
    } cases[] = {
        {"..\\..\\Windows\\x.dll", "Windows\\x.dll", "Windows/x.dll"},
        {"C:\\tmp\\a.txt", "tmp\\a.txt", "tmp/a.txt"},
        {"/etc/passwd", "etc/passwd", "etc/passwd"},
        {"C:/../..\\x", "x", "x"},
        {"a\\..\\b", "b", "b"},
        {"a/b/c.txt", "a/b/c.txt", "a/b/c.txt"},
        {"x/./y", "x/./y", "x/y"},
        {"../evil.txt", "../evil.txt", nullptr},
        {"a/../../x", "../x", nullptr},
        {"d/..", "d/..", nullptr},
        {"C:", "", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string cleaned = telvora::cleanEntryName(c.stored);
        EXPECT_EQ(cleaned, c.cleaned);
        const auto relative = telvora::relativeEntryPath(cleaned);
        if (c.relative) {
            ASSERT_TRUE(relative.has_value());
            EXPECT_EQ(*relative, c.relative);
        } else {
            EXPECT_FALSE(relative.has_value());
        }
    }
}

class UnpackTest : public ::testing::Test {
protected:
    // Each test starts from an empty root. The archive lives beside it, outside, so listing dir
    // shows whether anything escaped.
    void SetUp() override { ASSERT_EQ(mkdir(root().c_str(), 0755), 0); }
    std::string root() const { return dir / "root/"; }
    std::string archive() const { return dir / "update.zip"; }
    // Writes the entries to a fresh zip and unpacks it into root, returning the report.
    telvora::UnpackReport unpack(const std::vector<ZipEntry> &entries) {
        EXPECT_TRUE(makeZip(archive(), entries));
        return telvora::unpackArchive(archive(), root());
    }
    TempFolder dir;
};

TEST_F(UnpackTest, EveryEntryLandsInsideTheRootOrIsSkipped) {
    ZipEntry link = unixEntry("link", "/etc/passwd", S_IFLNK | 0777);
    ZipEntry folder = entry("d/", "");
    folder.externalAttributes = 0x10;
    // Of the nine entries, four files are written (x.dll, a.txt, c.txt, zero.txt) and the folder
    // entry only creates d. Four are skipped: the 260-byte name, the two that still climb out
    // after cleaning, and the link.
    const auto report = unpack({entry(std::string(260, 'n'), "long"), entry("..\\..\\Windows\\x.dll", "dll"), entry("C:\\tmp\\a.txt", "a"),
                                entry("a/b/c.txt", "c"), entry("../evil.txt", "evil"), entry("a/../../up.txt", "up"),
                                link, folder, entry("zero.txt", "")});
    EXPECT_TRUE(report.opened);
    EXPECT_EQ(readFile(root() + "Windows/x.dll"), "dll");
    EXPECT_EQ(readFile(root() + "tmp/a.txt"), "a");
    EXPECT_EQ(readFile(root() + "a/b/c.txt"), "c");
    EXPECT_TRUE(std::filesystem::is_directory(root() + "d"));
    EXPECT_TRUE(std::filesystem::exists(root() + "zero.txt"));
    EXPECT_EQ(std::filesystem::file_size(root() + "zero.txt"), 0u);
    EXPECT_EQ(report.filesWritten, 4);
    EXPECT_EQ(report.skipped.size(), 4u) << "the name over 259 bytes too";
    EXPECT_TRUE(skippedContains(report, "../evil.txt"));
    EXPECT_TRUE(skippedContains(report, "a/../../up.txt"));
    EXPECT_TRUE(skippedContains(report, "link"));
    EXPECT_FALSE(std::filesystem::exists(root() + "link"));
    // Only root and the archive exist in dir, so no entry was written above the root.
    EXPECT_EQ(listFolder(dir.path()), (std::vector<std::string>{"root", "update.zip"}));
    EXPECT_EQ(listFolder(root()), (std::vector<std::string>{"Windows", "a", "d", "tmp", "zero.txt"}));
}

TEST_F(UnpackTest, ALinkAlreadyInTheRootIsNotFollowed) {
    ASSERT_EQ(mkdir((dir / "outside").c_str(), 0755), 0);
    // A link inside root that points outside it. An entry under this link must be skipped rather
    // than written through it.
    ASSERT_EQ(symlink((dir / "outside").c_str(), (root() + "out").c_str()), 0);
    writeFile(dir / "outside/target.txt", "kept");
    ASSERT_EQ(symlink((dir / "outside/target.txt").c_str(), (root() + "file-link").c_str()), 0);
    const auto report = unpack({entry("out/x.txt", "x"), entry("file-link", "replaced")});
    EXPECT_TRUE(skippedContains(report, "out/x.txt"));
    // The listing proves nothing new appeared in the outside folder through the skipped entry.
    EXPECT_EQ(listFolder(dir / "outside"), std::vector<std::string>{"target.txt"});
    // The link itself is replaced by the entry; its target stays as it was.
    EXPECT_EQ(readFile(dir / "outside/target.txt"), "kept");
    EXPECT_EQ(readFile(root() + "file-link"), "replaced");
    EXPECT_FALSE(std::filesystem::is_symlink(root() + "file-link"));
}

TEST_F(UnpackTest, AttributesAndTimesAreApplied) {
    ZipEntry readOnly = entry("readonly.txt", "r");
    // This entry has no Unix mode, only DOS attributes, and these attributes must leave the file
    // with no write bit.
    readOnly.externalAttributes = 0x21;
    ZipEntry script = unixEntry("run.sh", "#!/bin/sh\n", S_IFREG | 0755);
    ZipEntry locked = unixEntry("locked.txt", "l", S_IFREG | 0444);
    ZipEntry stamped = entry("stamped.txt", "s");
    // Flags 3 mark both a modification and an access time in the extended-timestamp extra field,
    // given in that order. They must take precedence over the entry's DOS time.
    stamped.extra = extendedTimestamp(3, {1600000000u, 1500000000u});
    const auto report = unpack({readOnly, script, locked, stamped});
    ASSERT_EQ(report.filesWritten, 4);
    struct stat st{};
    ASSERT_EQ(stat((root() + "readonly.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0222, 0u);
    std::tm local{};
    // The expected stamp is built as local broken-down time. tm_isdst -1 lets mktime decide
    // whether daylight saving applies.
    local.tm_year = 2024 - 1900, local.tm_mon = 4, local.tm_mday = 17, local.tm_hour = 10, local.tm_min = 30;
    local.tm_isdst = -1;
    EXPECT_EQ(st.st_mtime, std::mktime(&local)) << "DOS time is local time";
    // The access time gets the same value when the entry carries no separate access time.
    EXPECT_EQ(st.st_atime, std::mktime(&local));
    ASSERT_EQ(stat((root() + "run.sh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    ASSERT_EQ(stat((root() + "locked.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0222, 0u);
    ASSERT_EQ(stat((root() + "stamped.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1600000000);
    EXPECT_EQ(st.st_atime, 1500000000);
}

// The user's umask decides the permissions whatever the archive stored; nothing is world-writable.
TEST_F(UnpackTest, PermissionsFollowTheUmaskAndAreNeverWorldWritable) {
    // The expected modes show one rule. A file with any execute bit, a directory, or a folder
    // created for a path gets 0777 minus the umask; every other file gets 0666 minus the umask.
    // For example, "tool" stored as 0755 becomes 0775 under umask 002.
    const struct {
        const char *name;
        ZipEntry entry;
        mode_t under022, under002;
    } cases[] = {
        {"dos.txt", entry("dos.txt", "d"), 0644, 0664},
        {"open.txt", unixEntry("open.txt", "o", S_IFREG | 0777), 0755, 0775},
        {"plain.txt", unixEntry("plain.txt", "p", S_IFREG | 0666), 0644, 0664},
        {"tool", unixEntry("tool", "t", S_IFREG | 0755), 0755, 0775},
        {"dir", unixEntry("dir/", "", S_IFDIR | 0777), 0755, 0775},
        {"made", unixEntry("made/x.txt", "x", S_IFREG | 0666), 0755, 0775},
    };
    std::vector<ZipEntry> entries;
    for (const auto &c : cases) entries.push_back(c.entry);
    for (const mode_t mask : {mode_t(022), mode_t(002)}) {
        SCOPED_TRACE(mask);
        // The umask is process-wide, so it is restored right after the unpack.
        const mode_t saved = umask(mask);
        const auto report = unpack(entries);
        umask(saved);
        EXPECT_TRUE(report.skipped.empty());
        for (const auto &c : cases) {
            struct stat st{};
            ASSERT_EQ(stat((root() + c.name).c_str(), &st), 0) << c.name;
            EXPECT_EQ(st.st_mode & 0777, mask == 022 ? c.under022 : c.under002) << c.name;
            EXPECT_EQ(st.st_mode & S_IWOTH, 0u) << c.name;
        }
        // Gives user write permission back throughout root and empties it, so the next umask
        // starts from an empty root.
        std::system(("chmod -R u+w '" + root() + "' && rm -rf '" + root() + "'*").c_str());
    }
}

TEST_F(UnpackTest, DamagedOrMissingArchiveReplacesNothing) {
    writeFile(root() + "data.bin", "old");
    ASSERT_TRUE(makeZip(archive(), {entry("data.bin", patternBytes(20000))}));
    std::string bytes = readFile(archive());
    // Flips every seventh byte from offset 100 up to 5000, leaving the first bytes of the archive
    // alone. The entry must then be reported skipped and the old file kept.
    for (std::size_t i = 100; i < 5000; i += 7) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    writeFile(archive(), bytes);
    auto report = telvora::unpackArchive(archive(), root());
    EXPECT_TRUE(skippedContains(report, "data.bin"));
    EXPECT_EQ(readFile(root() + "data.bin"), "old");
    // No partial file is left behind: root still holds only the original.
    EXPECT_EQ(listFolder(root()), std::vector<std::string>{"data.bin"});
    report = telvora::unpackArchive(dir / "missing.zip", root());
    // A missing archive is reported through opened being false.
    EXPECT_FALSE(report.opened);
}

TEST_F(UnpackTest, NamesAreReadAsCp949UnlessFlaggedUtf8) {
    // An entry without the UTF-8 flag is read as CP949 and written under the UTF-8 form of the
    // same character, as the expected path below shows.
    ZipEntry legacy = entry("\xB0\xA1.txt", "cp949");  // 가 in CP949
    ZipEntry modern = entry("\xEB\x98\xA0.txt", "utf8");  // 똠 in UTF-8
    modern.utf8Name = true;
    const auto report = unpack({legacy, modern});
    EXPECT_EQ(report.filesWritten, 2);
    EXPECT_EQ(readFile(root() + "\xEA\xB0\x80.txt"), "cp949");
    EXPECT_EQ(readFile(root() + "\xEB\x98\xA0.txt"), "utf8");
}

}  // namespace

// The C exports as an updater program calls them. This test program runs from a folder of its
// own, so the update archive "db/roadaddr.zip" below it belongs to the tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include "LoopbackServer.h"
#include "TempFolder.h"
#include "ZipMaker.h"
#include "telvoradll.h"
#include "updatelib/core/WindowModule.h"

using namespace updatefx;

namespace {

// Display variables set or cleared for one test.
class DisplayScope {
public:
    // Saves and then unsets all three variables before touching QT_QPA_PLATFORM. A null platform
    // therefore leaves the test with no display at all, rather than whatever the shell had set.
    explicit DisplayScope(const char *platform) {
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            const char *v = std::getenv(name);
            // An unset variable is stored as nullopt, so the destructor can tell it apart from one
            // that was set to an empty value.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
        if (platform) setenv("QT_QPA_PLATFORM", platform, 1);
    }
    ~DisplayScope() {
        // Restores each saved variable: set again if it had a value, removed if it was absent.
        for (const auto &[name, value] : saved_) value ? (void)setenv(name, value->c_str(), 1) : (void)unsetenv(name);
    }

private:
    std::vector<std::pair<const char *, std::optional<std::string>>> saved_;
};

class ExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The exports look for the archive under the program's own folder, so it is written there
        // rather than in the temp folder, and TearDown deletes it.
        archiveFolder = telvora::programFolder() + "db/";
        std::filesystem::create_directories(archiveFolder);
        ZipEntry e;
        e.name = "roadaddr/data.txt";
        e.data = "unpacked";
        ASSERT_TRUE(makeZip(archiveFolder + "roadaddr.zip", {e}));
        // The old working folder is saved before the change so TearDown can return to it.
        // Unpacking lands in the current folder, which after the change is the temp folder.
        ASSERT_EQ(getcwd(oldCwd, sizeof oldCwd), oldCwd);
        ASSERT_EQ(chdir(work.path().c_str()), 0);
        server.serve("a.txt", "A");
        server.serve("b.txt", "B");
        std::filesystem::create_directories(work / "files");
    }
    void TearDown() override {
        ASSERT_EQ(chdir(oldCwd), 0);
        std::filesystem::remove(archiveFolder + "roadaddr.zip");
    }
    int download(bool hidden) {
        // Pipe-separated lists with one element per file: two names, two "1" fields, and the same
        // target folder twice.
        const std::string folders = work / "files/" + "|" + work / "files/";
        // Both exports share one signature, so the flag only picks which one is called.
        return (hidden ? downloadURLhidden : downloadURL)(server.base().c_str(), "a.txt|b.txt", "1|1", folders.c_str());
    }
    std::string archiveFolder;
    char oldCwd[4096] = {};
    TempFolder work;
    LoopbackServer server;
};

TEST_F(ExportsTest, AddIntegerAndAbout) {
    EXPECT_EQ(AddInteger(2, 3), 5);
    EXPECT_EQ(AddInteger(-7, 3), -4);
    DisplayScope noDisplay(nullptr);
    EXPECT_EQ(about(), 0);
}

TEST_F(ExportsTest, HiddenRunNeverTouchesTheArchive) {
    DisplayScope offscreen("offscreen");
    EXPECT_EQ(download(true), 0);
    EXPECT_EQ(readFile(work / "files/a.txt"), "A");
    EXPECT_EQ(readFile(work / "files/b.txt"), "B");
    EXPECT_EQ(listFolder(work.path()), std::vector<std::string>{"files"});
}

TEST_F(ExportsTest, VisibleRunUnpacksIntoTheCurrentFolderWithAndWithoutADisplay) {
    for (const char *platform : {static_cast<const char *>(nullptr), "offscreen"}) {
        SCOPED_TRACE(platform ? platform : "no display");
        DisplayScope display(platform);
        // Cleared on each pass, so the second platform must unpack again rather than find the
        // first pass's output.
        std::filesystem::remove_all(work / "roadaddr");
        EXPECT_EQ(download(false), 0);
        EXPECT_EQ(readFile(work / "roadaddr/data.txt"), "unpacked");
        EXPECT_EQ(readFile(work / "files/b.txt"), "B");
    }
}

TEST_F(ExportsTest, FailuresReachTheCaller) {
    DisplayScope noDisplay(nullptr);
    const std::string folders = work / "files/";
    EXPECT_EQ(downloadURL(server.base().c_str(), "missing.txt", "1", folders.c_str()), -1);
    // Two names and two sizes against a single folder. The test expects this mismatch to come back
    // as -2, with nothing written to the folder.
    EXPECT_EQ(downloadURLhidden(server.base().c_str(), "a.txt|b.txt", "1|1", folders.c_str()), -2);
    EXPECT_EQ(listFolder(folders), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(work / "roadaddr")) << "a failed run unpacks nothing";
}

}  // namespace

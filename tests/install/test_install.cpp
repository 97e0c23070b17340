// The package as a user gets it: cpack -G DEB, unpacked with dpkg -x into a scratch root, the
// installed programs answering from the installed data; and scripts/run.sh building only what
// the desktop program needs.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int code;
    std::string out;
};

Outcome run(const std::string &command) {
    Outcome r{-1, {}};
    FILE *p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string shellQuoted(const std::string &s) { return "'" + s + "'"; }

class Scratch {
public:
    Scratch() {
        char pattern[] = "/tmp/kestrion-install-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~Scratch() { fs::remove_all(path_); }
    const std::string &path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

TEST(RunScript, BuildsOnlyTheProgramsAndTheSampleData) {
    const Outcome targets = run("bash " KESTRION_SOURCE_DIR "/scripts/run.sh --print-targets");
    ASSERT_EQ(targets.code, 0) << targets.out;
    EXPECT_EQ(targets.out, "dorvanta\ndorvanta-cli\nsample_data\n");
    if (std::string(KESTRION_GENERATOR) != "Ninja") GTEST_SKIP() << "the command list needs Ninja";
    // Every command a fresh build of those targets runs, whatever is built already.
    Outcome commands = run("ninja -C " KESTRION_BINARY_DIR " -t commands dorvanta dorvanta-cli sample_data");
    ASSERT_EQ(commands.code, 0) << commands.out;
    // Folder names are compared below the source and build folders, whatever those are called.
    const std::vector<std::pair<std::string, std::string>> marks = {{KESTRION_BINARY_DIR, "<bin>"},
                                                                    {KESTRION_SOURCE_DIR, "<src>"}};
    for (const auto &[dir, mark] : marks)
        for (size_t at; (at = commands.out.find(dir)) != std::string::npos;) commands.out.replace(at, dir.size(), mark);
    EXPECT_NE(commands.out.find("<src>/desktop/gui/shell/uMain.cpp"), std::string::npos);
    EXPECT_NE(commands.out.find("zipdb-build --date"), std::string::npos);
    for (const char *unwanted : {"<src>/bench/", "<src>/tests/", "<src>/fuzz/", "<bin>/tests/", "<bin>/bench/", "gtest",
                                 "benchmark", "check-layout"})
        EXPECT_EQ(commands.out.find(unwanted), std::string::npos) << unwanted;
}

TEST(DebianPackage, InstallsIntoAScratchRootAndAnswersALookup) {
    Scratch scratch;
    const std::string out = scratch.path() + "/out", root = scratch.path() + "/root";
    const Outcome pack = run("cd " KESTRION_BINARY_DIR " && cpack -G DEB -B " + shellQuoted(out));
    ASSERT_EQ(pack.code, 0) << pack.out;
    std::string deb;
    for (const fs::directory_entry &e : fs::directory_iterator(out))
        if (e.path().extension() == ".deb") deb = e.path().string();
    ASSERT_FALSE(deb.empty()) << pack.out;
    const Outcome depends = run("dpkg-deb -f " + shellQuoted(deb) + " Depends");
    for (const char *package : {"libqt6sql6-sqlite", "qt6-qpa-plugins", "libqt6widgets6", "libsqlite3"})
        EXPECT_NE(depends.out.find(package), std::string::npos) << package << " in " << depends.out;
    ASSERT_EQ(run("dpkg -x " + shellQuoted(deb) + " " + shellQuoted(root)).code, 0);
    for (const char *file : {"usr/bin/dorvanta", "usr/bin/dorvanta-cli", "usr/bin/zipdb-build",
                             "usr/lib/kestrion/libKestrionPost.so.1", "usr/share/kestrion/ZipDB/manifest",
                             "usr/share/kestrion/db/telvora.db", "usr/share/kestrion/README.txt",
                             "usr/share/kestrion/help/index.html", "usr/share/applications/dorvanta.desktop",
                             "usr/share/icons/hicolor/scalable/apps/dorvanta.svg"})
        EXPECT_TRUE(fs::exists(root + "/" + file)) << file;

    // No data folder named: the installed program finds share/kestrion, and the engine library
    // through its run path (nothing of the build tree is reachable).
    const std::string env = "env -u DORVANTA_HOME -u KESTRION_HOME -u LD_LIBRARY_PATH ";
    const Outcome find = run(env + shellQuoted(root + "/usr/bin/dorvanta-cli") + " find 테헤란로 152");
    EXPECT_EQ(find.code, 0) << find.out;
    EXPECT_EQ(find.out.rfind("06236\t서울특별시 강남구 테헤란로 152", 0), 0u) << find.out;
    const Outcome verify = run(env + shellQuoted(root + "/usr/bin/dorvanta-cli") + " verify");
    EXPECT_EQ(verify.code, 0) << verify.out;
    // The desktop program starts, loads the data and searches (offscreen, saving its window).
    const std::string png = scratch.path() + "/window.png", runtime = scratch.path() + "/run";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    const Outcome gui = run(env + "XDG_RUNTIME_DIR=" + shellQuoted(runtime) + " QT_QPA_PLATFORM=offscreen DORVANTA_DEMO_QUERY='세종대로 209' DORVANTA_SCREENSHOT=" +
                        shellQuoted(png) + " " + shellQuoted(root + "/usr/bin/dorvanta"));
    EXPECT_EQ(gui.code, 0) << gui.out;
    EXPECT_TRUE(fs::exists(png));
}

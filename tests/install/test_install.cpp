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
    // The main window's library (its sources alone or in batches).
    EXPECT_NE(commands.out.find("<bin>/desktop/gui/shell/CMakeFiles/dorvanta_gui.dir/"), std::string::npos);
    EXPECT_NE(commands.out.find("zipdb-build --sample --date"), std::string::npos);
    for (const char *unwanted : {"<src>/bench/", "<src>/tests/", "<src>/fuzz/", "<bin>/tests/", "<bin>/bench/", "gtest",
                                 "benchmark", "check-layout"})
        EXPECT_EQ(commands.out.find(unwanted), std::string::npos) << unwanted;
    // The sources compile in batches (cmake/FastBuild.cmake): a few dozen compiles, not one per
    // source file (over 200).
    if (KESTRION_UNITY_BUILD) {
        size_t compiles = 0;
        for (size_t at = 0; (at = commands.out.find(" -c ", at)) != std::string::npos; ++at) ++compiles;
        EXPECT_LE(compiles, 60u);
    }
}

// The first run installs only what building and running needs; the test command everything.
TEST(RunScript, InstallsOnlyTheRunPackagesAndTheTestCommandEverything) {
    const Outcome run_ = run("bash " KESTRION_SOURCE_DIR "/scripts/install-deps.sh --run --print");
    const Outcome all = run("bash " KESTRION_SOURCE_DIR "/scripts/install-deps.sh --print");
    ASSERT_EQ(run_.code, 0) << run_.out;
    ASSERT_EQ(all.code, 0) << all.out;
    const auto lines = [](const std::string &text) {
        std::set<std::string> set;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) set.insert(line);
        return set;
    };
    const std::set<std::string> runPackages = lines(run_.out), allPackages = lines(all.out);
    for (const char *needed : {"cmake", "ninja-build", "g++", "qt6-base-dev", "libqt6sql6-sqlite", "fonts-nanum",
                               "libxlsxwriter-dev", "libgtest-dev"})
        EXPECT_EQ(runPackages.count(needed), 1u) << needed;
    for (const char *testOnly : {"libreoffice-calc-nogui", "python3-openpyxl", "xvfb", "clang", "libbenchmark-dev",
                                 "hyperfine", "poppler-utils", "dpkg-dev"}) {
        EXPECT_EQ(runPackages.count(testOnly), 0u) << testOnly;
        EXPECT_EQ(allPackages.count(testOnly), 1u) << testOnly;
    }
    for (const std::string &p : runPackages) EXPECT_EQ(allPackages.count(p), 1u) << p;
    const Outcome script = run("grep -c 'install-deps.sh --run$' " KESTRION_SOURCE_DIR "/scripts/run.sh");
    EXPECT_EQ(script.out, "1\n");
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
    EXPECT_EQ(run("dpkg-deb -f " + shellQuoted(deb) + " Suggests").out, "libreoffice-calc-nogui\n");
    EXPECT_LE(fs::file_size(deb), 15u * 1024 * 1024);
    ASSERT_EQ(run("dpkg -x " + shellQuoted(deb) + " " + shellQuoted(root)).code, 0);
    for (const char *file : {"usr/bin/dorvanta", "usr/bin/dorvanta-cli", "usr/bin/zipdb-build",
                             "usr/lib/kestrion/libKestrionPost.so.1", "usr/share/kestrion/ZipDB/manifest",
                             "usr/share/kestrion/db/telvora.db", "usr/share/kestrion/README.txt",
                             "usr/share/kestrion/help/index.html", "usr/share/applications/dorvanta.desktop",
                             "usr/share/icons/hicolor/scalable/apps/dorvanta.svg", "usr/lib/kestrion/libtelvoradll.so",
                             "usr/lib/kestrion/libtelvoradll_window.so"})
        EXPECT_TRUE(fs::exists(root + "/" + file)) << file;
    // Stripped: no debug information in any program or library.
    for (const char *file : {"usr/bin/dorvanta", "usr/bin/dorvanta-cli", "usr/bin/zipdb-build",
                             "usr/lib/kestrion/libKestrionPost.so.1", "usr/lib/kestrion/libtelvoradll.so",
                             "usr/lib/kestrion/libtelvoradll_window.so"}) {
        const Outcome sections = run("objdump -h " + shellQuoted(root + "/" + file));
        EXPECT_EQ(sections.code, 0) << file << sections.out;
        EXPECT_EQ(sections.out.find(".debug_info"), std::string::npos) << file;
        EXPECT_EQ(sections.out.find(".symtab"), std::string::npos) << file;
    }
    // The installed README and the help's section on real data name every file set the builder
    // reads, where they go and the one command; so does zipdb-build --help.
    const Outcome usage = run(shellQuoted(root + "/usr/bin/zipdb-build") + " --help");
    EXPECT_EQ(usage.code, 0);
    for (const std::string &doc : {root + "/usr/share/kestrion/README.txt", root + "/usr/share/kestrion/help/index.html",
                                   std::string("zipdb-build --help")}) {
        const std::string text = doc.front() == '/' ? run("cat " + shellQuoted(doc)).out : usage.out;
        for (const char *named : {"도로명주소 우편번호 DB", "26열", "도로명 범위", "지번 범위", "사서함", "rnaddrkor_",
                                  "jibun_rnaddrkor_", "seoul", "gyeongnam", "jeju", "zipdb-build --out "})
            EXPECT_NE(text.find(named), std::string::npos) << doc << ": " << named;
    }
    EXPECT_NE(run("cat " + shellQuoted(root + "/usr/share/kestrion/help/index.html")).out.find("<section id=\"real-data\">"),
              std::string::npos);
    // The menu entry is valid and starts a program the package holds.
    const std::string entry = root + "/usr/share/applications/dorvanta.desktop";
    const Outcome valid = run("desktop-file-validate " + shellQuoted(entry));
    EXPECT_EQ(valid.code, 0) << valid.out;
    EXPECT_EQ(valid.out, "");
    EXPECT_EQ(run("grep -x 'Exec=dorvanta' " + shellQuoted(entry)).code, 0);

    // No data folder named: the installed program finds share/kestrion, and the engine library
    // through its run path (nothing of the build tree is reachable).
    const std::string env = "env -u DORVANTA_HOME -u KESTRION_HOME -u LD_LIBRARY_PATH ";
    const Outcome find = run(env + shellQuoted(root + "/usr/bin/dorvanta-cli") + " find 테헤란로 152");
    EXPECT_EQ(find.code, 0) << find.out;
    // The installed data is the bundled sample: standard error says so first (merged here).
    EXPECT_EQ(find.out.rfind("예시 자료로 찾은 결과입니다 (실제 우편번호와 다를 수 있습니다)\n06236\t서울특별시 강남구 테헤란로 152", 0), 0u)
        << find.out;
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

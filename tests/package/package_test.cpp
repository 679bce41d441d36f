// The product as a distribution takes it: every program answers --help and
// --version without touching the screen, and quorvik-plus runs a lesson from
// an installed tree and from the unpacked .deb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/session.h"
#include "support/temporary_directory.h"

namespace fs = std::filesystem;

namespace {

const fs::path BUILD_DIR = fs::path(QUORVIK_BIN_DIR).parent_path();
const char* const PROGRAMS[] = {"addition", "subtraction", "multiplication", "division",
                                "ZORUR", "QUORVIK.EXE", "install", "quorvik-plus", "quorvik-server"};
const char* const TUTORS[] = {"addition", "subtraction", "multiplication", "division"};

// The installer is "install" on the diskette only (build/bin has it as "installer").
std::string path_of(const std::string& program) {
    if (program != "install") return program;
    return (std::filesystem::path(QUORVIK_BIN_DIR).parent_path() / "dist" / "install").string();
}

bool is_one_line(const std::string& text) {
    return !text.empty() && text.back() == '\n' && std::count(text.begin(), text.end(), '\n') == 1;
}

TEST(CommandLine, HelpAndVersionOnStandardOutputWithTheScreenUntouched) {
    for (const char* program : PROGRAMS) {
        SCOPED_TRACE(program);
        ProgramRun help = run_headless(path_of(program), "", {}, "", 0, {"--help"});
        EXPECT_EQ(help.exit_status, 0);
        EXPECT_EQ(help.raw_output.rfind(std::string("Usage: ") + program + " ", 0), 0u) << help.raw_output;
        EXPECT_EQ(help.raw_output.find("@frame"), std::string::npos) << "no screen for --help";
        EXPECT_EQ(help.error_output, "");

        ProgramRun version = run_headless(path_of(program), "", {}, "", 0, {"--version"});
        EXPECT_EQ(version.exit_status, 0);
        EXPECT_TRUE(is_one_line(version.raw_output)) << version.raw_output;
        EXPECT_NE(version.raw_output.find(program), std::string::npos);
        EXPECT_NE(version.raw_output.find(" " QUORVIK_VERSION "\n"), std::string::npos) << version.raw_output;
        EXPECT_TRUE(version.frames.empty());
    }
}

TEST(CommandLine, RefusesWhatItDoesNotTakeInOneLineWithExitStatusTwo) {
    struct Case {
        const char* program;
        std::vector<std::string> arguments;
    };
    std::vector<Case> cases;
    for (const char* program : PROGRAMS) cases.push_back({program, {"--no-such-option"}});
    for (const char* program : PROGRAMS) cases.push_back({program, {"-x"}});
    for (const char* tutor : TUTORS) cases.push_back({tutor, {"7"}});  // a tutor takes no test number here
    cases.push_back({"quorvik-plus", {"algebra"}});
    cases.push_back({"quorvik-plus", {"addition", "division"}});
    cases.push_back({"quorvik-plus", {"--window", "--help-me"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.arguments.front());
        ProgramRun run = run_headless(path_of(c.program), "", {}, "", 0, c.arguments);
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_TRUE(is_one_line(run.error_output)) << run.error_output;
        EXPECT_EQ(run.error_output.rfind(std::string(c.program) + ": ", 0), 0u) << run.error_output;
        EXPECT_EQ(run.raw_output, "") << "nothing on the screen";
    }
}

// Test number 1, one problem, 9999: the lesson of its first problem, a RETURN
// for each of its steps, until the input ends.
const std::string LESSON_INPUT = std::string("1\n") + "\n" + "G" + "1\n" + "x" + "9999\n" + std::string(400, '\n');

void expect_a_lesson(const ProgramRun& run) {
    ASSERT_GT(run.frames.size(), 5u) << run.error_output;
    EXPECT_TRUE(run.frames.front().contains("Enter test number from 1 to 32000"));
    bool lesson = std::any_of(run.frames.begin(), run.frames.end(),
                              [](const Frame& frame) { return frame.contains("end of tutor"); });
    EXPECT_TRUE(lesson) << "the lesson ran to its end";
    EXPECT_EQ(run.last().reason, "end");
    EXPECT_EQ(run.exit_status, 0);
}

// The day a manual page's heading names: its third field.
std::string page_date(const fs::path& page) {
    std::ifstream in(page);
    std::string th, name, section, date;
    in >> th >> name >> section >> date;
    return date;
}

// The release's day as YYYY-MM-DD: SOURCE_DATE_EPOCH's as the build was set
// up, else the date of the newest changelog entry ("Tue, 22 Dec 2026 ...").
std::string release_date() {
    std::tm day{};
    std::string epoch = CONFIGURED_SOURCE_DATE_EPOCH;
    if (!epoch.empty()) {
        std::time_t seconds = std::stoll(epoch);
        gmtime_r(&seconds, &day);
    } else {
        std::ifstream changelog(fs::path(QUORVIK_SOURCE_DIR) / "packaging/changelog.in");
        std::string line;
        while (std::getline(changelog, line) && line.rfind(" -- ", 0) != 0) {
        }
        std::size_t comma = line.find(", ", line.find('>'));
        if (comma == std::string::npos || !strptime(line.c_str() + comma - 3, "%a, %d %b %Y", &day)) return "<no date>";
    }
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

// A page made twice, on any day, is the same page: its date is the release's.
TEST(ManualPages, CarryTheReleaseDateNotTheBuildDate) {
    for (const char* page : {"quorvik-plus.6", "quorvik-worksheet.1", "quorvik-report.1", "quorvik-server.8"}) {
        fs::path built = BUILD_DIR / "man" / page;
        if (!fs::exists(built)) continue;  // quorvik-worksheet is built only with cairo
        EXPECT_EQ(page_date(built), release_date()) << page;
    }
}

// The diskette's programs, the welcome and the installer, are not in the
// package: its pages do not send a reader to them.
TEST(ManualPages, NameOnlyWhatThePackageInstalls) {
    for (const char* page : {"quorvik-plus.6", "quorvik-worksheet.1", "quorvik-report.1", "quorvik-server.8"}) {
        fs::path built = BUILD_DIR / "man" / page;
        if (!fs::exists(built)) continue;
        std::string text = read_file(built);
        for (const char* diskette : {"QUORVIK.EXE", "installer", "install ", "QUORVIK_DRIVE"})
            EXPECT_EQ(text.find(diskette), std::string::npos) << page << " names " << diskette;
    }
}

// The pages built, as a reader finds them: name and section ("quorvik-report", "1").
std::vector<std::pair<std::string, std::string>> built_pages() {
    std::vector<std::pair<std::string, std::string>> pages;
    for (const auto& entry : fs::directory_iterator(BUILD_DIR / "man")) {
        std::string section = entry.path().extension().string();
        if (section.size() == 2 && std::isdigit(static_cast<unsigned char>(section[1])))
            pages.emplace_back(entry.path().stem().string(), section.substr(1));
    }
    return pages;
}

// The lines of a page's section (".SH NAME") up to the next one.
std::string page_section(const std::string& text, const std::string& heading) {
    std::size_t start = text.find("\n.SH " + heading + "\n");
    if (start == std::string::npos) return {};
    start = text.find('\n', start + 1);
    return text.substr(start, text.find("\n.SH ", start) - start);
}

// Every page sends its reader on to every other page of the product.
TEST(ManualPages, PointToEachOtherUnderSeeAlso) {
    auto pages = built_pages();
    ASSERT_GE(pages.size(), 2u);
    for (const auto& [page, section] : pages) {
        std::string see_also = page_section(read_file(BUILD_DIR / "man" / (page + "." + section)), "SEE ALSO");
        for (const auto& [other, other_section] : pages) {
            if (other == page) continue;
            EXPECT_NE(see_also.find(".BR " + other + " (" + other_section + ")"), std::string::npos)
                << page << "(" << section << ") does not point to " << other;
        }
    }
}

// Every command quorvik-report --help lists has its entry under COMMANDS.
TEST(ManualPages, TheReportsPageDescribesEveryCommandItTakes) {
    fs::path page = BUILD_DIR / "man" / "quorvik-report.1";
    if (!fs::exists(page)) GTEST_SKIP() << "quorvik-report is not built";
    std::string commands = page_section(read_file(page), "COMMANDS");
    ProgramRun help = run_headless((BUILD_DIR / "bin" / "quorvik-report").string(), "", {}, "", 0, {"--help"});
    std::istringstream lines(help.raw_output.substr(help.raw_output.find("\nCommands:\n") + 1));
    std::string line;
    std::getline(lines, line);
    int listed = 0;
    while (std::getline(lines, line) && line.rfind("  ", 0) == 0) {
        std::string command = line.substr(2, line.find(' ', 2) - 2);
        ++listed;
        bool described = commands.find("\n.B " + command + "\n") != std::string::npos ||
                         commands.find("\n.B " + command + " ") != std::string::npos ||
                         commands.find("\n.BI " + command + " ") != std::string::npos ||
                         commands.find("\n.BI \"" + command + " ") != std::string::npos;
        EXPECT_TRUE(described) << command << " has no entry under COMMANDS";
    }
    EXPECT_GT(listed, 0) << help.raw_output;
}

// What an installed tree must hold: one command on PATH, the programs under
// their own names in the package's directory, and what the desktop shows.
void expect_installed_tree(const fs::path& prefix) {
    std::vector<std::string> on_path;
    for (const auto& entry : fs::directory_iterator(prefix / "bin")) on_path.push_back(entry.path().filename());
    std::sort(on_path.begin(), on_path.end());
    std::vector<std::string> allowed = {"quorvik-plus", "quorvik-worksheet", "quorvik-report", "quorvik-server"};
    for (const std::string& name : on_path)
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), name), allowed.end()) << name << " is on PATH";
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin/quorvik-plus"));
    for (const char* program : {"addition", "subtraction", "multiplication", "division", "ZORUR"})
        EXPECT_TRUE(fs::is_regular_file(prefix / "lib/quorvik-plus" / program)) << program;
    // The menu: one entry for each tutor and one for ZORUR; reading aloud is
    // an action of each, where the speech module is installed.
    std::vector<std::string> menu;
    for (const auto& entry : fs::directory_iterator(prefix / "share/applications")) menu.push_back(entry.path().filename());
    std::sort(menu.begin(), menu.end());
    EXPECT_EQ(menu, (std::vector<std::string>{"quorvik-plus-addition.desktop", "quorvik-plus-division.desktop",
                                              "quorvik-plus-multiplication.desktop", "quorvik-plus-subtraction.desktop",
                                              "quorvik-plus-zorur.desktop"}));
    bool speech = fs::exists(prefix / "lib/quorvik-plus/quorvik-speech.so");
    for (const char* entry : {"addition", "subtraction", "multiplication", "division", "zorur"}) {
        SCOPED_TRACE(entry);
        std::string text = read_file(prefix / "share/applications" / (std::string("quorvik-plus-") + entry + ".desktop"));
        std::string tutor = entry == std::string("zorur") ? "" : std::string(" ") + entry;
        EXPECT_NE(text.find("\nExec=quorvik-plus --window" + tutor + "\n"), std::string::npos) << text;
        std::string action = "\n[Desktop Action read-aloud]\nName=Read aloud\nExec=env QUORVIK_SPEAK=1 quorvik-plus --window" + tutor + "\n";
        EXPECT_EQ(text.find("\nActions=read-aloud;\n") != std::string::npos, speech) << text;
        EXPECT_EQ(text.find(action) != std::string::npos, speech) << text;
    }
    for (const char* size : {"48x48", "64x64", "128x128", "256x256"})
        EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor" / size / "apps/quorvik-plus.png")) << size;
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor/scalable/apps/quorvik-plus.svg"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/man/man6/quorvik-plus.6.gz"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/metainfo/com.velquist.quorvikplus.metainfo.xml"));
}

void expect_runs_from(const fs::path& prefix) {
    std::string command = (prefix / "bin/quorvik-plus").string();
    TemporaryDirectory work;
    for (const char* tutor : TUTORS) {
        SCOPED_TRACE(tutor);
        expect_a_lesson(run_headless(command, LESSON_INPUT, {}, work.string(), 0, {tutor}));
    }
    // The start menu finds its tutors beside it: A, the addition tutor's test
    // number, Q at its menu, Q at the start menu.
    ProgramRun menu = run_headless(command, std::string("A") + "5\n" + "\n" + "Q" + "Q", {}, work.string());
    ASSERT_GE(menu.frames.size(), 4u);
    EXPECT_TRUE(menu.frames.front().contains("(Q) - Quit"));
    bool tutor_started = std::any_of(menu.frames.begin(), menu.frames.end(), [](const Frame& frame) {
        return frame.contains("Enter test number from 1 to 32000");
    });
    EXPECT_TRUE(tutor_started) << menu.frames[1].row_text(12);
    EXPECT_EQ(menu.exit_status, 0);
}

int shell(const std::string& command) { return std::system(command.c_str()); }

TEST(Installed, IntoAPrefixUnderDestdirQuorvikPlusRunsALesson) {
    TemporaryDirectory root;
    ASSERT_EQ(shell("DESTDIR=" + root.string() + " " CMAKE_COMMAND " --install " + BUILD_DIR.string() +
                    " --prefix /opt/quorvik >/dev/null"),
              0);
    fs::path prefix = root / "opt/quorvik";
    expect_installed_tree(prefix);
    expect_runs_from(prefix);
}

// The .deb is made once for the tests that look at it.
class Deb : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (shell("command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null") != 0) return;
        work = new TemporaryDirectory;
        if (shell(CPACK_COMMAND " -G DEB --config " + (BUILD_DIR / "CPackConfig.cmake").string() + " -B " +
                  work->string() + " >" + (*work / "cpack.log").string() + " 2>&1") != 0)
            return;
        for (const auto& entry : fs::directory_iterator(work->path()))
            if (entry.path().extension() == ".deb") package = entry.path();
    }
    static void TearDownTestSuite() {
        delete work;
        work = nullptr;
    }
    void SetUp() override {
        if (!work) GTEST_SKIP() << "dpkg-deb and dpkg-shlibdeps are not installed";
        ASSERT_FALSE(package.empty()) << read_file(*work / "cpack.log");
    }
    static inline TemporaryDirectory* work = nullptr;
    static inline fs::path package;
};

TEST_F(Deb, UnpackedQuorvikPlusRunsALesson) {
    TemporaryDirectory root;
    ASSERT_EQ(shell("dpkg-deb -x " + package.string() + " " + root.string()), 0);
    expect_installed_tree(root / "usr");
    expect_runs_from(root / "usr");
}

TEST_F(Deb, DependsOnTheLibrariesItLinksTheConsoleFontsAndTheWorksheetsFont) {
    TemporaryDirectory out;
    ASSERT_EQ(shell("dpkg-deb -f " + package.string() + " Depends >" + (out / "depends").string()), 0);
    std::string depends = read_file(out / "depends");
    for (const char* package_name : {"console-setup-linux", "fonts-dejavu-core", "libc6", "libncurses", "libcairo2"})
        EXPECT_NE(depends.find(package_name), std::string::npos) << depends;
}

TEST_F(Deb, LintianFindsNoErrorOrWarning) {
    if (shell("command -v lintian >/dev/null") != 0) GTEST_SKIP() << "lintian is not installed";
    TemporaryDirectory out;
    int status = shell("lintian --fail-on error,warning " + package.string() + " >" + (out / "lintian").string() + " 2>&1");
    EXPECT_EQ(status, 0) << read_file(out / "lintian");
}

}  // namespace

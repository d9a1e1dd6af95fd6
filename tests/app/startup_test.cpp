// Runs the real program headless and reads its trace: the start-up chain, its platforms, and how it ends when
// a data file is broken.
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Outcome of one run of the program. A status of -1 means no normal exit was seen, the trace holds
// one JSON value per line in file order, and the log mixes standard output and error. The tests
// print the log when a check fails, since it is the one place the program explains itself.
struct ProgramRun {
    int status = -1;
    std::vector<nlohmann::json> trace;
    std::string log;

    // Collects one string field from each trace line of a given event, in trace order. Matching
    // lines must hold the key as a string: the lines are const here, so a lookup can't add a
    // missing key.
    std::vector<std::string> Events(const std::string& event, const std::string& key) const {
        std::vector<std::string> out;
        for (const auto& line : trace) {
            if (line["event"] == event) out.push_back(line[key].get<std::string>());
        }
        return out;
    }
    // The frame is paired with the name so that a test can check both when a procedure was entered
    // and in which order.
    std::vector<std::pair<long, std::string>> Procedures() const {
        std::vector<std::pair<long, std::string>> out;
        for (const auto& line : trace) {
            if (line["event"] == "procedure") out.emplace_back(line["frame"].get<long>(), line["name"].get<std::string>());
        }
        return out;
    }
};

// Runs the program in a temporary folder that each test gets anew, so saves, traces, logs and
// copied data never pass from one test to another. A test changes the data through DataWith, hands
// the resulting path to Start as an argument, then reads the ProgramRun that comes back.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { m_dir = m_temp.Path(); }

    // `environment`: assignments placed before the program ("XDG_CONFIG_HOME='/tmp/x'").
    ProgramRun Start(const std::string& args, const std::string& environment = {}) {
        const fs::path trace = m_dir / "trace.jsonl";
        const fs::path log = m_dir / "log.txt";
        // The shell splits this text, so paths sit in single quotes while the arguments go in raw:
        // a caller can pass several flags but has to quote its own paths. The redirection to the
        // log comes before 2>&1, otherwise standard error would not follow it into the file.
        std::string command = environment + " " + std::string(PARKOUR_PROGRAM) + " --headless --save-dir '" +
                              (m_dir / "save").string() + "' --trace '" + trace.string() + "' " + args + " > '" +
                              log.string() + "' 2>&1";
        ProgramRun run;
        int raw = std::system(command.c_str());
        // The raw value is a wait status and has to be decoded. A shell reports a child killed by
        // a signal as a code above 128, so tests that ask for exactly 1 also tell an orderly stop
        // from a crash.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(trace);
        // A run that wrote no trace leaves the list empty, while a line that is not complete JSON
        // throws and fails the test.
        for (std::string line; std::getline(in, line);) run.trace.push_back(nlohmann::json::parse(line));
        std::ifstream logIn(log);
        run.log.assign(std::istreambuf_iterator<char>(logIn), {});
        return run;
    }

    // A copy of the built data with one file replaced.
    fs::path DataWith(const std::string& file, const std::string& content) {
        // The whole tree is copied because the program takes one data folder, and the built data
        // must stay intact for the other tests. The copy doesn't overwrite existing files, so a
        // second call in the same test needs this folder removed first.
        const fs::path data = m_dir / "GameMain";
        fs::copy(PARKOUR_DATA_DIR, data, fs::copy_options::recursive);
        // The stream is a temporary, so the new text is flushed and closed before the path is
        // returned and the program can read it.
        std::ofstream(data / file, std::ios::trunc) << content;
        return data;
    }

    test_support::TempDir m_temp{"parkour_startup"};
    fs::path m_dir;
};

TEST_F(StartupTest, DesktopWalksThePackageChainOneFrameEach) {
    ProgramRun run = Start("--frames 120");
    ASSERT_EQ(run.status, 0) << run.log;
    // The full list is compared, so over 120 frames the program must enter these six procedures at
    // frames 0 to 5 and no other one afterwards.
    const std::vector<std::pair<long, std::string>> expected = {
        {0, "ProcedureLaunch"},        {1, "ProcedureSplash"},      {2, "ProcedureInitResources"},
        {3, "ProcedurePreload"},       {4, "ProcedureChangeScene"}, {5, "ProcedureGameLoad"}};
    EXPECT_EQ(run.Procedures(), expected);
    EXPECT_TRUE(run.Events("asset_failed", "asset").empty());
}

TEST_F(StartupTest, TheLoadProcedureOpensTheLoadingForm) {
    ProgramRun run = Start("--frames 30");
    ASSERT_EQ(run.status, 0) << run.log;
    // Starts below any real frame, so the check after the loop fails if the procedure was never
    // entered.
    long entered = -1;
    for (const auto& [frame, name] : run.Procedures()) {
        if (name == "ProcedureGameLoad") entered = frame;
    }
    ASSERT_GE(entered, 0);
    std::vector<long> opened;
    for (const auto& line : run.trace) {
        if (line["event"] == "form_open" && line["asset"] == "LoadForm") opened.push_back(line["frame"].get<long>());
    }
    // Asserted before the element is read, and it also rules out a second opening of the same
    // form.
    ASSERT_EQ(opened.size(), 1u);
    // Opening in the very frame the procedure is entered is allowed; only an earlier opening is
    // wrong.
    EXPECT_GE(opened[0], entered);
    EXPECT_TRUE(run.Events("asset_failed", "asset").empty());
}

TEST_F(StartupTest, EditorSkipsResourceInitialisation) {
    ProgramRun run = Start("--frames 60 --platform editor");
    ASSERT_EQ(run.status, 0) << run.log;
    // Frames are dropped here: the test is about which steps run and in what order, and the
    // expected list is the desktop chain without ProcedureInitResources.
    std::vector<std::string> names;
    for (const auto& [frame, name] : run.Procedures()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"ProcedureLaunch", "ProcedureSplash", "ProcedurePreload",
                                               "ProcedureChangeScene", "ProcedureGameLoad"}));
}

TEST_F(StartupTest, AndroidRunsInPackageMode) {
    ProgramRun run = Start("--frames 60 --platform android");
    ASSERT_EQ(run.status, 0) << run.log;
    // The third entry is where the desktop and editor chains differ. The at() call throws if the
    // run ended earlier, so a short chain fails the test instead of reading past the end.
    EXPECT_EQ(run.Procedures().at(2).second, "ProcedureInitResources");
}

// One broken data file and the failure it should cause. The file is relative to the data folder,
// while the asset is the full name the trace reports. The reason parts are fragments searched for
// in the reported reason, the second one for rows that need two. Null content means the file is
// deleted, which only BrokenLoadFormTest handles.
struct BrokenFile {
    const char* file;
    const char* content;
    const char* asset;
    const char* reasonPart;
    const char* otherReasonPart = "";
};

// GoogleTest finds this overload by argument lookup and uses it to print the parameter, which
// would otherwise show up as raw bytes.
void PrintTo(const BrokenFile& broken, std::ostream* out) {
    *out << broken.file;
}

// Children nested far past what the reader accepts: refused before anything recurses into them.
const std::string kDeepTemplateText = [] {
    std::string text;
    // Each turn opens an object and a list, so 20000 turns give 40000 levels, far above the limit
    // of 256 named in the expected message.
    for (int i = 0; i < 20000; ++i) text += "{\"name\": \"N\", \"children\": [";
    text += "{\"name\": \"Leaf\"}";
    // Closes every level again, so the text is well-formed JSON and its depth is the only thing to
    // refuse.
    for (int i = 0; i < 20000; ++i) text += "]}";
    return text;
}();
// Points into the string above, which therefore has to be defined first, outlive the parameters
// and stay unmodified.
const char* const kDeepTemplate = kDeepTemplateText.c_str();

// Each row becomes a test of its own with a fresh fixture, so every broken file is tried against
// otherwise intact data.
class BrokenDataTest : public StartupTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenDataTest, EndsTheStartUpWithTheReason) {
    const BrokenFile& broken = GetParam();
    const fs::path data = DataWith(broken.file, broken.content);
    ProgramRun run = Start("--frames 120 --data '" + data.string() + "'");
    EXPECT_NE(run.status, 0);
    auto failed = run.Events("asset_failed", "asset");
    // Exactly one failure may be reported, so one broken file must not set off a series of them.
    // It is an assertion because the lines below read element 0.
    ASSERT_EQ(failed.size(), 1u) << run.log;
    EXPECT_EQ(failed[0], broken.asset);
    EXPECT_NE(run.Events("asset_failed", "reason")[0].find(broken.reasonPart), std::string::npos) << run.log;
    EXPECT_NE(run.Events("asset_failed", "reason")[0].find(broken.otherReasonPart), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Start-up stopped"), std::string::npos) << run.log;
    // The start-up has to end before its last procedure, even though the 120 frames leave ample
    // time to reach it.
    for (const auto& [frame, name] : run.Procedures()) EXPECT_NE(name, "ProcedureGameLoad");
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenDataTest,
    ::testing::Values(
        BrokenFile{"DataTables/Sound.txt", "\t100\tdeath\tsfx_death\t2\t1\t1\t0\t100\n",
                   "Assets/GameMain/DataTables/Sound.txt", "Sound.txt:1:"},
        BrokenFile{"Configs/DefaultConfig.txt", "\tGame.Id\n", "Assets/GameMain/Configs/DefaultConfig.txt",
                   "DefaultConfig.txt:1:"},
        BrokenFile{"Res/Localization/TextData.json", "{ not json", "Assets/GameMain/Res/Localization/TextData.json",
                   "not valid JSON"},
        BrokenFile{"Res/Skin/Character_7_Prefab.prefab", "{\"name\": \"x\", \"components\": [{\"type\": \"Nope\"}]}",
                   "Assets/GameMain/Res/Skin/Character_7_Prefab.prefab", "unknown component type"},
        BrokenFile{"Res/Skin/Character_3_Prefab.prefab", kDeepTemplate,
                   "Assets/GameMain/Res/Skin/Character_3_Prefab.prefab", "Character_3_Prefab.prefab:1:",
                   "nested deeper than 256 levels"},
        BrokenFile{"Res/Localization/ImageData.json", "{\"a\":\n -1e999}",
                   "Assets/GameMain/Res/Localization/ImageData.json", "ImageData.json:2:", "out of range"},
        BrokenFile{"Entities/UI/LoadForm.prefab",
                   "{\"name\": \"LoadForm\", \"rect\": {}, \"children\": [\n"
                   "  {\"name\": \"Background\", \"components\": [{\"type\": \"Image\", \"color\": [0.08, 0.14]}]}]}",
                   "Assets/GameMain/Entities/UI/LoadForm.prefab",
                   "LoadForm.prefab:2: node 'LoadForm/Background': Image.color: expected a list of 4 numbers"},
        BrokenFile{"Entities/UI/MenuForm.prefab", "{\"name\": \"MenuForm\",\n \"pos\": [0, 1e400, 0]}",
                   "Assets/GameMain/Entities/UI/MenuForm.prefab", "MenuForm.prefab:2:", "out of range"}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) {
        // GoogleTest takes only letters, digits and underscores in these names, and they must be
        // unique within the suite. Res/Skin/Character_7_Prefab.prefab becomes Character7Prefab; a
        // second row for the same file would clash.
        std::string name = fs::path(info.param.file).stem().string();
        // The cast matters because isalnum is undefined for negative char values.
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

// The loading form is opened by the game's load procedure, the last step of the start-up: a broken one ends the
// run the same way.
class BrokenLoadFormTest : public StartupTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenLoadFormTest, EndsTheStartUpWithTheReason) {
    const BrokenFile& broken = GetParam();
    // A std::string can't be built from a null pointer, so a row without content first writes a
    // placeholder, and the next line deletes the file.
    const fs::path data = DataWith(broken.file, broken.content ? broken.content : "");
    if (!broken.content) fs::remove(data / broken.file);
    ProgramRun run = Start("--frames 60 --data '" + data.string() + "'");
    EXPECT_EQ(run.status, 1) << run.log;
    const auto failed = run.Events("asset_failed", "asset");
    // Comparing whole lists checks the count and the name at once, and guarantees the element 0
    // read below.
    ASSERT_EQ(failed, std::vector<std::string>{broken.asset}) << run.log;
    EXPECT_NE(run.Events("asset_failed", "reason")[0].find(broken.reasonPart), std::string::npos) << run.log;
    EXPECT_NE(run.log.find(std::string("Start-up stopped: '") + broken.asset + "'"), std::string::npos) << run.log;
    // The failure must come before any form is opened, so no form may appear in the trace at all.
    EXPECT_TRUE(run.Events("form_open", "asset").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLoadFormTest,
    ::testing::Values(BrokenFile{"Entities/UI/LoadForm.prefab", nullptr, "Assets/GameMain/Entities/UI/LoadForm.prefab",
                                 "LoadForm.prefab"},
                      BrokenFile{"Entities/UI/LoadForm.prefab",
                                 "{ \"name\": ", "Assets/GameMain/Entities/UI/LoadForm.prefab", "LoadForm.prefab"},
                      BrokenFile{"DataTables/UIForm.txt", "", "Assets/GameMain/DataTables/UIForm.txt", "no row 1"}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) {
        // The null test comes first because the inner one reads through the pointer. The prefix
        // keeps the names unique: two rows break LoadForm.prefab and become MissingLoadForm and
        // NotJsonLoadForm.
        return std::string(info.param.content ? (*info.param.content ? "NotJson" : "Empty") : "Missing") +
               fs::path(info.param.file).stem().string();
    });

TEST_F(StartupTest, AMissingTableFileIsNamed) {
    // DataWith serves here only to copy the tree; what it writes is deleted on the next line.
    const fs::path data = DataWith("DataTables/Entity.txt", "");
    fs::remove(data / "DataTables/Entity.txt");
    ProgramRun run = Start("--frames 60 --data '" + data.string() + "'");
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.Events("asset_failed", "asset"), std::vector<std::string>{"Assets/GameMain/DataTables/Entity.txt"});
}

TEST_F(StartupTest, ABootSceneWithoutTheEventPoolStopsBeforeAnyProcedure) {
    // The scene is edited from the built one, so the missing child is its only difference and the
    // stop can't come from anything else.
    std::ifstream in(fs::path(PARKOUR_DATA_DIR) / "Scenes/Boot.scene.json");
    nlohmann::json boot = nlohmann::json::parse(in);
    auto& children = boot["objects"][0]["children"];
    // Only direct children of the first root object are looked at, and each needs a name because
    // the lambda sees them as const.
    children.erase(std::remove_if(children.begin(), children.end(), [](const auto& c) { return c["name"] == "Event"; }),
                   children.end());
    const fs::path data = DataWith("Scenes/Boot.scene.json", boot.dump());
    ProgramRun run = Start("--frames 30 --data '" + data.string() + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.log.find("no EventComponent"), std::string::npos) << run.log;
    // An empty list shows that the stop came while the scene was being set up, before the
    // procedure chain began.
    EXPECT_TRUE(run.Procedures().empty());
}

TEST_F(StartupTest, ATraceThatCanNotBeWrittenFailsTheRun) {
    // The command is built by hand because Start fixes the trace path and reads that file back.
    const fs::path log = m_dir / "log.txt";
    // On Linux /dev/full can be opened but refuses every write for lack of space, so the run meets
    // a write error rather than a failed open.
    const std::string command = std::string(PARKOUR_PROGRAM) + " --headless --frames 30 --save-dir '" +
                                (m_dir / "save").string() + "' --trace /dev/full > '" + log.string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    // The exit code means something only after a normal exit, hence the assertion first.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    std::ifstream in(log);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find("cannot write trace file /dev/full"), std::string::npos) << text;
}

TEST_F(StartupTest, ASettingsFileNameOutsideTheSaveFolderStopsTheRun) {
    std::ifstream in(fs::path(PARKOUR_DATA_DIR) / "Scenes/Boot.scene.json");
    nlohmann::json boot = nlohmann::json::parse(in);
    // Guards the test itself: if the scene held no such component, the edit would do nothing and
    // the run would prove nothing.
    bool found = false;
    for (auto& child : boot["objects"][0]["children"]) {
        for (auto& component : child["components"]) {
            if (component["type"] == "SettingComponent") {
                component["fileName"] = "../outside.json";
                found = true;
            }
        }
    }
    ASSERT_TRUE(found);
    const fs::path data = DataWith("Scenes/Boot.scene.json", boot.dump());
    // The save folder is m_dir/save, so ../outside.json leads to this file. Its text serves as a
    // marker for the last check.
    std::ofstream(m_dir / "outside.json") << "not json";
    ProgramRun run = Start("--frames 30 --data '" + data.string() + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.log.find("'../outside.json'"), std::string::npos) << run.log;
    std::ifstream outside(m_dir / "outside.json");
    // The marker has to survive unchanged, which shows the run did not write through the refused
    // name.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outside), {}), "not json");
}

TEST_F(StartupTest, ABootSceneNestedTooDeepEndsTheRunWithoutACrash) {
    std::ifstream in(fs::path(PARKOUR_DATA_DIR) / "Scenes/Boot.scene.json");
    std::string boot(std::istreambuf_iterator<char>(in), {});
    // One check covers both searches: if the key is missing, the inner find gives npos, and a
    // search starting there gives npos too.
    const std::size_t objects = boot.find('[', boot.find("\"objects\""));
    ASSERT_NE(objects, std::string::npos);
    // Spliced in as text, as the first element of the list. The comma relies on the list already
    // holding an element; the rest of the scene stays as built.
    boot.insert(objects + 1, kDeepTemplateText + ",");
    ProgramRun run = Start("--frames 30 --data '" + DataWith("Scenes/Boot.scene.json", boot).string() + "'");
    EXPECT_EQ(run.status, 1) << run.log;
    EXPECT_NE(run.log.find("Boot.scene.json:"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("nested deeper than 256 levels"), std::string::npos) << run.log;
    EXPECT_TRUE(run.Procedures().empty());
}

// Settings files: the built defaults and the user's own, under a config home of the test's.
TEST_F(StartupTest, ABadSettingsFileEndsTheRunNamingItsLine) {
    // The userFile flag decides where the content goes: into the user's config folder, or over the
    // defaults in a copy of the data.
    struct Case {
        const char* what;
        bool userFile;
        std::string content;
        std::string expected;
    };
    const Case cases[] = {
        {"defaults with an overflowing number", false, "{\"sdk\": {\"main_url\": \"x\",\n \"n\": 1e400}}",
         "Configs/settings.json:2:"},
        {"user file with an overflowing negative number", true, "{\"n\": -1e999}", "parkour/settings.json:1:"},
        {"user file nested 10 000 deep", true, std::string(10000, '[') + std::string(10000, ']'),
         "parkour/settings.json:1:257: nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new config home for each case keeps one case's user file from reaching the next. The
        // defaults case gets one too, so settings on the developer's machine play no part.
        test_support::TempDir config{"parkour_config"};
        std::string environment = "XDG_CONFIG_HOME='" + config.Path().string() + "'";
        std::string args = "--frames 30";
        if (c.userFile) {
            config.Write("parkour/settings.json", c.content);
        } else {
            // All cases share one fixture, and DataWith can't copy over a folder that is already
            // there.
            fs::remove_all(m_dir / "GameMain");
            args += " --data '" + DataWith("Configs/settings.json", c.content).string() + "'";
        }
        ProgramRun run = Start(args, environment);
        EXPECT_EQ(run.status, 1) << run.log;
        EXPECT_NE(run.log.find(c.expected), std::string::npos) << run.log;
        EXPECT_TRUE(run.Procedures().empty()) << run.log;
    }
}

TEST_F(StartupTest, BadCommandLineIsRefusedWithTheFlag) {
    ProgramRun run = Start("--frames nope");
    // A bad command line has its own exit code, 2, apart from the 1 expected of runs stopped by
    // bad data or settings.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.log.find("--frames"), std::string::npos);
}

}  // namespace

/*
 * Pins down the command-line parser by feeding it argument lists and comparing the options or the
 * exact error text it returns. The parsing tests go through Parse and check Ok() before they touch
 * Value(). Accepted input is covered by the defaults, by the value flags in both spellings and by
 * a table of small cases; refused input by a table of messages. The last test ties the usage text
 * and the platform names to what the parser accepts.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::Platform;

// Takes the list by value, so the program name can be put in front as argv[0] without changing the
// caller's vector.
CommandLineResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "parkour");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
    const CommandLineResult r = Parse({});
    ASSERT_TRUE(r.Ok()) << r.Error();
    const LaunchOptions& o = r.Value();
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.frames);
    EXPECT_FALSE(o.dt);
    EXPECT_FALSE(o.seed);
    EXPECT_FALSE(o.atFrame);
    EXPECT_EQ(o.platform, Platform::Desktop);
    EXPECT_TRUE(o.dataDir.empty() && o.saveDir.empty() && o.inputScript.empty() && o.trace.empty() &&
                o.screenshot.empty() && o.scene.empty() && o.settings.empty());
    EXPECT_FALSE(o.help);
    // With neither --dt nor --headless there is no fixed step.
    EXPECT_FALSE(o.FixedStep());
}

TEST(CommandLine, EveryFlagInBothForms) {
    // The seed is 2^64 - 1, the largest unsigned 64-bit value. In "c=x=y" only the first equals
    // sign separates, giving key "c" and value "x=y". --setting appears twice because it may be
    // repeated, and the order given is kept.
    const std::pair<const char*, const char*> flags[] = {
        {"--frames", "120"},
        {"--dt", "0.02"},
        {"--data", "/d"},
        {"--save-dir", "/s"},
        {"--platform", "android"},
        {"--seed", "18446744073709551615"},
        {"--input-script", "in.txt"},
        {"--trace", "t.jsonl"},
        {"--screenshot", "shot.png"},
        {"--at-frame", "30"},
        {"--setting", "a.b=1"},
        {"--setting", "c=x=y"},
        {"--scene", "levels/My Course.scene.json"},
    };
    std::vector<std::string> joinedText;
    std::vector<const char*> spacedArgs = {"--headless", "--help"};
    std::vector<const char*> joinedArgs = {"--headless", "--help"};
    for (const auto& [flag, value] : flags) {
        spacedArgs.push_back(flag);
        spacedArgs.push_back(value);
        joinedText.push_back(std::string(flag) + "=" + value);
    }
    // Done in a second loop: push_back may reallocate joinedText and move its strings, which would
    // invalidate c_str() pointers taken earlier.
    for (const std::string& arg : joinedText) joinedArgs.push_back(arg.c_str());
    const CommandLineResult spaced = Parse(spacedArgs);
    const CommandLineResult joined = Parse(joinedArgs);
    // Both spellings have to give the same options, so one set of checks runs over the two
    // results.
    for (const CommandLineResult* r : {&spaced, &joined}) {
        ASSERT_TRUE(r->Ok()) << r->Error();
        const LaunchOptions& o = r->Value();
        EXPECT_TRUE(o.headless);
        EXPECT_EQ(o.frames, 120);
        EXPECT_EQ(o.dt, 0.02f);
        EXPECT_EQ(o.dataDir, "/d");
        EXPECT_EQ(o.saveDir, "/s");
        EXPECT_EQ(o.platform, Platform::Android);
        EXPECT_EQ(o.seed, 18446744073709551615ULL);
        EXPECT_EQ(o.inputScript, "in.txt");
        EXPECT_EQ(o.trace, "t.jsonl");
        EXPECT_EQ(o.screenshot, "shot.png");
        EXPECT_EQ(o.atFrame, 30);
        EXPECT_EQ(o.scene, "levels/My Course.scene.json");
        using Setting = std::pair<std::string, std::string>;
        EXPECT_EQ(o.settings, (std::vector<Setting>{{"a.b", "1"}, {"c", "x=y"}}));
        EXPECT_TRUE(o.help);
        // --headless and --dt are both given here, and --dt decides the step.
        EXPECT_EQ(o.FixedStep(), 0.02f);
    }
}

TEST(CommandLine, SmallCases) {
    struct Case {
        std::vector<const char*> args;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        bool (*check)(const LaunchOptions&);
    };
    // Edge values that must be accepted: zero frames, a zero seed, an empty setting value, and
    // --at-frame 9 with --frames 10, which is the last of frames 0 to 9. --headless alone takes
    // kHeadlessStep, while --dt sets a step without --headless.
    const Case cases[] = {
        {{"--headless"}, [](const LaunchOptions& o) { return o.FixedStep() == LaunchOptions::kHeadlessStep; }},
        {{"--dt", "0.5"}, [](const LaunchOptions& o) { return !o.headless && o.FixedStep() == 0.5f; }},
        {{"--frames", "0"}, [](const LaunchOptions& o) { return o.frames == 0; }},
        {{"--platform", "editor"}, [](const LaunchOptions& o) { return o.platform == Platform::Editor; }},
        {{"--platform=desktop"}, [](const LaunchOptions& o) { return o.platform == Platform::Desktop; }},
        {{"--setting", "sdk.aes.iv="}, [](const LaunchOptions& o) { return o.settings.at(0).second.empty(); }},
        {{"-h"}, [](const LaunchOptions& o) { return o.help; }},
        {{"--seed", "0"}, [](const LaunchOptions& o) { return o.seed == 0u; }},
        {{"--frames", "10", "--screenshot", "a.png", "--at-frame", "9"},
         [](const LaunchOptions& o) { return o.atFrame == 9; }},
        {{"--scene=NewEasyParkour", "--headless"}, [](const LaunchOptions& o) { return o.scene == "NewEasyParkour"; }},
    };
    for (const Case& c : cases) {
        // Names the failing row, which the shared check inside the loop would not tell.
        SCOPED_TRACE(::testing::Message() << "first argument " << c.args.front());
        const CommandLineResult r = Parse(c.args);
        ASSERT_TRUE(r.Ok()) << r.Error();
        EXPECT_TRUE(c.check(r.Value()));
    }
}

TEST(CommandLine, BadArgumentsNameTheFlagAndValue) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // Each row pairs one mistake with its full message. 18446744073709551616 is 2^64, one past the
    // largest seed. --frames followed by --headless counts as having no value, since the next flag
    // is not taken for one. --at-frame 10 fails with --frames 10 because the run ends at frame 9.
    // A repeated --frames is refused, unlike a repeated --setting.
    const Case cases[] = {
        {{"--frames", "x"}, "--frames expects a whole number >= 0, got 'x'"},
        {{"--frames=-1"}, "--frames expects a whole number >= 0, got '-1'"},
        {{"--frames", "1.5"}, "--frames expects a whole number >= 0, got '1.5'"},
        {{"--frames"}, "--frames expects a whole number >= 0, got nothing"},
        {{"--frames", "--headless"}, "--frames expects a whole number >= 0, got nothing"},
        {{"--dt", "0"}, "--dt expects a number of seconds > 0, got '0'"},
        {{"--dt=fast"}, "--dt expects a number of seconds > 0, got 'fast'"},
        {{"--dt", "inf"}, "--dt expects a number of seconds > 0, got 'inf'"},
        {{"--platform", "ios"}, "--platform expects desktop, android or editor, got 'ios'"},
        {{"--platform", "Android"}, "--platform expects desktop, android or editor, got 'Android'"},
        {{"--seed", "18446744073709551616"}, "--seed expects a whole number >= 0, got '18446744073709551616'"},
        {{"--at-frame", "+3"}, "--at-frame expects a whole number >= 0, got '+3'"},
        {{"--setting", "novalue"}, "--setting expects KEY=VALUE, got 'novalue'"},
        {{"--setting", "=x"}, "--setting expects KEY=VALUE, got '=x'"},
        {{"--data="}, "--data expects a directory, got ''"},
        {{"--headless=yes"}, "--headless takes no value, got 'yes'"},
        {{"--fullscreen"}, "unknown flag '--fullscreen' (see --help)"},
        {{"--fraems=3"}, "unknown flag '--fraems' (see --help)"},
        {{"-x"}, "unknown flag '-x' (see --help)"},
        {{"level1"}, "unexpected argument 'level1'; flags start with --"},
        {{"--headless", "extra"}, "unexpected argument 'extra'; flags start with --"},
        {{"--frames", "1", "--frames", "2"}, "--frames is given more than once"},
        {{"--screenshot", "a.png"}, "--screenshot needs --at-frame N"},
        {{"--at-frame", "3"}, "--at-frame needs --screenshot FILE"},
        {{"--frames", "10", "--screenshot", "a.png", "--at-frame", "10"},
         "--at-frame 10 is never reached: --frames 10 runs frames 0 to 9"},
        {{"--scene", "NewEasyParkour", "--scene=NewPrisonTower"}, "--scene is given more than once"},
        {{"--scene="}, "--scene expects a scene name or path, got ''"},
        {{"--scene"}, "--scene expects a scene name or path, got nothing"},
    };
    for (const Case& c : cases) {
        const CommandLineResult r = Parse(c.args);
        EXPECT_FALSE(r.Ok());
        // The whole string is compared, so rewording a message in the parser means changing its
        // row here.
        EXPECT_EQ(r.Error(), c.error);
    }
}

TEST(CommandLine, UsageListsEveryFlagAndPlatformNames) {
    const std::string usage = CommandLineUsage();
    // The placeholders are part of the searched text, so renaming one, such as the N in "--frames
    // N", fails the test too.
    for (const char* flag : {"--headless", "--frames N", "--dt S", "--data DIR", "--save-dir DIR", "--platform NAME",
                             "--seed N", "--input-script FILE", "--trace FILE", "--screenshot FILE", "--at-frame N",
                             "--scene NAME", "--setting KEY=VALUE", "--help"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
    EXPECT_EQ(PlatformName(Platform::Desktop), "desktop");
    EXPECT_EQ(PlatformName(Platform::Android), "android");
    EXPECT_EQ(PlatformName(Platform::Editor), "editor");
}

}  // namespace

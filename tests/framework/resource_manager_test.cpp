/*
 * Tests how ResourceManager turns asset names into paths, queues loads and reports their results.
 * LoadAsset queues a request, and Update later resolves the name, reads the file, decodes it and
 * runs the success or failure callback. A Recorder collects what the callbacks receive, so order,
 * errors and durations can be compared after each Update. Outside editor mode, loads also wait
 * until a resource mode is set and InitResources has completed in an Update. Most tests use real
 * files in a temporary directory; the path tests work on names alone.
 */
#include "framework/core/resource_manager.h"

#include "engine/core/log.h"
#include "tests/framework/framework_test.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test gets its own directory.
class TempDir : public test_support::TempDir {
public:
    TempDir() : test_support::TempDir("fw_resource_test") {}
};

// Keeps what the decoder was given, so a test can check the path and the byte count afterwards.
struct BlobAsset : fw::Asset {
    std::string file;
    std::size_t size = 0;
};
// No decoder is registered for this type, so loading it must fail even though the file exists.
struct UnregisteredAsset : fw::Asset {};

// Records what the callbacks saw, in order.
struct Recorder {
    // Gets one entry per callback. The lists below fill separately, assets and durations on
    // success and errors and statuses on failure, so an index into them need not match an index
    // here.
    std::vector<std::string> events;
    std::vector<std::shared_ptr<fw::Asset>> assets;
    std::vector<std::string> errors;
    std::vector<fw::LoadResourceStatus> statuses;
    std::vector<float> durations;

    // The callbacks hold a pointer to this Recorder, so it has to stay in place until the last
    // load that uses them has been reported.
    fw::LoadAssetCallbacks Callbacks() {
        fw::LoadAssetCallbacks callbacks;
        callbacks.success = [this](const std::string& name, std::shared_ptr<fw::Asset> asset, float duration,
                                   const fw::UserData& userData) {
            // The cast throws std::bad_any_cast unless the user data is a std::string, so loads
            // expected to succeed must pass one. The failure callback ignores it, and loads meant
            // to fail may leave it out.
            events.push_back("ok " + name + " " + std::any_cast<std::string>(userData));
            assets.push_back(std::move(asset));
            durations.push_back(duration);
        };
        callbacks.failure = [this](const std::string& name, fw::LoadResourceStatus status, const std::string& error,
                                   const fw::UserData&) {
            events.push_back("fail " + name);
            errors.push_back(error);
            statuses.push_back(status);
        };
        return callbacks;
    }
};

class ResourceManagerTest : public fw::test::FrameworkTest {
protected:
    void SetUp() override {
        m_resources.SetDataRoot(m_dir.Path());
        // In editor mode loads run on the next Update without InitResources; the tests for package
        // mode show the other case.
        m_resources.SetEditorMode(true);
    }
    void Load(const std::string& name, int priority = 0) {
        // The fixed user data is the word "data" at the end of the recorded "ok" entries.
        m_resources.LoadAsset<fw::TextAsset>(name, priority, m_recorder.Callbacks(), std::string("data"));
    }

    TempDir m_dir;
    fw::ResourceManager m_resources;
    Recorder m_recorder;
};

TEST(ResourceManagerPathTest, ResolvesOnlyNamesInsideTheDataRoot) {
    fw::ResourceManager resources;
    // Nothing creates this directory, so the expected paths follow from the names alone.
    resources.SetDataRoot("/data/root");
    struct Case {
        std::string name;
        const char* expected;  // null: refused
        const char* reason;    // part of the refusal message
    };
    // The prefix is compared with case and replaced by the root, and "." parts drop out. A part
    // that is exactly ".." is refused even where the result would stay inside, as in "a/..", while
    // "..hidden" and "x..y" are ordinary names. The last case gives its length, 26, because a
    // plain literal would end at the NUL: 21 characters before it, the NUL, and 4 after it.
    const Case cases[] = {
        {"Assets/GameMain/Configs/DefaultConfig.txt", "/data/root/Configs/DefaultConfig.txt", nullptr},
        {"Assets/GameMain/a/./b.txt", "/data/root/a/b.txt", nullptr},
        {"Assets/GameMain/..hidden/x..y", "/data/root/..hidden/x..y", nullptr},
        {"Assets/GameMain/../secret.txt", nullptr, "'..'"},
        {"Assets/GameMain/a/../../secret.txt", nullptr, "'..'"},
        {"Assets/GameMain/a/..", nullptr, "'..'"},
        {"Assets/GameMain//etc/passwd", nullptr, "absolute"},
        {"/etc/passwd", nullptr, "does not start with"},
        {"Assets/Other/x.txt", nullptr, "does not start with"},
        {"assets/gamemain/x.txt", nullptr, "does not start with"},
        {"GameMain/x.txt", nullptr, "does not start with"},
        {"Assets/GameMain/", nullptr, "nothing follows"},
        {"Assets/GameMain/.", nullptr, "the data root itself"},
        {"Assets/GameMain/a/./..", nullptr, "'..'"},
        {"", nullptr, "does not start with"},
        {"Assets/GameMain/a\\..\\b.txt", nullptr, "backslash"},
        {std::string("Assets/GameMain/a.txt\0.png", 26), nullptr, "NUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto path = resources.ResolveAssetPath(c.name, &error);
        if (c.expected) {
            ASSERT_TRUE(path.has_value()) << error;
            EXPECT_EQ(*path, fs::path(c.expected));
        } else {
            // The path is printed only if the check fails, which is when it holds a value.
            EXPECT_FALSE(path.has_value()) << path->string();
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

TEST(ResourceManagerPathTest, ARelativeDataRootResolvesRelativePaths) {
    fw::ResourceManager resources;
    for (const char* root : {".", "./GameMain/", "build/../GameMain"}) {
        SCOPED_TRACE(root);
        resources.SetDataRoot(root);
        std::string error;
        const auto path = resources.ResolveAssetPath("Assets/GameMain/Configs/a.txt", &error);
        ASSERT_TRUE(path.has_value()) << error;
        // The root itself may contain "..", unlike an asset name. The result is normalized:
        // "build/../GameMain" gives "GameMain/Configs/a.txt", and "." gives "Configs/a.txt".
        EXPECT_EQ(*path, (fs::path(root) / "Configs/a.txt").lexically_normal());
    }
}

TEST(ResourceManagerPathTest, RefusesEverythingWithoutADataRoot) {
    fw::ResourceManager resources;
    std::string error;
    // SetDataRoot was not called, so even a well-formed name is refused, with its own reason.
    EXPECT_FALSE(resources.ResolveAssetPath("Assets/GameMain/x.txt", &error).has_value());
    EXPECT_NE(error.find("no data root"), std::string::npos) << error;
}

TEST_F(ResourceManagerTest, CallbacksRunOnlyDuringUpdateAndKeepBytesAndName) {
    // A byte order mark and mixed line endings, which a text-mode read or a helpful decoder could
    // alter. The loaded text must match byte for byte.
    const std::string content = "\xEF\xBB\xBFline one\r\nline two\n";
    m_dir.Write("Configs/Text.txt", content);
    Load("Assets/GameMain/Configs/Text.txt");
    Load("Assets/GameMain/Configs/Missing.txt");
    EXPECT_TRUE(m_recorder.events.empty());
    // The missing file counts as pending too: LoadAsset does not report its absence, Update does.
    EXPECT_EQ(m_resources.PendingCount(), 2);

    // The two times differ so that the duration check below can tell which is used: the result is
    // 0.02, the second argument.
    m_resources.Update(0.016f, 0.02f);
    ASSERT_EQ(m_recorder.events.size(), 2u);
    EXPECT_EQ(m_recorder.events[0], "ok Assets/GameMain/Configs/Text.txt data");
    EXPECT_EQ(m_resources.PendingCount(), 0);
    auto text = std::dynamic_pointer_cast<fw::TextAsset>(m_recorder.assets[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, content);
    EXPECT_EQ(text->name, "Assets/GameMain/Configs/Text.txt");
    EXPECT_FLOAT_EQ(m_recorder.durations[0], 0.02f);

    // Finished requests have left the queue, so another Update reports nothing again.
    m_resources.Update(0.016f, 0.016f);
    EXPECT_EQ(m_recorder.events.size(), 2u);
}

TEST_F(ResourceManagerTest, HigherPriorityFirstThenFirstComeFirst) {
    for (const char* name : {"a", "b", "c", "d", "e"}) m_dir.Write(std::string(name) + ".txt", name);
    // Requested in the order a to e with priorities 0, 5, 0, -3, 5. The two fives run first, b
    // before e as requested, then a and c, and the negative one last.
    Load("Assets/GameMain/a.txt", 0);
    Load("Assets/GameMain/b.txt", 5);
    Load("Assets/GameMain/c.txt", 0);
    Load("Assets/GameMain/d.txt", -3);
    Load("Assets/GameMain/e.txt", 5);
    m_resources.Update(0.0f, 0.0f);
    const std::vector<std::string> expected = {"ok Assets/GameMain/b.txt data", "ok Assets/GameMain/e.txt data",
                                               "ok Assets/GameMain/a.txt data", "ok Assets/GameMain/c.txt data",
                                               "ok Assets/GameMain/d.txt data"};
    EXPECT_EQ(m_recorder.events, expected);
}

TEST_F(ResourceManagerTest, LoadsRequestedFromACallbackWaitForTheNextUpdate) {
    m_dir.Write("a.txt", "a");
    fw::LoadAssetCallbacks chain;
    // Asks for the same asset again from inside Update, this time with the recording callbacks, so
    // a recorded event can only come from the second load.
    chain.success = [this](const std::string&, std::shared_ptr<fw::Asset>, float, const fw::UserData&) {
        Load("Assets/GameMain/a.txt");
    };
    m_resources.LoadAsset<fw::TextAsset>("Assets/GameMain/a.txt", 0, chain);
    m_resources.Update(0.0f, 0.0f);
    EXPECT_TRUE(m_recorder.events.empty());
    // The new request is queued but not run in the same pass. Otherwise a callback that keeps
    // requesting loads could hold one Update forever.
    EXPECT_EQ(m_resources.PendingCount(), 1);
    m_resources.Update(0.0f, 0.0f);
    EXPECT_EQ(m_recorder.events.size(), 1u);
}

TEST(ResourceManagerInitTest, PackageModeWaitsForInitResources) {
    TempDir dir;
    dir.Write("a.txt", "a");
    fw::ResourceManager resources;
    resources.SetDataRoot(dir.Path());
    resources.SetResourceMode(fw::ResourceMode::Package);
    EXPECT_EQ(resources.ResourceMode(), fw::ResourceMode::Package);
    Recorder recorder;
    // Requested before initialization: the load is accepted and held, not refused.
    resources.LoadAsset<fw::TextAsset>("Assets/GameMain/a.txt", 0, recorder.Callbacks(), std::string("x"));

    resources.Update(0.1f, 0.1f);
    EXPECT_FALSE(resources.IsReady());
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(resources.PendingCount(), 1);

    // Writes to the same list as the load callbacks, so its place relative to the load is visible.
    resources.InitResources([&] { recorder.events.push_back("init"); });
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FALSE(resources.IsReady());

    // One Update completes the initialization, runs its callback and then the held load, in that
    // order.
    resources.Update(0.1f, 0.1f);
    EXPECT_TRUE(resources.IsReady());
    const std::vector<std::string> expected = {"init", "ok Assets/GameMain/a.txt x"};
    EXPECT_EQ(recorder.events, expected);
    // The wait before InitResources counts towards the load's duration.
    EXPECT_FLOAT_EQ(recorder.durations.at(0), 0.2f);
}

TEST(ResourceManagerInitTest, InitResourcesNeedsAModeAndTheModeIsFixedAfterwards) {
    eng::LogCapture log;
    fw::ResourceManager resources;
    bool done = false;
    // No mode is set yet, so the request is refused with an error and its callback dropped; the
    // following Update does not run it.
    resources.InitResources([&] { done = true; });
    resources.Update(0.0f, 0.0f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(resources.IsReady());
    EXPECT_TRUE(log.Contains("SetResourceMode", eng::LogLevel::Error));

    // Unspecified is not accepted as a choice. The refusal does not block the valid mode set next.
    resources.SetResourceMode(fw::ResourceMode::Unspecified);
    EXPECT_TRUE(log.Contains("Resource mode", eng::LogLevel::Error));
    resources.SetResourceMode(fw::ResourceMode::Updatable);
    resources.InitResources([&] { done = true; });
    // Comes after InitResources, so it has no effect and the mode stays Updatable, even though no
    // Update has run yet.
    resources.SetResourceMode(fw::ResourceMode::Package);
    EXPECT_EQ(resources.ResourceMode(), fw::ResourceMode::Updatable);
    resources.Update(0.0f, 0.0f);
    EXPECT_TRUE(done);
}

TEST_F(ResourceManagerTest, FailuresNameTheAssetAndTheReason) {
    m_dir.Write("present.txt", "x");
    // A decoder reports failure by returning null and writing the reason to the error string. The
    // manager adds the asset name and reports AssetError.
    m_resources.RegisterAssetType<BlobAsset>(
        [](const fs::path&, std::string, std::string* error) -> std::shared_ptr<BlobAsset> {
            *error = "bad header";
            return nullptr;
        });
    Load("Assets/GameMain/Missing/File.txt");
    Load("Assets/GameMain/../present.txt");
    m_resources.LoadAsset<UnregisteredAsset>("Assets/GameMain/present.txt", 0, m_recorder.Callbacks());
    m_resources.LoadAsset<BlobAsset>("Assets/GameMain/present.txt", 0, m_recorder.Callbacks());
    Load("Assets/GameMain/Missing");
    // Turns "Missing" into a directory after it was requested. The path is examined in Update, so
    // the load finds something there that is not a regular file, while File.txt inside it still
    // does not exist.
    m_dir.Write("Missing/.keep", "");
    m_resources.Update(0.0f, 0.0f);

    ASSERT_EQ(m_recorder.errors.size(), 5u);
    // The five loads share one priority, so failures arrive in request order and line up by index
    // with this list and the next one. A directory counts as NotExist, like a missing file.
    const std::vector<fw::LoadResourceStatus> statuses = {
        fw::LoadResourceStatus::NotExist, fw::LoadResourceStatus::InvalidName, fw::LoadResourceStatus::TypeError,
        fw::LoadResourceStatus::AssetError, fw::LoadResourceStatus::NotExist};
    EXPECT_EQ(m_recorder.statuses, statuses);
    // Each row lists fragments that must all occur in one message, which leaves the rest of the
    // wording free.
    const std::vector<std::vector<std::string>> expectedParts = {
        {"'Assets/GameMain/Missing/File.txt'", "does not exist", (m_dir.Path() / "Missing/File.txt").string()},
        {"'Assets/GameMain/../present.txt'", "'..'"},
        {"'Assets/GameMain/present.txt'", "no decoder", "UnregisteredAsset"},
        {"'Assets/GameMain/present.txt'", "bad header"},
        {"'Assets/GameMain/Missing'", "not a regular file"},
    };
    for (std::size_t i = 0; i < expectedParts.size(); ++i) {
        for (const std::string& part : expectedParts[i]) {
            EXPECT_NE(m_recorder.errors[i].find(part), std::string::npos) << m_recorder.errors[i] << " lacks " << part;
        }
    }
}

TEST_F(ResourceManagerTest, RegisteredDecodersSeeTheFileAndBytes) {
    // The length is given because the content starts with a NUL byte; without it the string would
    // be empty. The size check of 3 below relies on this.
    m_dir.Write("Res/blob.bin", std::string("\0\1\2", 3));
    // Sets just the two fields of its own type. The asset name checked at the end is therefore
    // filled in by the manager, not by the decoder.
    m_resources.RegisterAssetType<BlobAsset>([](const fs::path& file, std::string bytes, std::string*) {
        auto asset = std::make_shared<BlobAsset>();
        asset->file = file.string();
        asset->size = bytes.size();
        return asset;
    });
    m_resources.LoadAsset<BlobAsset>("Assets/GameMain/Res/blob.bin", 0, m_recorder.Callbacks(), std::string("d"));
    m_resources.Update(0.0f, 0.0f);
    ASSERT_EQ(m_recorder.assets.size(), 1u);
    auto blob = std::dynamic_pointer_cast<BlobAsset>(m_recorder.assets[0]);
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(blob->size, 3u);
    EXPECT_EQ(blob->file, (m_dir.Path() / "Res/blob.bin").string());
    EXPECT_EQ(blob->name, "Assets/GameMain/Res/blob.bin");
}

TEST_F(ResourceManagerTest, AThrowingCallbackIsLoggedAndTheRestStillRun) {
    eng::LogCapture log;
    m_dir.Write("a.txt", "a");
    fw::LoadAssetCallbacks throwing;
    throwing.success = [](const std::string&, std::shared_ptr<fw::Asset>, float, const fw::UserData&) {
        throw std::runtime_error("boom");
    };
    // Priority 1 puts the throwing callback ahead of the recorded load, so the recorded event
    // proves that Update carried on after the exception.
    m_resources.LoadAsset<fw::TextAsset>("Assets/GameMain/a.txt", 1, throwing);
    Load("Assets/GameMain/a.txt");
    // The exception stops at the manager: Update logs its text and does not pass it on to the
    // caller.
    EXPECT_NO_THROW(m_resources.Update(0.0f, 0.0f));
    EXPECT_TRUE(log.Contains("boom", eng::LogLevel::Error));
    EXPECT_EQ(m_recorder.events.size(), 1u);
}

TEST_F(ResourceManagerTest, AFailureWithoutACallbackIsLogged) {
    eng::LogCapture log;
    // Empty callbacks leave nobody to receive the failure, so the manager logs it with the asset
    // name instead of dropping it.
    m_resources.LoadAsset<fw::TextAsset>("Assets/GameMain/nothing.txt", 0, {});
    m_resources.Update(0.0f, 0.0f);
    EXPECT_TRUE(log.Contains("'Assets/GameMain/nothing.txt'", eng::LogLevel::Error));
}

}  // namespace

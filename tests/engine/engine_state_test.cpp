// ResetEngineState: everything a test may change in the engine's statics reads as in a fresh program afterwards.
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/runtime/engine_state.h"
#include "tests/engine/engine_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng::test {
namespace {

class EngineStateTest : public EngineTest {};

TEST_F(EngineStateTest, ResetPutsBackWhatAFreshProgramSees) {
    // Drawn before anything is changed, while the generator is as the fixture's own reset left it;
    // this is the sequence the reset must bring back.
    std::vector<float> fresh;
    for (int i = 0; i < 5; ++i) fresh.push_back(Random::Value());

    Application::SetDataPath("/elsewhere");
    Application::SetScreenSize(640, 480);
    Application::Quit(3);
    Time::Reset({1.0f / 30.0f, 0});
    Time::BeginFrame(0);
    Time::EndFrame();
    Input::SetKeyState(KeyCode::A, true);
    // Together with the draws above, this moves the generator away from its default state, so a
    // reset that skipped it would fail the comparison.
    Random::InitState(99);
    Settings::Current().Override("sdk.main_url", "http://127.0.0.1:1");
    int heard = 0;
    // Kept past the reset, as a listener held somewhere static would be.
    Connection listener = Trace::AddListener([&heard](const std::string&) { ++heard; });

    ResetEngineState();

    EXPECT_EQ(Application::DataPath(), "GameMain");
    EXPECT_EQ(Application::ScreenWidth(), 1280);
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_EQ(Application::ExitCode(), 0);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_FALSE(Time::IsFixedStep());
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    std::vector<float> after;
    // The floats are compared exactly, which holds because the same seed repeats the same
    // sequence.
    for (int i = 0; i < 5; ++i) after.push_back(Random::Value());
    EXPECT_EQ(after, fresh) << "the sequence starts over from the default seed";
    EXPECT_FALSE(Settings::Current().Has("sdk.main_url"));
    // Written after the reset on purpose: a listener still attached would raise `heard` to 1.
    Trace::Write("probe");
    EXPECT_EQ(heard, 0) << "listeners are disconnected";
}

}  // namespace
}  // namespace eng::test

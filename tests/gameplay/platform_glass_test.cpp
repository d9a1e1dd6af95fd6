// The glass platform: it breaks once, 0.3 s after the first contact, shows its effect and plays one of its four
// breaking sounds as an effect (so not with effects off); a runner on it falls through.
#include "gameplay/platform_glass.h"
#include "engine/core/random.h"
#include "tests/gameplay/hazard_fixture.h"

#include <algorithm>

namespace {

// Drives a glass pane by calling its contact method directly, or by walking a runner onto it, then
// steps frames past the 0.3 s delay and reads the pane's two children and the recorded sound ids.
// The tests share m_glass, which must be set before Broken or Intact is asked, as both dereference
// it.
class PlatformGlassTest : public HazardFixture {
protected:
    PlatformGlass* MakeGlass() {
        m_glass = Load(Glass("Glass", {0, 0, 0}));
        Tick();
        return m_glass ? m_glass->GetComponent<PlatformGlass>() : nullptr;
    }

    // Not the opposite of Intact: with both children active, or neither, the two checks both fail,
    // so a half-done switch is caught.
    bool Broken() const {
        return !m_glass->Find("PlatformGlassChild")->ActiveSelf() && m_glass->Find("Vfx_Glass")->ActiveSelf();
    }
    bool Intact() const {
        return m_glass->Find("PlatformGlassChild")->ActiveSelf() && !m_glass->Find("Vfx_Glass")->ActiveSelf();
    }

    eng::SceneObject* m_glass = nullptr;
};

TEST_F(PlatformGlassTest, BreaksOnceAThirdOfASecondAfterTheFirstContactWithOneOfItsSounds) {
    PlatformGlass* glass = MakeGlass();
    ASSERT_NE(glass, nullptr);
    // The sound the generator's next draw picks.
    eng::Random::InitState(77);
    const int expected = 113 + eng::Random::Range(0, 4);
    // Seeding again rewinds the generator, so the pane's own draw repeats the one just used for
    // the expected id.
    eng::Random::InitState(77);

    glass->Glass();
    EXPECT_TRUE(glass->_isTrigger);
    Tick(17);  // 0.28 s
    EXPECT_TRUE(Intact());
    // A second contact at frame 17 must not restart the delay: counted from here, the break would
    // come near frame 35, not by frame 20.
    glass->Glass();
    EXPECT_TRUE(SoundIds().empty());
    Tick(3);  // 0.33 s
    EXPECT_TRUE(Broken());
    EXPECT_EQ(SoundIds(), std::vector<int>{expected});

    glass->Glass();
    TickSeconds(3);
    EXPECT_TRUE(Broken()) << "nothing mends it";
    EXPECT_EQ(SoundIds().size(), 1u) << "it breaks once";
}

TEST_F(PlatformGlassTest, TheGeneratorPicksEachBreakingSoundAmongTheFour) {
    constexpr int kPanes = 12;
    std::vector<Json> panes;
    for (int i = 0; i < kPanes; ++i) panes.push_back(Glass(fmt::format("Glass{}", i), {5.0f * i, 0, 0}));
    ASSERT_EQ(LoadError(panes), "");
    Tick();
    eng::Random::InitState(5);
    std::vector<int> expected;
    for (int i = 0; i < kPanes; ++i) expected.push_back(113 + eng::Random::Range(0, 4));
    eng::Random::InitState(5);
    // Contacts follow index order within one frame, and the sounds are compared in that order too.
    for (int i = 0; i < kPanes; ++i) {
        m_level->FindRoot(fmt::format("Glass{}", i))->GetComponent<PlatformGlass>()->Glass();
    }
    Tick(20);
    EXPECT_EQ(SoundIds(), expected);
    // Checks the seed itself: its twelve draws must cover all four ids, so another seed or fewer
    // panes may fail here.
    for (int id = 113; id <= 116; ++id)
        EXPECT_NE(std::find(expected.begin(), expected.end(), id), expected.end()) << id;
}

TEST_F(PlatformGlassTest, WithEffectsOffTheGlassBreaksSilently) {
    PlatformGlass* glass = MakeGlass();
    ASSERT_NE(glass, nullptr);
    SaveData::Instance().sfx = false;
    glass->Glass();
    Tick(20);
    // Shows the break has happened, so the empty sound list isn't just an early look.
    EXPECT_TRUE(Broken());
    EXPECT_TRUE(SoundIds().empty());
}

TEST_F(PlatformGlassTest, ARunnerWalkingOntoThePaneBreaksItAndFallsThrough) {
    StartOnCheckpoints();
    m_glass = Load(Glass("Glass", {0, 0, 4}));
    WalkFor(0.8f);
    ASSERT_TRUE(m_glass->GetComponent<PlatformGlass>()->_isTrigger);
    const float standing = BodyPosition().y;
    // Outlasts the 0.3 s delay even if contact came at the walk's last frame, leaving at least 0.2
    // s to fall.
    TickSeconds(0.5f);
    EXPECT_TRUE(Broken());
    EXPECT_LT(BodyPosition().y, standing - 0.5f);
    EXPECT_EQ(SoundIds().size(), 1u);
}

}  // namespace

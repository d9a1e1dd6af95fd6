// The fading platform: its 2.5 s cycle (fade to half, gone, back), the sound the player's contact plays by the
// platform's place among its siblings, contacts during a cycle, and the restore routine's host outliving the
// platform's component and its level; a component destroyed before its renderer.
#include "gameplay/platform_fade.h"
#include "engine/core/log.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/scene_loading.h"
#include "tests/gameplay/hazard_fixture.h"

#include <gmock/gmock.h>

namespace {

class PlatformFadeTest : public HazardFixture {
protected:
    // A fading platform in the level, started (its material copy taken).
    PlatformFade* MakePlatform(bool withAlpha = true) {
        m_platform = Load(FadingPlatform("Platform_Fade", {0, 0, 0}, withAlpha));
        Tick();
        return m_platform ? m_platform->GetComponent<PlatformFade>() : nullptr;
    }

    bool Shown() const { return m_platform->Find("Body")->ActiveSelf() && m_platform->Find("Edge")->ActiveSelf(); }
    bool Hidden() const { return !m_platform->Find("Body")->ActiveSelf() && !m_platform->Find("Edge")->ActiveSelf(); }
    float Alpha() const { return MaterialOf(m_platform->Find("Body"))->GetFloat("_Alpha"); }

    eng::SceneObject* m_platform = nullptr;
};

TEST_F(PlatformFadeTest, ACycleFadesToHalfInHalfASecondVanishesASecondLaterAndIsBackASecondAfterThat) {
    PlatformFade* fade = MakePlatform();
    ASSERT_NE(fade, nullptr);
    fade->FadeStart(false);
    EXPECT_TRUE(fade->_trigger);

    Tick(15);  // 0.25 s
    EXPECT_NEAR(Alpha(), 0.75f, 0.01f);
    Tick(15);  // 0.5 s: the fade is done
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    Tick(58);  // 1.47 s
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    Tick(5);  // 1.55 s: gone, body and every other child
    EXPECT_TRUE(Hidden());
    EXPECT_TRUE(fade->_trigger);
    Tick(54);  // 2.45 s
    EXPECT_TRUE(Hidden());
    Tick(6);  // 2.55 s: back, opaque, ready again
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(fade->_trigger);
}

TEST_F(PlatformFadeTest, ContactsDuringACycleAreIgnoredAndTheNextCycleStartsOnceItIsBack) {
    PlatformFade* fade = MakePlatform();
    ASSERT_NE(fade, nullptr);
    fade->FadeStart(true);
    for (int i = 0; i < 150; ++i) {  // a contact every frame of the cycle
        Tick();
        if (fade->_trigger) fade->FadeStart(true);
    }
    const int sound = 105 + m_platform->GetSiblingIndex() % 8;
    EXPECT_EQ(SoundIds(), std::vector<int>{sound}) << "one sound for the cycle";
    Tick(5);
    ASSERT_TRUE(Shown());
    ASSERT_FALSE(fade->_trigger);
    // The cycle was not restarted by the contacts: it ended 2.5 s after the first.
    fade->FadeStart(true);
    Tick(30);
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    EXPECT_EQ(SoundIds(), (std::vector<int>{sound, sound}));
}

TEST_F(PlatformFadeTest, WithoutAnAlphaPropertyTheFadeTintsTheColourOfTheRenderersOwnCopy) {
    m_platform = Load(FadingPlatform("Platform_Fade", {0, 0, 0}, false));
    ASSERT_NE(m_platform, nullptr);
    // A material shared with another platform, as a level's material asset would be.
    auto shared = std::make_shared<eng::Material>();
    shared->SetColor("_Color", {0.2f, 0.4f, 0.6f, 1});
    auto* renderer = m_platform->Find("Body")->GetComponent<eng::MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    Tick();
    m_platform->GetComponent<PlatformFade>()->FadeStart(false);
    Tick(30);
    EXPECT_EQ(MaterialOf(m_platform->Find("Body"))->GetColor("_Color"), (eng::Color{1, 1, 1, 0.5f}));
    EXPECT_FALSE(MaterialOf(m_platform->Find("Body"))->HasProperty("_Alpha"));
    EXPECT_EQ(shared->GetColor("_Color"), (eng::Color{0.2f, 0.4f, 0.6f, 1})) << "the shared material never fades";
    Tick(125);
    EXPECT_EQ(MaterialOf(m_platform->Find("Body"))->GetColor("_Color"), (eng::Color{1, 1, 1, 1}));
}

TEST_F(PlatformFadeTest, ThePlayersContactPlaysTheSoundOfThePlatformsPlaceAndARobotsNone) {
    std::vector<Json> row;
    for (int i = 0; i < 10; ++i) row.push_back(FadingPlatform(fmt::format("Platform_Fade{}", i), {0, 0, 5.0f * i}));
    const Json parent = {{"name", "Fades"}, {"children", row}};
    eng::SceneObject* fades = Load(parent);
    ASSERT_NE(fades, nullptr);
    Tick();
    auto at = [&](int index) { return fades->GetChild(index)->GetComponent<PlatformFade>(); };

    at(3)->FadeStart(false);
    EXPECT_TRUE(at(3)->_trigger);
    for (int index : {0, 7, 9, 8}) at(index)->FadeStart(true);
    EXPECT_EQ(SoundIds(), (std::vector<int>{105, 112, 106, 105}));
}

TEST_F(PlatformFadeTest, ARunnerWalkingOntoThePlatformSetsItOffOnceAndFallsThroughWhenItIsGone) {
    StartOnCheckpoints();
    m_platform = Load(FadingPlatform("Platform_Fade", {0, 0, 4}));
    WalkFor(0.8f);  // to the middle of the platform, 4 units on
    PlatformFade* fade = m_platform->GetComponent<PlatformFade>();
    ASSERT_TRUE(fade->_trigger) << "standing on it set it off";
    EXPECT_EQ(SoundIds().size(), 1u);
    EXPECT_THAT(SoundIds(), testing::Each(105 + m_platform->GetSiblingIndex() % 8));
    const float standing = BodyPosition().y;
    TickSeconds(0.8f);  // half transparent, still solid
    EXPECT_NEAR(BodyPosition().y, standing, 0.01f);
    TickSeconds(0.6f);  // gone: the runner falls
    EXPECT_LT(BodyPosition().y, standing - 0.5f);
}

TEST_F(PlatformFadeTest, TheRestoreFinishesWithThePlatformsComponentDisabled) {
    PlatformFade* fade = MakePlatform();
    ASSERT_NE(fade, nullptr);
    fade->FadeStart(false);
    Tick(10);
    fade->SetEnabled(false);
    Tick(100);
    EXPECT_TRUE(Hidden());
    Tick(55);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(fade->_trigger);
}

TEST_F(PlatformFadeTest, AComponentDestroyedMidFadeLeavesTheRendererItOutlivedAlone) {
    PlatformFade* fade = MakePlatform();
    ASSERT_NE(fade, nullptr);
    const int routines = m_runtime->Routines().Count();
    fade->FadeStart(false);
    Tick(10);
    eng::Destroy(fade);
    Tick();
    const float alpha = Alpha();
    ASSERT_LT(alpha, 0.95f);
    Tick(200);
    EXPECT_EQ(Alpha(), alpha) << "nothing wrote to the renderer's material after its platform went";
    EXPECT_TRUE(Shown());
    EXPECT_EQ(m_runtime->Routines().Count(), routines) << "no restore was started";
}

TEST_F(PlatformFadeTest, UnloadingTheLevelMidCycleLeavesTheRestoreRoutineNothingToTouch) {
    // Moments of the cycle: fading (the tween), half transparent and gone (the routine on the base component).
    for (const int frame : {10, 60, 120}) {
        SCOPED_TRACE(frame);
        eng::Scene& course = eng::Subsystems::Get<eng::SceneManager>().CreateScene("Course");
        m_platform = Load(FadingPlatform("Platform_Fade", {0, 0, 0}), &course);
        ASSERT_NE(m_platform, nullptr);
        Tick();
        const int routines = m_runtime->Routines().Count();
        m_platform->GetComponent<PlatformFade>()->FadeStart(false);
        Tick(frame);
        // The platform's own material copy, kept past the unload: nothing writes to it any more.
        const std::shared_ptr<eng::Material> copy = m_platform->GetComponent<PlatformFade>()->_material;
        ASSERT_NE(copy, nullptr);
        eng::LogCapture log(eng::LogLevel::Warn);
        eng::UnloadSceneAsync(&course);
        Tick(2);  // the unload done
        const float alpha = copy->GetFloat("_Alpha");
        ASSERT_LT(alpha, 0.95f);
        Tick(200);
        EXPECT_EQ(copy->GetFloat("_Alpha"), alpha) << "neither the fade nor the restore went on";
        EXPECT_EQ(m_runtime->Routines().Count(), routines);
        EXPECT_EQ(log.Count(eng::LogLevel::Warn) + log.Count(eng::LogLevel::Error), 0) << log.Text();
        EXPECT_NE(Vostrel::GameEntry::Base(), nullptr);
    }
}

}  // namespace

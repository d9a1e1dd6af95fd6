// The cross-promotion icon: its title, its bursts of swings and rests (a rest outliving the icon is harmless),
// and its buttons.
#include "sdk/recomment_icon.h"
#include "engine/core/asset_path.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "tests/sdk/privacy_test.h"

#include <algorithm>
#include <cmath>

namespace privacy_test {
namespace {

class RecommentIconTest : public PrivacyTest {
protected:
    // The shipped icon under the canvas, its fields set before it wakes.
    RecommentIcon& MakeIcon(const std::string& gameId, const std::string& gameTitle) {
        auto file = eng::ResolveAssetPath("Assets/GameMain/Res/Sdk/RecommentIcon.prefab");
        EXPECT_TRUE(file.Ok());
        auto loaded = eng::LoadTemplateFile(file.Value());
        EXPECT_TRUE(loaded.Ok()) << loaded.Error();
        // The icon is created under an inactive holder so that it does not wake yet. Its id and
        // title are set first and the holder is switched on afterwards; in the other order the
        // icon would wake without its title.
        eng::SceneObject* holder = Make("Holder", canvas);
        holder->SetActive(false);
        eng::SceneObject* object = eng::Instantiate(loaded.Value(), holder);
        auto* icon = object->GetComponent<RecommentIcon>();
        icon->gameId = gameId;
        icon->gameTitle = gameTitle;
        holder->SetActive(true);
        return *icon;
    }

    // The body's tilt after each of `frames` frames.
    std::vector<float> Tilts(RecommentIcon& icon, int frames) {
        std::vector<float> tilts;
        for (int i = 0; i < frames; ++i) {
            Tick();
            // Euler angles may come back a full turn away, such as 358 for a tilt of -2. The
            // remainder folds that difference of 360 to 0, so only a real mismatch fails.
            EXPECT_NEAR(std::remainder(icon.backGround->GetTransform()->LocalEulerAngles().z - icon.dir.z, 360.0f), 0,
                        1e-3)
                << "the body shows the tilt";
            tilts.push_back(icon.dir.z);
        }
        return tilts;
    }
};

// Follows one whole cycle: a burst that starts to the negative side, the return to upright, the
// five-second rest, and the first step of the next burst to the other side.
TEST_F(RecommentIconTest, SwingsSixTimesRestsFiveSecondsThenSwingsTheOtherWay) {
    RecommentIcon& icon = MakeIcon("g-1", "Runner 2");
    EXPECT_EQ(icon.txtTitle->GetText(), "Runner 2");
    const std::vector<float> burst = Tilts(icon, 60);
    EXPECT_EQ(burst.front(), -2) << "it starts towards negative angles";
    EXPECT_NEAR(*std::max_element(burst.begin(), burst.end()), 4, 1e-3);
    EXPECT_NEAR(*std::min_element(burst.begin(), burst.end()), -4, 1e-3);
    // Six swings down to -4, each followed by a turn: the burst ends at the sixth.
    const int lows = static_cast<int>(std::count_if(burst.begin(), burst.end(), [](float z) { return z < -3; }));
    // The tilt moves in steps of 2, so only the frames at -4 fall below -3. Each low lasts one
    // frame, and counting those frames counts the swings.
    EXPECT_EQ(lows, 6);
    EXPECT_FALSE(icon.isRotate);
    EXPECT_EQ(icon.count, 6);
    const auto lastLow = std::find_if(burst.rbegin(), burst.rend(), [](float z) { return z < -3; });
    // base() of a reverse iterator points one element past the one it found, so this range begins
    // with the first frame after the last low.
    const std::vector<float> rest(lastLow.base(), burst.end());
    ASSERT_GE(rest.size(), 3u);
    EXPECT_EQ(rest[0], -2) << "back upright in steps";
    EXPECT_EQ(rest[1], 0);
    for (float z : rest) EXPECT_LE(z, 0) << "resting never tilts past upright";

    // At 60 frames a second these 240 frames end five seconds after the start. The rest began
    // later than the start, so all of them fall inside it; it also began within the first 60
    // frames, so it must end during the 60 frames read next.
    const std::vector<float> resting = Tilts(icon, 5 * 60 - 60);
    EXPECT_TRUE(std::all_of(resting.begin(), resting.end(), [](float z) { return z == 0; }));
    const std::vector<float> again = Tilts(icon, 60);
    const auto firstMove = std::find_if(again.begin(), again.end(), [](float z) { return z != 0; });
    ASSERT_NE(firstMove, again.end()) << "the next burst began";
    EXPECT_EQ(*firstMove, 2) << "towards positive angles";
    EXPECT_TRUE(icon.isRotate);
}

TEST_F(RecommentIconTest, ARestThatOutlivesTheIconDoesNothing) {
    RecommentIcon& icon = MakeIcon("g-1", "");
    // 60 frames are enough for the six swings, so the icon is now resting with its timeout
    // running.
    Tilts(icon, 60);
    ASSERT_FALSE(icon.isRotate) << "resting, its timeout pending";
    // The newest tag belongs to the rest's timeout, as no timer has started since. It is kept by
    // number because the icon is about to go.
    const int restTimer = QoTimer::_tagCount;
    ASSERT_TRUE(QoTimer::GetTimer(restTimer));
    eng::Destroy(icon.GetSceneObject());
    // Six seconds go past the five-second rest, so the timeout fires after its icon has been
    // destroyed.
    RunSeconds(6);
    EXPECT_FALSE(QoTimer::GetTimer(restTimer)) << "fired, touching nothing";
}

// The analytics count adds up over the test: 0 after the click without a game, then 1 and 2 after
// the two clicks with one.
TEST_F(RecommentIconTest, TheButtonsCloseTheBodyOrOpenTheGame) {
    RecommentIcon& icon = MakeIcon("", "");
    Tick();
    ClickPath("Canvas/Holder/RecommentIcon/BackGround/BtnDownLoad");
    EXPECT_TRUE(m_log.Contains("点击了互推"));
    EXPECT_TRUE(m_log.Contains("未设置跳转小游戏的appID", eng::LogLevel::Error));
    EXPECT_EQ(TraceCountOf("analytics"), 0) << "no event without a game";

    icon.gameId = "g-7";
    ClickPath("Canvas/Holder/RecommentIcon/BackGround/BtnDownLoad");
    EXPECT_EQ(TraceCountOf("analytics"), 1);
    EXPECT_TRUE(m_log.Contains("跳转到小游戏 #gameId：g-7")) << m_log.Text();

    // A template may name its download button "BtnHideDownLoad": the same action.
    eng::UIPath::Find("Canvas/Holder/RecommentIcon/BackGround/BtnDownLoad")->SetName("BtnHideDownLoad");
    // A new id, because the log still holds the line for g-7 and would satisfy a check for the
    // same game.
    icon.gameId = "g-8";
    ClickPath("Canvas/Holder/RecommentIcon/BackGround/BtnHideDownLoad");
    EXPECT_EQ(TraceCountOf("analytics"), 2);
    EXPECT_TRUE(m_log.Contains("跳转到小游戏 #gameId：g-8")) << m_log.Text();

    // Closing hides only the body and leaves the icon's own object active, so disabling and
    // enabling the component is enough to bring the body back.
    ClickPath("Canvas/Holder/RecommentIcon/BackGround/BtnClose");
    EXPECT_FALSE(icon.backGround->ActiveSelf());
    icon.SetEnabled(false);
    icon.SetEnabled(true);
    EXPECT_TRUE(icon.backGround->ActiveSelf()) << "enabling the icon shows its body again";
}

}  // namespace
}  // namespace privacy_test

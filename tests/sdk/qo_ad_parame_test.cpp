// The ad request models: QoAdParame's constructors, text and JSON form, QoAdConfig's text, the placements.
#include "sdk/qo_ad_parame.h"
#include "engine/core/application.h"
#include "sdk/qo_ad_config.h"
#include "sdk/qo_ad_location.h"
#include "tests/engine/scene_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// The fixture fixes the screen at 1280 x 720 before each test body runs, because the model copies
// the screen size while it is being constructed.
class QoAdParameTest : public eng::test::SceneTest {
protected:
    QoAdParameTest() { eng::Application::SetScreenSize(1280, 720); }
};

TEST_F(QoAdParameTest, TheJsonFormHasTheTenFieldsInOrderWithAParentOfNull) {
    eng::SceneObject* parent = Make("Holder");
    // 20.5 and 0.75 are exact in binary, so the float fields compare equal to the double literals
    // after the trip through JSON.
    QoAdParame param(parent, 10, 20.5f, -1, 4, 0.75f);
    param.location = 3;
    param.isTimeRefresh = true;
    // ordered_json keeps the members as they were written; plain nlohmann::json would sort them by
    // name and hide a change of order.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(param.ToJson());
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"location", "isTimeRefresh", "parent", "left", "top", "right", "bottom",
                                              "scale", "winSizeWidth", "winSizeHeight"}));
    EXPECT_EQ(json["location"], 3);
    EXPECT_EQ(json["isTimeRefresh"], true);
    // The parent passed in is a live object, so the null shows that ToJson leaves it out instead
    // of writing its name.
    EXPECT_TRUE(json["parent"].is_null());
    EXPECT_EQ(json["left"], 10.0);
    EXPECT_EQ(json["top"], 20.5);
    EXPECT_EQ(json["right"], -1.0);
    EXPECT_EQ(json["bottom"], 4.0);
    EXPECT_EQ(json["scale"], 0.75);
    EXPECT_EQ(json["winSizeWidth"], 1280);
    EXPECT_EQ(json["winSizeHeight"], 720);
}

TEST_F(QoAdParameTest, EveryConstructorAppliesTheDefaultsAndReadsTheScreenThen) {
    const QoAdParame plain;
    // The screen turns between two constructions. The earlier object keeps 1280 x 720 and the
    // later ones hold 720 x 1280, so the size is a snapshot and not a live reading.
    eng::Application::SetScreenSize(720, 1280);
    const QoAdParame banner(4, true);
    const QoAdParame placed(nullptr, 1, 2, 3, 4);
    EXPECT_EQ(plain.winSizeWidth, 1280);
    EXPECT_EQ(plain.winSizeHeight, 720);
    EXPECT_EQ(banner.winSizeWidth, 720);
    EXPECT_EQ(banner.location, 4);
    EXPECT_TRUE(banner.isTimeRefresh);
    EXPECT_EQ(banner.left, -1);
    EXPECT_EQ(banner.scale, 1);
    EXPECT_EQ(placed.location, 0);
    EXPECT_FALSE(placed.isTimeRefresh);
    EXPECT_EQ(placed.bottom, 4);
    EXPECT_EQ(placed.scale, 1);
    EXPECT_EQ(placed.winSizeHeight, 1280);
}

// Neither the refresh flag nor the window size appears in the text, even with the flag set to
// true. A missing parent leaves nothing after "#parent=", and whole floats print without a decimal
// point: 5, but 6.5.
TEST_F(QoAdParameTest, TheTextNamesLocationParentMarginsAndScaleOnly) {
    EXPECT_EQ(QoAdParame(2, true).ToString(),
              "adParame: #location=2  #parent= #left=-1 #top=-1 #right=-1 #bottom=-1 #scale=1");
    eng::SceneObject* parent = Make("Panel");
    EXPECT_EQ(QoAdParame(parent, 5, 6.5f, 7, 8, 0.5f).ToString(),
              "adParame: #location=0  #parent=Panel #left=5 #top=6.5 #right=7 #bottom=8 #scale=0.5");
}

TEST(QoAdConfigTest, AFreshRecordHasBothSwitchesOnAndItsTextSaysSo) {
    EXPECT_EQ(QoAdConfig{}.ToString(), "#location=-1 #show_banner_ad=True #show_intersitial_ad=True");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((QoAdConfig{7, false, true}).ToString(), "#location=7 #show_banner_ad=False #show_intersitial_ad=True");
}

// The numbers are compared as plain ints, so reordering the placements fails here. Over is 6, the
// location that the end-of-level interstitial is traced with.
TEST(QoAdLocationTest, ThePlacementNumbers) {
    EXPECT_EQ((std::vector<int>{QoAdLocation::None, QoAdLocation::Home, QoAdLocation::Level, QoAdLocation::Skin,
                                QoAdLocation::Game, QoAdLocation::Pause, QoAdLocation::Over}),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(QoAdLocation::kPeriodicInterstitialLocation, 99999);
}

}  // namespace

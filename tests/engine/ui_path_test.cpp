/*
 * Checks how UIPath turns a slash-separated path of object names into an object or a screen
 * position. The first name is looked up among registered resolvers and the roots of loaded scenes,
 * the rest among children. Find returns an object even if it has no rectangle, while ScreenCenter
 * needs an active element that has one. SetUp builds a plain canvas tree and a form nested below a
 * UI root, which needs a resolver to be reached by its short name.
 */
#include "engine/ui/ui_path.h"

#include "tests/engine/ui_fixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string_view>

namespace eng::test {
namespace {

class UIPathTest : public UITest {
protected:
    void SetUp() override {
        SceneObject* canvas = MakeCanvas("Canvas");
        SceneObject* panel = MakeImage("Panel", canvas, {100, 50}, {300, 200})->GetSceneObject();
        MakeImage("Button", panel, {-50, 0}, {80, 40});
        MakeImage("Hidden", panel, {0, 0}, {10, 10})->GetSceneObject()->SetActive(false);
        Make("Plain", panel);

        // A form that is not a scene root: UI root > group > form.
        SceneObject* uiRoot = MakeCanvas("UI Form Instances");
        // Anchors from (0, 0) to (1, 1) with no extra size make the group fill the screen, and the
        // form fills the group, so the form's centre is (640, 360).
        SceneObject* group =
            MakeRect("Default", uiRoot, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->GetSceneObject();
        m_form = MakeRect("MainForm(Clone)", group, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->GetSceneObject();
        SceneObject* content = MakeRect("Content", m_form, {})->GetSceneObject();
        MakeImage("Item0", content, {-200, 0}, {100, 100});
    }

    // The resolvers use the fixture through `this`, so their connections are dropped while it is
    // still whole.
    void TearDown() override { m_resolvers.clear(); }

    Connection& AddResolver(UIPath::RootResolver resolver) {
        m_resolvers.push_back(UIPath::AddRootResolver(std::move(resolver)));
        return m_resolvers.back();
    }

    SceneObject* m_form = nullptr;
    // A deque because AddResolver hands out references: push_back leaves references to earlier
    // elements valid, which a growing vector would not.
    std::deque<Connection> m_resolvers;
};

TEST_F(UIPathTest, APathFromASceneRootGivesTheElementsScreenCentre) {
    const std::optional<Vector2> button = UIPath::ScreenCenter("Canvas/Panel/Button");
    ASSERT_TRUE(button.has_value());
    ExpectPoint(*button, {640 + 100 - 50, 360 + 50});
    ExpectPoint(*UIPath::ScreenCenter("Canvas/Panel"), {740, 410});
    ExpectPoint(*UIPath::ScreenCenter("Canvas"), {640, 360});

    Scene& other = m_runtime.Scenes().CreateScene("Other");
    SceneObject* overlayCanvas = SceneObject::CreateIn(other, "OverlayCanvas");
    overlayCanvas->AddComponent<Canvas>();
    MakeImage("BtnOK", overlayCanvas, {0, -300}, {50, 50});
    // Roots of every loaded scene count.
    ExpectPoint(*UIPath::ScreenCenter("OverlayCanvas/BtnOK"), {640, 60});
}

TEST_F(UIPathTest, WhatIsNotOnScreenResolvesToNothing) {
    for (std::string_view path :
         {"Canvas/Panel/Hidden", "Canvas/Panel/Missing", "Nowhere/Button", "", "/", "Canvas/Panel/Plain"}) {
        EXPECT_FALSE(UIPath::ScreenCenter(path).has_value()) << path;
    }
    EXPECT_NE(UIPath::Find("Canvas/Panel/Plain"), nullptr) << "found, but it has no rectangle";
    // A second root with the first one's name, inactive and without a Panel. The next line needs
    // Find to get past it to the first Canvas.
    Make("Canvas")->SetActive(false);
    UIPath::Find("Canvas/Panel")->SetActive(false);
    EXPECT_FALSE(UIPath::ScreenCenter("Canvas/Panel/Button").has_value()) << "its parent is inactive";
}

TEST_F(UIPathTest, ARegisteredResolverNamesRootsSuchAsOpenForms) {
    // The form's object is called "MainForm(Clone)" and sits two levels below its root, so nothing
    // answers to the short name yet.
    EXPECT_FALSE(UIPath::ScreenCenter("MainForm/Content/Item0").has_value());
    Connection& resolver = AddResolver([this](std::string_view name) { return name == "MainForm" ? m_form : nullptr; });
    const std::optional<Vector2> card = UIPath::ScreenCenter("MainForm/Content/Item0");
    ASSERT_TRUE(card.has_value());
    ExpectPoint(*card, {440, 360});
    EXPECT_EQ(UIPath::Find("MainForm"), m_form);

    m_form->SetActive(false);
    EXPECT_FALSE(UIPath::ScreenCenter("MainForm/Content/Item0").has_value());
    m_form->SetActive(true);
    resolver.Disconnect();
    EXPECT_FALSE(UIPath::ScreenCenter("MainForm/Content/Item0").has_value());
}

TEST_F(UIPathTest, ResolversComeFirstAndAFailingOneIsSkipped) {
    // Throws for whatever name it is asked, so the paths below resolve only if the exception is
    // caught.
    AddResolver([](std::string_view) -> SceneObject* { throw std::runtime_error("form table missing"); });
    // A resolver that knows "Canvas" but not this path: the scene root of that name still answers.
    AddResolver([this](std::string_view name) { return name == "Canvas" ? m_form : nullptr; });
    ExpectPoint(*UIPath::ScreenCenter("Canvas/Panel/Button"), {690, 410});
    // Content exists under the form, not under the scene's Canvas, so this path works through the
    // resolver, while the one above falls back to the scene root.
    EXPECT_EQ(UIPath::Find("Canvas/Content/Item0"), m_form->Find("Content/Item0"));
    EXPECT_TRUE(m_log.Contains("form table missing", LogLevel::Error));
}

}  // namespace
}  // namespace eng::test

#pragma once
// CourseFixture: the shell's framework fixture ready for runners on a course built in code: the gameplay and
// input components registered, the 14 built skin templates in GameResources (a runner wears one at start-up),
// a CourseBuilder over the active scene, and the run started as the play procedure starts it. Time advances by
// the runtime's fixed step of 1/60 s.
#include "engine/core/time.h"
#include "engine/scene/template.h"
#include "gameplay/game_data.h"
#include "gameplay/gameplay_registration.h"
#include "gameplay/input_registration.h"
#include "shell/game_mgr.h"
#include "shell/game_resources.h"
#include "shell/save_data.h"
#include "tests/gameplay/course_builder.h"
#include "tests/shell/framework_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

class CourseFixture : public FrameworkFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterGameplayComponents();
        RegisterInputComponents();
        LoadSkins();
    }

    // The skin templates of the built data, as the preload procedure leaves them.
    static void LoadSkins() {
        const std::filesystem::path folder = std::filesystem::path(PARKOUR_BINARY_DIR) / "GameMain/Res/Skin";
        for (int n = 1; n <= SaveData::kSkinCount; ++n) {
            auto skin = eng::LoadTemplateFile(folder / fmt::format("Character_{}_Prefab.prefab", n));
            ASSERT_TRUE(skin.Ok()) << skin.Error();
            GameResources::Instance().AddSkin(std::make_shared<const eng::Template>(std::move(skin.Value())));
        }
    }

    // What the play procedure does once everything is in: the run flag, then the controller's run start. Ticks
    // one frame first when the controller has not started yet (its start gathers the checkpoints).
    void StartRun(GameData& level) {
        if (level.platformStartObjs.empty()) Tick();
        GameMgr::isGame = true;
        level.GameLuanch();
    }

    void TickSeconds(float seconds) { Tick(static_cast<int>(std::lround(seconds / kFrame))); }

    course::CourseBuilder m_course;
};

#pragma once
// Vostrel::UIFormId: the game's forms by the id of their row in the "UIForm" data table; the row's AssetName
// names the form's template asset.
#include <cstdint>

namespace Vostrel {

enum class UIFormId : std::uint8_t {
    Undefined = 0,
    LoadForm = 1,
    MenuForm = 2,
    GameForm = 3,
    SetForm = 4,
    SkinForm = 5,
    HintForm = 6,
    GameWinForm = 7,
    ExcessiveForm = 8,
    SelectCharacterForm = 9,
};

}  // namespace Vostrel

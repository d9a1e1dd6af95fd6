#pragma once
// Vostrel::Constant: the load priorities the game hands to the framework with its load requests, and the names
// and numbers of the scene layers the game refers to.
#include <string_view>

namespace Vostrel::Constant {

// Higher loads first among queued requests.
struct AssetPriority {
    static constexpr int ConfigAsset = 100;
    static constexpr int DataTableAsset = 100;
    static constexpr int DictionaryAsset = 100;
    static constexpr int FontAsset = 50;
    static constexpr int MusicAsset = 20;
    static constexpr int SceneAsset = 0;
    static constexpr int SoundAsset = 30;
    static constexpr int UIFormAsset = 50;
    static constexpr int UISoundAsset = 30;
};

struct Layer {
    static constexpr std::string_view DefaultLayerName = "Default";
    static constexpr std::string_view UILayerName = "UI";
    static constexpr std::string_view TargetableObjectLayerName = "Targetable Object";

    // The layer numbers of those names (-1 for a name no layer has), looked up once, on the first call of any of
    // the three: a layer named later is not seen.
    static int DefaultLayerId();
    static int UILayerId();
    static int TargetableObjectLayerId();
};

}  // namespace Vostrel::Constant

#pragma once
// What the resource manager hands back for a loaded asset. Asset types derive from Asset and register a decoder
// with the ResourceManager; TextAsset (a file's content as it is) is always available.
#include <string>

namespace fw {

struct Asset {
    virtual ~Asset();
    // The asset name exactly as it was requested ("Assets/GameMain/Configs/DefaultConfig.txt").
    std::string name;
};

struct TextAsset : Asset {
    // The file's bytes, unchanged: no byte-order mark or line-ending handling happens here.
    std::string text;
};

}  // namespace fw

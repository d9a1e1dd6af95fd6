#pragma once
// QGMiniGame::QG: the quick-game host's holder of its SDK version. Nothing else lives here; the program never
// runs on that host.
namespace QGMiniGame {

struct QG {
    static constexpr int SDK_VERSION = 5;
};

}  // namespace QGMiniGame

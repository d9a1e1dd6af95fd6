#pragma once
// LevelStatus: the words a level report carries ("status" in the analytics level message, the second argument of
// the host's level call). GameSkip exists for the protocol's sake; no report sends it.
#include <string>

struct LevelStatus {
    static inline const std::string GameStart = "start";
    static inline const std::string GameWin = "complete";
    static inline const std::string GameFail = "fail";
    static inline const std::string GameSkip = "skip";
};

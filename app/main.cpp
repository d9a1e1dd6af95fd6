// parkour: plays the game in a window; with --headless it runs without one, for tests and demonstrations.
#include "app/game_app.h"

#include <cstdio>

int main(int argc, char** argv) {
    CommandLineResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "parkour: %s\n\n%s\n", parsed.Error().c_str(), CommandLineUsage().c_str());
        return 2;
    }
    if (parsed.Value().help) {
        std::printf("%s\n", CommandLineUsage().c_str());
        return 0;
    }
    return RunGame(parsed.Value(), argv[0]);
}

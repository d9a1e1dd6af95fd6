#pragma once
// The player's input scheme, chosen once by the running platform: keys and mouse, or the touch screen.
enum class InputType {
    Def = 0,    // keyboard and mouse
    Touch = 1,  // touch screen
};

#pragma once
// QOLocalStorage: the SDK's own values (privacy consent, user ids, counters), kept in the engine's preference
// store (eng::PreferenceStore::Shared, `<save dir>/sdk_preferences.json`), apart from the game's settings. Every
// write saves the store at once, so a value survives a crash right after it. A missing key, or one holding
// another type, reads as the default. Main thread only.
#include <string>
#include <string_view>

class QOLocalStorage {
public:
    static void setIntItem(std::string_view key, int value);
    static void setStringItem(std::string_view key, std::string value);
    static void setFloatItem(std::string_view key, float value);

    static int getIntItem(std::string_view key, int default_value);
    static std::string getStringItem(std::string_view key, std::string default_value);
    static float getFloatItem(std::string_view key, float default_value);
};

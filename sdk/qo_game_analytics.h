#pragma once
// QoGameAnalytics: the SDK's static analytics reporter. The game reports level start, win and fail with its map
// number counting from 1, and sends named custom events; the SDK's desktop tool logs in through it.
//
// Every report writes the trace line "analytics" (kind start/win/fail/event with the level or the name) at each
// call, whether anything is sent or not. Reports never fail towards the game, never block and never call it
// back. With the SDK switch off every operation does nothing. Main thread only.
//
// Sending: on Android the reports go to the host's bridge class; outside the editor they go to the analytics
// server when an analytics app id is configured; in the editor nothing is sent.
#include <functional>
#include <string>

class QoGameAnalytics {
public:
    using LoginCallBack = std::function<void(bool ret, const std::string& msg)>;

    static void GameStart(int level, const std::string& gameName = "");
    static void GameWin(int level, bool showAd, const std::string& gameName = "");
    static void GameFail(int level, bool showAd, const std::string& gameName = "");
    static void EventWithName(const std::string& name);

    // The server login that may replace the SDK's configuration. The editor answers (true, "") at once; elsewhere
    // the answer comes in a later frame, never inside this call.
    static void login(LoginCallBack callBackFunc);

private:
    // Whether reports are sent: the SDK switch on, outside the editor, and off Android only with an analytics
    // app id. Logs why not.
    static bool checkSwitch();
    // The analytics log: the SDK log with the analytics prefix.
    static void showLog(const std::string& message);
};

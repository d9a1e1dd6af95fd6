#pragma once
// QoGameAnalytics: the SDK's static analytics reporter. The game reports level start, win and fail with its map
// number counting from 1, and sends named custom events; a win or a fail also runs the end-of-level ad choice.
// Beside the game's reports it holds the server side of the analytics protocol: the login (which may replace the
// SDK's configuration with the server's) and the ad-event queue that a 10 s timer posts in batches.
//
// Every game-facing report writes the trace line "analytics" (kind start/win/fail/event with the level or the
// name) at each call, whether anything is sent or not. Reports never fail towards the game, never block and never
// call it back. With the SDK switch off every operation does nothing else, without a log line.
//
// Where reports go (checkSwitch): on Android to the host's bridge class; elsewhere outside the editor to the
// analytics server, only when an analytics app id ("kd_app_id") is configured; in the editor nothing is sent.
//
// The server: its base address is the setting "sdk.main_url" (an address ending in "/"; one is added when it is
// missing). Empty, every request sends nothing and fails in a later frame. Each message is a form-encoded POST
// of one field "data" holding the JSON text of one object; docs/formats.md lists the paths and keys.
//
// The login's safe forms: a reply counts as a success only when it is a JSON object whose "code" is the integer
// 0 (a number or a text holding one) and whose "data"."uid" is an integer; only then is the uid stored, the queue
// timer started and "app_data" made the active configuration, and that only when it is a JSON object. The
// callback runs exactly once whatever happens after the call (success, failure, time-out, an empty address, a
// platform tool that answers twice). The identifiers in logged messages and replies show as "***".
//
// Main thread only: replies arrive through routines on the SDK component, the queue timer on QoTimer.
#include "engine/core/json_reader.h"
#include "engine/host/host_value.h"
#include "sdk/ad_event_parameter.h"
#include "sdk/event_ad_info.h"
#include "sdk/kd_ad_status.h"
#include "sdk/kd_ad_type.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class QoGameAnalytics {
public:
    // (request succeeded, the reply text or the error text)
    using CallBack = std::function<void(bool ret, const std::string& msg)>;

    static void GameStart(int level, const std::string& gameName = "");
    // Counts "levelComplateCount" in the SDK's preferences first, whether the report is sent or not.
    static void GameWin(int level, bool showAd, const std::string& gameName = "");
    static void GameFail(int level, bool showAd, const std::string& gameName = "");
    // The end-of-level ad: a video every "auto_video_interval" levels ("auto_video_show_type" all, success or
    // fail; "auto_video_type" reward_video or an interstitial video), otherwise the interstitial at placement
    // QoAdLocation::Over. Runs whatever the report switch says.
    static void showGameOverAd(const std::string& levelStatus, int level);

    static void EventWithName(const std::string& name);
    static void EventWithNameAndstringValue(const std::string& name, const std::string& value);
    static void EventWithNameAndIntValue(const std::string& name, float value);
    static void EventWithNameAndJsonValue(const std::string& name, const eng::Json& value);

    // Queue an ad event for the next batch when the report switch is on.
    static void EventAd(KdAdType adType, KdAdStatus adStatus);
    static void EventAdWithObj(KdAdType adType, KdAdStatus adStatus, std::optional<AdEventParameter> adEventParameter);

    // The server login. The editor answers (true, "") at once and sends nothing; without a platform tool the
    // answer is (false, "获取设备信息失败") at once, and without an active SDK component to send from it is a
    // failure at once too; otherwise it comes in a later frame, never inside this call.
    static void login(CallBack callBackFunc);
    // Posts `data` to `url`; callBack gets (true, reply text) or (false, error text) in a later frame, or at once
    // when there is no active SDK component to run the request on.
    static void connect(const std::string& url, const eng::Json& data, CallBack callBack);

    // The ad-event queue, oldest first, and whether a batch of it is being posted.
    static inline std::vector<EventAdInfo> eventAdList;
    static inline bool isProcessQueue = false;

    // The statics as at program start (between runs).
    static void Reset();

private:
    static bool checkSwitch();
    // Adds the common fields ("app_id" ... "is_aes") to `data`, in order.
    static void getStaticParame(eng::Json& data);
    // Lets the platform tool add its device fields to `data`; the callback gets the outcome once.
    static void getDeviceInfo(eng::Json& data, CallBack callBack);
    static void startEventAdTask();
    static void processEventAdQueue();
    static void showLog(const std::string& message);

    // A level report past its log line: to the host's level call or to the server, when the switch allows.
    static void ReportLevel(int level, const std::string& status, const std::string& gameName);
    // showGameOverAd with a failure (a configuration value that does not parse) logged, not thrown.
    static void RunGameOverAd(const std::string& levelStatus, int level);
    // A custom event the switch allows: the host's call on Android, else `body` and the common fields posted.
    static void ReportEvent(const std::string& javaMethod, std::initializer_list<eng::HostValue> javaArgs,
                            eng::Json body);
    // A reply to a login request that arrived: stores the uid, replaces the configuration and starts the queue
    // timer when it is a success (see the safe forms above).
    static void ApplyLoginReply(const std::string& text);

    static std::string MAIN_URL();
    static std::string LOGIN_URL();
    static std::string EVENT_AD_URL();
    static std::string EVENT_URL();
    static std::string EVENT_LEVEL_URL();
};

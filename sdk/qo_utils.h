#pragma once
// QoUtils: the SDK's central component and, through its statics, the SDK itself: the launch, the configuration
// and its getters, the server-init event that marks the SDK ready, the SDK log, and the ad requests.
//
// The component sits on "QoUtils", an inactive child of the boot scene's "QoUtilsPar". LaunchAdCompent (once,
// from the game's load procedure) activates it; its wake-up runs init(), which reads the configuration, makes
// the ad manager and the platform tool, and hands the configuration to the tool, whose init fires the server-init
// event (at once on Android and in the editor, when the analytics login answers elsewhere). The object is then
// kept across scene loads for the life of the process.
//
// Contracts:
// - Every operation first tests the SDK switch `openAd`; off, it returns at once (getters answer their defaults).
// - `commonIsInit` is set once, by emitServerInit, and stays set; listeners registered before it queue, after it
//   run at once. A listener that throws is logged; the others still run.
// - The getters read `configJsonData` as it is at the moment of the call (the analytics login may replace it).
//   A value whose text does not parse as the getter's type throws QoConfigValueError to the caller.
// - Log lines never show the values of "uid", "uuid" or "app_id", and outside control characters are escaped.
// - Main thread only.
#include "engine/core/json_reader.h"
#include "engine/core/ref.h"
#include "engine/host/host_message.h"
#include "engine/scene/component.h"
#include "sdk/qo_http_request.h"
#include "sdk/qo_log_type.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class QoAdManager;
class QoAdParame;
class QoCommonConfig;
class QoTool;

namespace eng {
class SceneObject;
}

// A configuration value whose text does not parse as the type a getter reads.
class QoConfigValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class QoUtils : public eng::Component, public eng::HostMessageReceiver {
public:
    // The SDK switch; nothing in the system changes it. Off: the closed-ads mode.
    static inline bool openAd = true;
    // Prints Info and Warn lines outside the editor; nothing in the system sets it.
    static inline bool directShowLog = false;
    // The one initialised component (in the closed-ads mode: the one found, never initialised).
    static inline eng::Ref<QoUtils> instance;
    // Made at launch in every mode, kept for the process.
    static inline std::shared_ptr<QoAdManager> adManager;
    static inline std::shared_ptr<QoTool> qoTool;
    static inline std::string version = "1.1.2";
    // The SDK is ready: set by the server-init event.
    static inline bool commonIsInit = false;
    // The validated platform configuration models.
    static inline std::shared_ptr<QoCommonConfig> config;
    // The active configuration the getters read; null when there is none.
    static inline std::shared_ptr<eng::Json> configJsonData;
    // Epoch milliseconds of the component's initialisation: the base of the time-since-launch gate.
    static inline std::int64_t luanch_time = 0;
    // Server-init listeners waiting for the event, in registration order.
    static inline std::vector<std::function<void()>> serverInitEvents;

    // Asset names of the SDK's object templates, set in the scene.
    std::string moreGamesWidgetTemplate;
    std::string privacyWidgetTemplate;
    std::string privacyPanelTemplate;
    std::string nativeBannerAdTemplate;
    std::string nativeIntersitialAdTemplate;
    std::string nativeIconAdTemplate;

    // Launches the SDK from the boot scene's "QoUtilsPar"/"QoUtils"; a scene without them logs and launches
    // nothing. A second launch (a reloaded scene's duplicate) destroys the duplicate.
    static void LaunchAdCompent();
    // The component's initialisation; runs when its object wakes.
    void init();
    // Current epoch milliseconds (UTC) as the game's clock reads them.
    static std::int64_t ConvertDateTimeToLong();
    // The platform's configuration: the host's text on Android, else the "test" section of QoConfig/configs.json.
    // Null when there is none (the reason is logged).
    std::shared_ptr<eng::Json> loadConfig();

    static void registerServerInitEvent(std::function<void()> action);
    // Marks the SDK ready and runs the queued listeners; called by the platform tool.
    void emitServerInit();

    // `commonIsInit`, logging when it is false.
    static bool checkCommonIsInit();
    // The active configuration has the key.
    static bool checkConfigHashKey(const std::string& key);

    // Configuration getters; see the contracts above.
    static bool getConfigBooleanValue(const std::string& key, bool defaultValue);
    static int getConfigIntValue(const std::string& key, int defaultValue);
    static float getConfigFloatValue(const std::string& key, float defaultValue);
    static std::string getConfigStrValue(const std::string& key, const std::string& defaultValue);
    // The value itself; an empty (null) value when absent or with the switch off.
    static eng::Json getConfigJsonArryValue(const std::string& key);

    static bool isShowPrivacyWidget();

    // The SDK's log: "[QoCommon]:" + the message. Info and Warn print only in the editor or with direct logging.
    static void showLog(std::string_view message, QoLogType logType = QoLogType::Info);

    // Places an SDK view under p's parent ("Canvas" when it has none, written back into p) from p's margins and
    // scale, measured from the parent's centre.
    static void setNodeTransform(eng::SceneObject* obj, QoAdParame& p);

    // The statics back to their values before start-up, for a program that starts over in the same process.
    static void ResetStatics();

    // The host's messages to "QoUtils": "rewardVideoAdCallBack" with the reward result.
    void OnHostMessage(std::string_view method, const std::string& argument) override;

protected:
    void Awake() override;

private:
    // The ad manager of every mode, and its ad configuration at the server-init event.
    static std::shared_ptr<QoAdManager> MakeAdManager();
    static void InitAdConfig();

public:
    // ---- ad requests ----------------------------------------------------------------------------------------
    // Declared and defined (sdk/qo_utils_ads.cpp) by the ad manager's side of the SDK.

    // The host's result of a rewarded video: a JSON object {"code", "msg"}; handed to the ad manager.
    static void rewardVideoAdCallBack(const std::string& result);

    // The placeholder ad views of the debug back-end, made from the templates above under the boot scene's
    // root "Canvas" (the icon under its request's parent, else "Canvas"). Each replaces the current view of its
    // kind; null when the template is not set or does not load, or there is no canvas. At most one view of each
    // kind exists; a view closed by its own button leaves its field null once the frame ends.
    class NativeBannerAd* createNativeBanner();
    void destroyBanner();
    class NativeIntersititialAd* createNativeIntersitial();
    class NativeIconAd* createNativeIcon(QoAdParame param);
    void destroyNativeIcon();

    eng::Ref<class NativeBannerAd> _nativeBannerAd;
    eng::Ref<class NativeIntersititialAd> _nativeIntersitialAd;
    eng::Ref<class NativeIconAd> _nativeIconAd;
    // ---- end of ad requests ---------------------------------------------------------------------------------

public:
    // ---- utility services -----------------------------------------------------------------------------------
    // Declared and defined (sdk/qo_utils_services.cpp) by the platform tools' side of the SDK. The services that
    // forward to `qoTool` are silent with the SDK switch off or without a tool.

    // The tool's exit (the host's "gameExit" on Android).
    static void exitGame();
    // Start QoHttpRequest's GET or form POST as a routine on `instance` and return at once; the callback runs in a
    // later frame. They do not test the SDK switch. Without `instance` nothing is sent (logged as an error).
    static void sendGetRequest(std::string url, HttpRequestCallBack callBack);
    static void sendPostRequest(std::string url, QoHttpRequest::Form form, HttpRequestCallBack callBack);
    // A fresh random (version 4) UUID from the operating system's random source: 32 lowercase hexadecimal digits,
    // no hyphens.
    static std::string agenerteUUID();
    // Only logs: no mini-game host is served.
    static void goMiniGame(const std::string& gameId);
    // The host's real-name dialog on Android unless the configuration's "qo_game_real_name" is below 0.
    static void showQoRealNameAuthPanel();
    // The system memory in gigabytes to two decimals (5724 MB gives 5.59); 0 when the system does not say.
    static float GetSystemTotalMemorySize();
    // Switch on: the tool vibrates (the duration narrowed to 32 bits). Switch off on Android: the host
    // activity's "vibrator" service directly. Otherwise nothing.
    static void Vibrate(std::int64_t milliseconds);
    // True once per installation, on Android, at the first asking after "show_good_review_interval" level
    // completions ("levelComplateCount"); the grant is stored as "can_show_good_review".
    static bool isShowGoodReview();
    // The tool's store review, on Android only.
    static void GoToAppShopGoodReview();

    // Entry points of the mini-game and quick-game hosts, which this program never runs on: they do nothing,
    // or log and answer at once.
    static void showLoadPageWechatInterstitialAd(const std::string& id, std::function<void()> closeAdOrLoadFailAction);
    static std::string kyxSystemInfo();
    static void FixedWeChatInputSystem();
    static void showKyxRewardVideo();
    static void showKyxBannerAd(int param);
    static void showKyxIntersititialAd(int param);
    static void hideKyxBannerAd();
    static void showKyxCustomAd(const std::string& param);
    static void hideKyxCustomAd(int location);
    void KyxEventAd(const std::string& _jsonData);
    void KyxEventAdWithObj(const std::string& _jsonData);

private:
    // One default vibration through the engine's device vibration.
    static void PreserveAndroidPhoneVibrationPermission();
    // ---- end of utility services ----------------------------------------------------------------------------

public:
    // ---- privacy consent, widgets and toast -----------------------------------------------------------------
    // Declared and defined (sdk/qo_utils_privacy.cpp) by the privacy side of the SDK. The consent is the stored
    // integer "st_key_privacy_panel" (above 0: accepted). The panel, the widgets and the toast go under the boot
    // scene's root "Canvas"; at most one panel and one widget of each kind exist, each show replacing the last.

    // Opens the consent panel unless consent is stored (then the close listeners run at once); opened from the
    // privacy widget (true) it opens anyway, on its agreement page.
    static void showPrivacyPanel(bool isPrivacyWidgetClick);
    // Runs `action` at once when consent is stored, else when the panel's agree button is pressed.
    static void registerPrivacyPanelCloseEvent(std::function<void()> action);
    // Runs the close listeners once, in the order they joined, and forgets them.
    static void emitPrivacyEvent();
    // The widgets, placed by setNodeTransform; a null parameter is logged and shows nothing.
    static void showPrivacyWidget(QoAdParame* adParame);
    static void hidePrivacyWidget();
    static void showMoreGamesWidget(QoAdParame* adParame);
    static void hideMoreGamesWidget();
    // A plain toast of `msg` in the middle of the screen for 3 s; toasts do not replace each other.
    static void showMsg(const std::string& msg);

    static inline eng::Ref<class PrivacyPanel> _privacyPanel;
    static inline eng::Ref<class PrivacyWidget> _privacyWidget;
    static inline eng::Ref<class MoreGameWidget> _moreGamesWidget;
    // Waiting close listeners, in the order they joined.
    static inline std::vector<std::function<void()>> privacyPanelCloseEvents;

    // The statics above back to their values before start-up.
    static void ResetPrivacyStatics();

private:
    static bool isShowMoreGamesWidget();
    // ---- end of privacy consent, widgets and toast ----------------------------------------------------------
};

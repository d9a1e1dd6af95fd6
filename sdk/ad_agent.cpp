/*
 * Decides when banners, interstitials and icons are shown and sets the timers that refresh them.
 * readAdConfigs fills adConfigs by placement, and the banner and interstitial calls look their
 * placement up there before showing anything, so it has to run first for the server's settings to
 * apply. Banner and icon each keep one timer id, and a new showing replaces the old timer. Timer
 * callbacks hold a weak life token, because a timer can outlast the agent.
 */
#include "sdk/ad_agent.h"

#include "sdk/qo_ad_json.h"
#include "sdk/qo_ad_location.h"
#include "sdk/qo_ad_manager.h"
#include "sdk/qo_timer.h"
#include "sdk/qo_utils.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

void Log(std::string_view message) {
    QoUtils::showLog(message, QoLogType::Info);
}

// An icon refresh of 3 s or less is too fast for an ad network; such a setting falls back to this.
constexpr int kDefaultIconRefreshSeconds = 15;
constexpr int kMinIconRefreshSeconds = 3;

}  // namespace

AdAgent::AdAgent(LogTexts texts) : m_texts(texts) {}

bool AdAgent::showBannerAd(const QoAdParame& param) {
    const QoAdConfig config = configFor(param.location);
    Log("当前位置服务器Banner的配置：" + config.ToString());
    if (!config.show_banner_ad) {
        Log("当前位置不显示Banner！");
        hideBannerAd();
        return false;
    }
    const bool shown = showBannerTimerTask(param.location, false);
    // The old timer is stopped even if no new one follows, so a refresh for an earlier placement
    // does not go on. A missing or non-positive refresh time leaves the banner without a timer.
    stopTimer(refreshBannerTimer);
    const int seconds = QoUtils::getConfigIntValue("banner_refresh_time", -1);
    Log(fmt::format("{}{}", m_texts.bannerRefreshTime, seconds));
    if (seconds > 0) {
        std::weak_ptr<void> life = lifeToken();
        const int location = param.location;
        refreshBannerTimer = QoTimer::SetInterval(
            static_cast<float>(seconds),
            [this, life, seconds, location] {
                // Must stay the first statement: once the token has expired, `this` may no longer
                // be used.
                if (life.expired()) return;
                Log(fmt::format("定时{}秒刷新Banner！", seconds));
                showBannerTimerTask(location, true);
            },
            -1);
    }
    return shown;
}

bool AdAgent::showIntersititialAd(const QoAdParame& param) {
    const QoAdConfig config = configFor(param.location);
    Log("当前位置服务器插屏的配置：" + config.ToString());
    if (!config.show_intersitial_ad) {
        Log("当前位置不显示插屏！");
        return false;
    }
    return presentIntersititial();
}

bool AdAgent::showNativeIcon(const QoAdParame& param) {
    // The prepared parameters are copied into the timer callback, so each refresh uses the same
    // ones as this first showing.
    const QoAdParame iconParam = prepareIconParam(param);
    const bool shown = presentNativeIcon(iconParam);
    stopTimer(refreshIconTimer);
    int seconds = QoUtils::getConfigIntValue("native_icon_refresh_time", kDefaultIconRefreshSeconds);
    Log(fmt::format("{}{}", m_texts.iconRefreshTime, seconds));
    // The limit itself is excluded: a setting of 3 becomes 15, while 4 stays 4.
    if (seconds <= kMinIconRefreshSeconds) {
        Log("悬浮ICON必须大于3秒，当前默认为15秒刷新");
        seconds = kDefaultIconRefreshSeconds;
    }
    std::weak_ptr<void> life = lifeToken();
    refreshIconTimer = QoTimer::SetInterval(
        static_cast<float>(seconds),
        [this, life, seconds, iconParam] {
            if (life.expired()) return;
            Log(fmt::format("定时{}秒刷新ICON！", seconds));
            presentNativeIcon(iconParam);
        },
        -1);
    return shown;
}

// A placement without an entry gets a default-constructed config, so callers need no separate
// check for a missing one.
QoAdConfig AdAgent::configFor(int location) const {
    const auto found = adConfigs.find(location);
    return found != adConfigs.end() ? found->second : QoAdConfig{};
}

// An id of -1 means no timer. Resetting it makes a second call harmless and keeps an old id from
// being cleared later.
void AdAgent::stopTimer(int& id) {
    if (id >= 0) QoTimer::ClearTimer(id);
    id = -1;
}

// Throws at the first bad element, naming its index, for example "ad_location_configs"[2]: no
// "location". Elements before it have already been stored by then.
void AdAgent::readAdConfigs(const eng::Json& configs) {
    if (!configs.is_array()) throw QoConfigValueError("\"ad_location_configs\" is not a JSON array");
    for (std::size_t index = 0; index < configs.size(); ++index) {
        const eng::Json& element = configs[index];
        const auto fail = [index](const std::string& what) {
            return QoConfigValueError(fmt::format("\"ad_location_configs\"[{}]: {}", index, what));
        };
        if (!element.is_object()) throw fail("not a JSON object");
        const auto field = [&](const char* key) -> const eng::Json& {
            if (!element.contains(key)) throw fail(fmt::format("no \"{}\"", key));
            return element[key];
        };
        QoAdConfig config;
        const std::optional<bool> banner = QoAdJson::ReadBool(field("show_banner_ad"));
        if (!banner) throw fail("\"show_banner_ad\" is not true or false");
        config.show_banner_ad = *banner;
        const std::optional<bool> interstitial = QoAdJson::ReadBool(field("show_intersitial_ad"));
        if (!interstitial) throw fail("\"show_intersitial_ad\" is not true or false");
        config.show_intersitial_ad = *interstitial;
        const std::optional<std::int32_t> location = QoAdJson::ReadInt32(field("location"));
        if (!location) throw fail("\"location\" is not a 32-bit whole number");
        config.location = *location;
        // emplace does not overwrite, so a repeated placement is reported instead of replacing the
        // first. Entries from an earlier call count too, as the map is not cleared here.
        if (!adConfigs.emplace(config.location, config).second) {
            throw fail(fmt::format("placement {} is given twice", config.location));
        }
    }
}

// The timer's id is not kept; the callback goes quiet when the life token expires. It captures
// only the token and goes through the shared ad manager, which may be null when the timer fires.
void AdAgent::startPeriodicInterstitial(float seconds) {
    std::weak_ptr<void> life = lifeToken();
    QoTimer::SetInterval(
        seconds,
        [life] {
            if (life.expired()) return;
            Log("定时调用插屏广告！");
            if (QoUtils::adManager)
                QoUtils::adManager->showIntersititialAd(QoAdLocation::kPeriodicInterstitialLocation);
        },
        -1);
}

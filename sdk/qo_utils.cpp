#include "sdk/qo_utils.h"

#include "engine/core/asset_path.h"
#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "sdk/java_class_helper.h"
#include "sdk/plat_utils.h"
#include "sdk/qo_ad_json.h"
#include "sdk/qo_common_config.h"
#include "sdk/qo_log_text.h"
#include "sdk/qo_tool_debug.h"
#include "sdk/qo_tool_native_android.h"

#include <nlohmann/json.hpp>

namespace {

constexpr std::string_view kLocalConfigAsset = "Assets/GameMain/QoConfig/configs.json";

// The platform tool of the running platform.
std::shared_ptr<QoTool> MakeTool() {
    if (PlatUtils::isAndroid()) return std::make_shared<QoToolNativeAndroid>();
    return std::make_shared<QoToolDebug>();
}

void KeepAcrossLoads(eng::SceneObject* object) {
    if (auto* scenes = eng::Subsystems::Find<eng::SceneManager>()) scenes->DontDestroyOnLoad(object);
}

void RunListener(const std::function<void()>& action) {
    eng::GuardedCall("A server-init listener of the SDK", action);
}

}  // namespace

void QoUtils::LaunchAdCompent() {
    auto* scenes = eng::Subsystems::Find<eng::SceneManager>();
    eng::SceneObject* par = scenes ? scenes->FindObject("QoUtilsPar") : nullptr;
    eng::SceneObject* child = par ? par->Find("QoUtils") : nullptr;
    QoUtils* component = child ? child->GetComponent<QoUtils>() : nullptr;
    if (!component) {
        const char* missing = !par     ? "no active scene object \"QoUtilsPar\""
                              : !child ? "\"QoUtilsPar\" has no child \"QoUtils\""
                                       : "\"QoUtilsPar/QoUtils\" carries no QoUtils component";
        eng::Log::Warn("[QoCommon]: the SDK is not launched: {}", missing);
        return;
    }
    if (instance) {
        // A reloaded scene's copy: the kept one goes on serving.
        eng::Destroy(par);
        return;
    }
    scenes->DontDestroyOnLoad(par);
    par->SetName("QoUtilsPar_Instance");
    if (openAd) {
        // Waking the component runs init() before this returns.
        child->SetActive(true);
        return;
    }
    instance = component;
    adManager = MakeAdManager();
    eng::Log::Info("广告已关闭，启动关闭广告模式");
    qoTool = MakeTool();
}

void QoUtils::Awake() {
    init();
}

void QoUtils::init() {
    luanch_time = ConvertDateTimeToLong();
    if (instance) return;
    showLog("Qorin广告组件， 版本：" + version + " init");
    instance = this;
    eng::Log::Info("[QoCommon] SDK component initialised, version {}", version);

    config = std::make_shared<QoCommonConfig>();
    configJsonData = loadConfig();
    const bool valid = configJsonData && config->init_local_config(configJsonData.get());
    if (!valid) {
        adManager = MakeAdManager();
        showLog("本地配置验证失败，请先检查本地配置！", QoLogType::Error);
        qoTool = MakeTool();
        KeepAcrossLoads(GetSceneObject());
        return;
    }
    showLog("本地配置文件：" + QoLogText::MaskedJson(*configJsonData));
    adManager = MakeAdManager();
    showLog(PlatUtils::isAndroid() ? "当前平台为：Android" : "当前平台为：编辑器");
    qoTool = MakeTool();
    registerServerInitEvent([] {
        showLog("组件配置初始化完成，执行广告配置初始化！");
        InitAdConfig();
    });
    qoTool->init(configJsonData.get());
    KeepAcrossLoads(GetSceneObject());
}

std::int64_t QoUtils::ConvertDateTimeToLong() {
    return eng::Time::EpochMilliseconds();
}

std::shared_ptr<eng::Json> QoUtils::loadConfig() {
    if (PlatUtils::isAndroid()) {
        const std::string text = JavaClassHelper::CallStatic<std::string>("getLocalConfig");
        showLog("获取到原生端服务器配置:" + QoLogText::MaskedText(text));
        if (text.empty()) return nullptr;
        auto parsed = std::make_shared<eng::Json>();
        std::string error;
        if (!eng::ParseJson(text, "the host's configuration", *parsed, error)) {
            showLog(error, QoLogType::Error);
            return nullptr;
        }
        configJsonData = parsed;
        return configJsonData;
    }

    if (!config) config = std::make_shared<QoCommonConfig>();  // the analytics app id goes into it
    auto document = std::make_shared<eng::Json>();
    std::string error;
    const eng::Result<std::filesystem::path> file = eng::ResolveAssetPath(kLocalConfigAsset);
    if (!file || !eng::ReadJsonFile(file.Value(), *document, error)) {
        showLog(file ? error : file.Error(), QoLogType::Error);
        return nullptr;
    }
    configJsonData = document;
    const auto other = document->is_object() ? document->find("other") : document->end();
    if (other == document->end() || !other->is_object() || !other->contains("kd_app_id")) {
        eng::Log::Error("kd_app_id 未配置！组件不执行初始化！");
        return nullptr;
    }
    const eng::Json& appId = (*other)["kd_app_id"];
    config->otherConfig->kd_app_id = QoAdJson::Text(appId);
    const auto test = document->find("test");
    if (test == document->end()) return nullptr;
    return std::make_shared<eng::Json>(*test);
}

void QoUtils::registerServerInitEvent(std::function<void()> action) {
    if (!openAd || !action) return;
    if (!qoTool) {
        showLog("组件未完成基础初始化，不执行回调监听");
        return;
    }
    if (commonIsInit) {
        RunListener(action);
        return;
    }
    serverInitEvents.push_back(std::move(action));
}

void QoUtils::emitServerInit() {
    showLog("组件初始化成功！");
    commonIsInit = true;
    eng::Trace::Write("sdk_ready");
    // Taken out first: a listener that registers another runs it at once, since the flag is set.
    std::vector<std::function<void()>> queued = std::move(serverInitEvents);
    serverInitEvents.clear();
    for (const auto& action : queued) RunListener(action);
}

bool QoUtils::checkCommonIsInit() {
    if (!commonIsInit) showLog("组件未初始化成功！");
    return commonIsInit;
}

bool QoUtils::checkConfigHashKey(const std::string& key) {
    return configJsonData && configJsonData->is_object() && configJsonData->contains(key);
}

bool QoUtils::isShowPrivacyWidget() {
    if (!checkCommonIsInit()) return false;
    if (getConfigBooleanValue("is_privacy", false)) return true;
    showLog("warn:用户协议挂件组件不显示！", QoLogType::Warn);
    return false;
}

void QoUtils::showLog(std::string_view message, QoLogType logType) {
    if (!openAd) return;
    if (logType != QoLogType::Error && !PlatUtils::isDebug() && !directShowLog) return;
    const std::string line = "[QoCommon]:" + QoLogText::Escaped(message);
    switch (logType) {
        case QoLogType::Info:
            eng::Log::Info("{}", line);
            break;
        case QoLogType::Warn:
            eng::Log::Warn("{}", line);
            break;
        case QoLogType::Error:
            eng::Log::Error("{}", line);
            break;
    }
}

void QoUtils::OnHostMessage(std::string_view method, const std::string& argument) {
    if (method == "rewardVideoAdCallBack") {
        rewardVideoAdCallBack(argument);
        return;
    }
    showLog("the host's message '" + std::string(method) + "' has no operation here", QoLogType::Warn);
}

void QoUtils::ResetStatics() {
    openAd = true;
    directShowLog = false;
    instance.Reset();
    adManager.reset();
    qoTool.reset();
    version = "1.1.2";
    commonIsInit = false;
    config.reset();
    configJsonData.reset();
    luanch_time = 0;
    serverInitEvents.clear();
}

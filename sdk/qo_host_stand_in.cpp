#include "sdk/qo_host_stand_in.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "sdk/qo_constant.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string LocalConfigText() {
    const std::string setting = eng::Settings::Current().GetString("host.local_config");
    if (setting.empty()) {
        eng::Log::Warn("The host stand-in has no configuration to return: host.local_config is empty");
        return {};
    }
    std::filesystem::path file(setting);
    if (file.is_relative()) file = eng::Application::DataPath() / file;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        eng::Log::Warn("The host stand-in returns no configuration: '{}' (host.local_config) cannot be read",
                       file.string());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

eng::HostMessage RewardResult() {
    const bool fail = eng::Settings::Current().GetString("host.reward_result", "success") == "fail";
    return {"QoUtils", "rewardVideoAdCallBack", fail ? R"({"code":0,"msg":"fail"})" : R"({"code":1,"msg":"ok"})"};
}

}  // namespace

std::unique_ptr<eng::HostStandIn> MakeQoHostStandIn() {
    eng::HostStandInScript script;
    script.className = QoConstant::JniClassName;
    script.answers.emplace("getLocalConfig", &LocalConfigText);
    script.replies.emplace("showVideo", &RewardResult);
    return std::make_unique<eng::HostStandIn>(std::move(script));
}

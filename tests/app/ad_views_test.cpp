// The placeholder ads in the real program: the periodic interstitial shows over the open forms, and a scripted
// click on its close button removes it (a second click on the same path finds nothing there).
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class AdViewsTest : public ::testing::Test {
protected:
    // Runs the program headless in the editor on a copy of the data whose SDK configuration shows the periodic
    // interstitial every second, spaced so that only the first passes.
    void Run(const std::string& script) {
        const fs::path data = m_temp.Path() / "GameMain";
        fs::copy(PARKOUR_DATA_DIR, data, fs::copy_options::recursive);
        const fs::path configFile = data / "QoConfig/configs.json";
        nlohmann::ordered_json config = nlohmann::ordered_json::parse(std::ifstream(configFile));
        config["test"]["ad_location_configs"] = nlohmann::ordered_json::array();
        config["test"]["interval_time_show_cp"] = 1;
        config["test"]["interstitial_show_interval_time"] = 1000;
        std::ofstream(configFile, std::ios::trunc) << config.dump(2);
        m_temp.Write("script.txt", script);

        const fs::path trace = m_temp.Path() / "trace.jsonl";
        const fs::path log = m_temp.Path() / "log.txt";
        const std::string command = std::string(PARKOUR_PROGRAM) + " --headless --platform editor --data '" +
                                    data.string() + "' --save-dir '" + (m_temp.Path() / "save").string() +
                                    "' --trace '" + trace.string() + "' --input-script '" +
                                    (m_temp.Path() / "script.txt").string() + "' > '" + log.string() + "' 2>&1";
        const int raw = std::system(command.c_str());
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        std::ifstream logIn(log);
        output.assign(std::istreambuf_iterator<char>(logIn), {});
    }

    std::vector<nlohmann::json> Events(const std::string& event) const {
        std::vector<nlohmann::json> out;
        for (const auto& line : lines) {
            if (line["event"] == event) out.push_back(line);
        }
        return out;
    }

    test_support::TempDir m_temp{"parkour_ad_views"};
    int status = -1;
    std::vector<nlohmann::json> lines;
    std::string output;
};

TEST_F(AdViewsTest, AScriptedCloseClickRemovesTheInterstitialShownOverTheForms) {
    Run("100 click Canvas/NativeIntersititialAd/BtnClose\n"
        "110 click Canvas/NativeIntersititialAd/BtnClose\n"
        "130 quit\n");
    ASSERT_EQ(status, 0) << output;

    const std::vector<nlohmann::json> ads = Events("ad");
    ASSERT_FALSE(ads.empty()) << output;
    EXPECT_EQ(ads[0]["kind"], "interstitial");
    EXPECT_EQ(ads[0]["location"], 99999);
    EXPECT_EQ(ads[0]["shown"], true);
    EXPECT_LT(ads[0]["frame"].get<int>(), 100);
    for (std::size_t i = 1; i < ads.size(); ++i) EXPECT_EQ(ads[i]["shown"], false) << "spaced out";

    // A form is open under the SDK's canvas when the click comes.
    int openForms = 0;
    for (const auto& line : lines) {
        if (line["frame"].get<int>() > 100) break;
        if (line["event"] == "form_open") ++openForms;
        if (line["event"] == "form_close") --openForms;
    }
    EXPECT_GT(openForms, 0);

    EXPECT_NE(output.find("NativeIntersititialAd btnName >>>BtnClose"), std::string::npos) << output;
    EXPECT_NE(output.find("script.txt:2: click 'Canvas/NativeIntersititialAd/BtnClose': no UI element on screen"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("script.txt:1: click"), std::string::npos) << "the first click found the button";
}

}  // namespace

/*
 * Fills in one ad request and writes it out in two forms, a log line and a JSON object. The
 * constructors delegate to one another, so the screen size is read in one place and later bodies
 * only overwrite defaults.
 */
#include "sdk/qo_ad_parame.h"

#include "engine/core/application.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

QoAdParame::QoAdParame()
    : winSizeWidth(eng::Application::ScreenWidth()), winSizeHeight(eng::Application::ScreenHeight()) {}

QoAdParame::QoAdParame(int location_, bool isTimeRefresh_) : QoAdParame() {
    location = location_;
    isTimeRefresh = isTimeRefresh_;
}

QoAdParame::QoAdParame(eng::SceneObject* parent_, float left_, float top_, float right_, float bottom_) : QoAdParame() {
    parent = parent_;
    left = left_;
    top = top_;
    right = right_;
    bottom = bottom_;
}

QoAdParame::QoAdParame(eng::SceneObject* parent_, float left_, float top_, float right_, float bottom_, float scale_)
    : QoAdParame(parent_, left_, top_, right_, bottom_) {
    scale = scale_;
}

std::string QoAdParame::ToString() const {
    // A null parent gives an empty name, not a failure.
    const std::string parentText = parent ? parent->Name() : std::string();
    return fmt::format("adParame: #location={}  #parent={} #left={} #top={} #right={} #bottom={} #scale={}", location,
                       parentText, left, top, right, bottom, scale);
}

std::string QoAdParame::ToJson() const {
    // The ordered type keeps keys in insertion order; plain nlohmann::json would sort them by
    // name.
    nlohmann::ordered_json json;
    json["location"] = location;
    json["isTimeRefresh"] = isTimeRefresh;
    json["parent"] = nullptr;
    json["left"] = left;
    json["top"] = top;
    json["right"] = right;
    json["bottom"] = bottom;
    json["scale"] = scale;
    json["winSizeWidth"] = winSizeWidth;
    json["winSizeHeight"] = winSizeHeight;
    return json.dump();
}

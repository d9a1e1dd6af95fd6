/*
 * Turns the JSON text of the two localization assets into config objects, checking every field on
 * the way. Each parser first gets a JSON object from ParseObject, then hands its fields to a
 * Reader, which fills the config and keeps the message of the failure that stopped it. The font
 * list is read before the texts, because each text's font index is checked against its length. The
 * result is all or nothing: a complete config, or null with the message in *error, which must
 * point to a string.
 */
#include "shell/localization_assets.h"

#include "engine/core/json_reader.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using Json = eng::Json;

// Lives for one parse. It holds references to the caller's file name and resolver, so it must not
// outlive the call that made it.
struct Reader {
    const std::string& file;
    const AssetPathResolver& resolve;
    std::string error;

    // The result is always false, so a check can record its message and stop in one return
    // statement.
    bool Fail(const std::string& field, const std::string& what) {
        error = file + ": " + field + ": " + what;
        return false;
    }

    // An absent key succeeds and leaves out at its default; a key that is present with another
    // type, JSON null included, fails. The contains test has to come first, since operator[] on a
    // const object needs an existing key. The prefix at already ends in a dot, so errors read like
    // "menuInfo.childInfos[2].str".
    bool String(const Json& j, const char* key, std::string& out, const std::string& at) {
        if (!j.contains(key)) return true;
        if (!j[key].is_string()) return Fail(at + key, "expected a string");
        out = j[key].get<std::string>();
        return true;
    }

    // An empty name counts as "no asset" and passes without a lookup, so an entry may leave its
    // sprite out. The two failures are kept apart: a name the resolver refuses, and a path with no
    // file behind it.
    bool Asset(const std::string& name, const std::string& field) {
        if (name.empty()) return true;
        std::filesystem::path path = resolve(name);
        if (path.empty()) return Fail(field, "\"" + name + "\" is not an asset name inside the data folder");
        if (!std::filesystem::exists(path)) return Fail(field, "\"" + name + "\" does not exist");
        return true;
    }

    // The walk shared by text and image sections: it handles the object, the list and childPath,
    // and readChild reads what differs between the two child types. A missing section or list is
    // no error and adds no children. Children are appended in file order, each one only after its
    // checks have passed.
    template <class Child, class ReadChild>
    bool Base(const Json& j, const char* key, std::string& baseObj, std::vector<Child>& children, ReadChild readChild) {
        if (!j.contains(key)) return true;
        const Json& info = j[key];
        const std::string at = std::string(key) + ".";
        if (!info.is_object()) return Fail(key, "expected an object");
        if (!String(info, "baseObj", baseObj, at)) return false;
        if (!info.contains("childInfos")) return true;
        if (!info["childInfos"].is_array()) return Fail(at + "childInfos", "expected a list");
        for (std::size_t i = 0; i < info["childInfos"].size(); ++i) {
            const Json& c = info["childInfos"][i];
            const std::string where = at + "childInfos[" + std::to_string(i) + "].";
            if (!c.is_object()) return Fail(where, "expected an object");
            Child child;
            if (!String(c, "childPath", child.childPath, where) || !readChild(c, child, where)) return false;
            // Tested after reading, so this catches a missing childPath as well as one written as
            // an empty string.
            if (child.childPath.empty()) return Fail(where + "childPath", "must name a child");
            children.push_back(std::move(child));
        }
        return true;
    }

    // Valid font indices run from 0 to fontCount - 1: with 3 fonts, 2 passes and 3 fails. With no
    // fonts the upper bound becomes max(0, 1) = 1, so only 0 passes, which is also the value of an
    // entry without a font field.
    bool TextBase(const Json& j, const char* key, TextDataBaseInfo& out, int fontCount) {
        return Base(j, key, out.baseObj, out.childInfos, [&](const Json& c, TextDataChildInfo& child, const std::string& at) {
            if (!String(c, "str", child.str, at)) return false;
            if (c.contains("font")) {
                // A number written with a fraction, such as 1.0, is refused too, as the JSON
                // library stores it as floating point.
                if (!c["font"].is_number_integer()) return Fail(at + "font", "expected a whole number");
                child.font = c["font"].get<int>();
            }
            // Index 0 is allowed without any font: the label keeps its default font.
            if (child.font < 0 || child.font >= std::max(fontCount, 1)) {
                return Fail(at + "font", "no font has index " + std::to_string(child.font));
            }
            return true;
        });
    }

    bool ImageBase(const Json& j, const char* key, ImageDataBaseInfo& out) {
        return Base(j, key, out.baseObj, out.childInfos, [&](const Json& c, ImageDataChildInfo& child, const std::string& at) {
            return String(c, "sprite", child.sprite, at) && Asset(child.sprite, at + "sprite");
        });
    }
};

// The object test matters because contains answers false on any other JSON value: a file holding
// just a list would otherwise pass as a config with every field absent.
bool ParseObject(std::string_view text, const std::string& file, Json& out, std::string* error) {
    if (!eng::ParseJson(text, file, out, *error)) return false;
    if (!out.is_object()) {
        *error = file + ": expected a JSON object";
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<TextConfig> ParseTextConfig(std::string_view json, const std::string& file,
                                            const AssetPathResolver& resolve, std::string* error) {
    Json j;
    if (!ParseObject(json, file, j, error)) return nullptr;
    auto config = std::make_shared<TextConfig>();
    Reader r{file, resolve, {}};
    if (j.contains("fontAssets")) {
        if (!j["fontAssets"].is_array()) {
            *error = file + ": fontAssets: expected a list of font asset names";
            return nullptr;
        }
        for (std::size_t i = 0; i < j["fontAssets"].size(); ++i) {
            const Json& font = j["fontAssets"][i];
            const std::string field = "fontAssets[" + std::to_string(i) + "]";
            // An empty name is refused here, although Asset would let it pass, because each place
            // in this list is an index that the texts refer to.
            if (!font.is_string() || font.get<std::string>().empty()) {
                *error = file + ": " + field + ": expected a font asset name";
                return nullptr;
            }
            if (!r.Asset(font.get<std::string>(), field)) {
                *error = r.error;
                return nullptr;
            }
            config->fontAssets.push_back(font.get<std::string>());
        }
    }
    const int fonts = static_cast<int>(config->fontAssets.size());
    // The && chain stops at the first field that fails, so r.error describes that field and later
    // ones are not read.
    bool ok = r.TextBase(j, "menuInfo", config->menuInfo, fonts) && r.String(j, "strOnline", config->strOnline, "") &&
              r.String(j, "strMap1Lock", config->strMap1Lock, "") && r.String(j, "strMap2Lock", config->strMap2Lock, "") &&
              r.String(j, "strMapSoom", config->strMapSoom, "") &&
              r.TextBase(j, "selectCharacterInfo", config->selectCharacterInfo, fonts) &&
              r.TextBase(j, "gameInfo", config->gameInfo, fonts) && r.TextBase(j, "setInfo", config->setInfo, fonts) &&
              r.TextBase(j, "gameWinInfo", config->gameWinInfo, fonts) &&
              r.TextBase(j, "skinInfo", config->skinInfo, fonts) &&
              r.String(j, "strSkinNeetCoin", config->strSkinNeetCoin, "") && r.String(j, "strSkinAd", config->strSkinAd, "");
    if (!ok) {
        *error = r.error;
        return nullptr;
    }
    return config;
}

std::shared_ptr<ImageConfig> ParseImageConfig(std::string_view json, const std::string& file,
                                              const AssetPathResolver& resolve, std::string* error) {
    Json j;
    if (!ParseObject(json, file, j, error)) return nullptr;
    auto config = std::make_shared<ImageConfig>();
    Reader r{file, resolve, {}};
    // The name in locked must be read before Asset checks it; left to right evaluation guarantees
    // that.
    bool ok = r.ImageBase(j, "loadInfo", config->loadInfo) && r.ImageBase(j, "gameInfo", config->gameInfo) &&
              r.ImageBase(j, "setInfo", config->setInfo) && r.ImageBase(j, "gameWinInfo", config->gameWinInfo) &&
              r.ImageBase(j, "skinInfo", config->skinInfo) && r.String(j, "locked", config->locked, "") &&
              r.Asset(config->locked, "locked");
    if (!ok) {
        *error = r.error;
        return nullptr;
    }
    return config;
}

/*
 * Walks an XML dictionary with pugixml and hands the matching strings to the localization manager,
 * stopping at the first error with SetParseError and false. A document without a dictionary for
 * the current language is no error: nothing is added and the result is true.
 */
#include "shell/xml_localization_helper.h"

#include <fmt/format.h>
#include <pugixml.hpp>

namespace Vostrel {

bool XmlLocalizationHelper::ParseData(fw::LocalizationManager& localizationManager, std::string_view dictionaryString,
                                      const fw::UserData& userData) {
    const std::string_view currentLanguage = fw::LanguageName(localizationManager.Language());
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(dictionaryString.data(), dictionaryString.size());
    if (!parsed) {
        SetParseError(fmt::format("malformed XML at byte {}: {}", parsed.offset, parsed.description()));
        return false;
    }
    const pugi::xml_node root = document.child("Dictionaries");
    if (!root) {
        SetParseError("there is no root element \"Dictionaries\"");
        return false;
    }
    for (const pugi::xml_node dictionary : root.children()) {
        if (std::string_view(dictionary.name()) != "Dictionary") continue;
        const pugi::xml_attribute language = dictionary.attribute("Language");
        // Checked before the languages are compared, so the attribute is required of dictionaries
        // that would be skipped anyway.
        if (!language) {
            SetParseError(fmt::format("a \"Dictionary\" at byte {} has no \"Language\"", dictionary.offset_debug()));
            return false;
        }
        // Entries of other languages are skipped unchecked, so an incomplete "String" there does
        // not fail the parse. The loop goes on after a match, so several dictionaries of the
        // current language are all read.
        if (currentLanguage != language.value()) continue;
        for (const pugi::xml_node entry : dictionary.children()) {
            if (std::string_view(entry.name()) != "String") continue;
            const pugi::xml_attribute key = entry.attribute("Key");
            const pugi::xml_attribute value = entry.attribute("Value");
            // When both attributes are missing, the message names "Key".
            if (!key || !value) {
                SetParseError(fmt::format("a \"String\" at byte {} lacks \"{}\"", entry.offset_debug(),
                                          key ? "Value" : "Key"));
                return false;
            }
            if (!localizationManager.AddRawString(key.value(), value.value())) {
                SetParseError(fmt::format("the key '{}' is empty or already present", key.value()));
                return false;
            }
        }
    }
    return true;
}

}  // namespace Vostrel

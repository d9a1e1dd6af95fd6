#pragma once
// Vostrel::XmlLocalizationHelper: the dictionary helper for XML dictionaries. A file holds one "Dictionary" per
// language under the root "Dictionaries", each with "String" entries (attributes "Key" and "Value"):
//
//   <Dictionaries>
//     <Dictionary Language="English"><String Key="Game.Title" Value="Parkour"/></Dictionary>
//     <Dictionary Language="ChineseSimplified">...</Dictionary>
//   </Dictionaries>
//
// Only the entries of the manager's current language are taken. Dictionaries in the bytes form are read by the
// framework's default helper.
#include "framework/core/localization_manager.h"

namespace Vostrel {

class XmlLocalizationHelper : public fw::LocalizationHelperBase {
public:
    using fw::LocalizationHelperBase::ParseData;

    // Adds the current language's pairs as raw strings, in document order. False (with a parse error naming the
    // problem) for malformed XML, a missing root, a "Dictionary" without "Language", a "String" without "Key" or
    // "Value", or a pair the manager refuses (an empty or duplicate key); the manager then takes back what this
    // parse added.
    bool ParseData(fw::LocalizationManager& localizationManager, std::string_view dictionaryString,
                   const fw::UserData& userData) override;
};

}  // namespace Vostrel

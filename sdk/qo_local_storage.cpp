#include "sdk/qo_local_storage.h"

#include "engine/storage/preference_store.h"

namespace {

eng::PreferenceStore& Store() {
    return eng::PreferenceStore::Shared();
}

}  // namespace

void QOLocalStorage::setIntItem(std::string_view key, int value) {
    Store().SetInt(key, value);
    Store().Save();
}

void QOLocalStorage::setStringItem(std::string_view key, std::string value) {
    Store().SetString(key, std::move(value));
    Store().Save();
}

void QOLocalStorage::setFloatItem(std::string_view key, float value) {
    Store().SetFloat(key, value);
    Store().Save();
}

int QOLocalStorage::getIntItem(std::string_view key, int default_value) {
    return Store().GetInt(key, default_value);
}

std::string QOLocalStorage::getStringItem(std::string_view key, std::string default_value) {
    return Store().GetString(key, std::move(default_value));
}

float QOLocalStorage::getFloatItem(std::string_view key, float default_value) {
    return Store().GetFloat(key, default_value);
}

#include "sdk/qo_ad_manager.h"

QoAdManager::QoAdManager() = default;
QoAdManager::~QoAdManager() = default;

void QoAdManager::init() {}
void QoAdManager::initAdConfig() {}
void QoAdManager::rewardVideoAdCallBack(const std::string&) {}

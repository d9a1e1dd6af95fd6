#pragma once
// NativeIntersititialAd: the placeholder interstitial, a panel in the middle of the SDK's canvas (see
// NativePlaceholderAd for its buttons).
#include "sdk/native_placeholder_ad.h"

class NativeIntersititialAd : public NativePlaceholderAd {
public:
    NativeIntersititialAd() : NativePlaceholderAd({"NativeIntersititialAd btnName >>>", "点击了原生插屏广告", false}) {}
};

#pragma once
// NativeBannerAd: the placeholder banner, a full-width strip at the bottom of the SDK's canvas (see
// NativePlaceholderAd for its buttons).
#include "sdk/native_placeholder_ad.h"

class NativeBannerAd : public NativePlaceholderAd {
public:
    NativeBannerAd() : NativePlaceholderAd({"NativeBanner btnName >>>", "点击了原生Banner广告", true}) {}
};

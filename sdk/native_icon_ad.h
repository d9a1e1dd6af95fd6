#pragma once
// NativeIconAd: the placeholder floating icon, placed by its request's margins and scale (see
// NativePlaceholderAd for its buttons).
#include "sdk/native_placeholder_ad.h"

class NativeIconAd : public NativePlaceholderAd {
public:
    NativeIconAd() : NativePlaceholderAd({"NativeIcon btnName >>>", "点击了原生悬浮ICON广告", true}) {}
};

#pragma once
// The ad views and ad scene scripts that scene and template files may name: "NativeBannerAd",
// "NativeIntersititialAd", "NativeIconAd" (no fields), "bannerad" and "insterad" (field "pos"). Called once at
// start-up by the SDK's type registration.
void RegisterSdkAdTypes();

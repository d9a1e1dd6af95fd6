#pragma once
// NativePlaceholderAd: what the three placeholder ad views (NativeBannerAd, NativeIntersititialAd,
// NativeIconAd) share. When its object wakes, a view binds the clicks of its buttons (anywhere below it:
// "BtnClose", "BtnDownLoad" and "BtnHideDownLoad") to its one click handler, OnBtnClickListener, which tells them
// apart by the name of the UI element the event system has selected (the button just pressed). "BtnClose" destroys
// the view's object, so the SDK's Ref to it reads null once the frame ends; the download buttons only log.
//
// The views are made and destroyed by the SDK component (QoUtils::createNativeBanner and the others) from the
// templates in GameMain/Res/Sdk.
#include "engine/scene/component.h"

#include <string>

class NativePlaceholderAd : public eng::Component {
public:
    static constexpr const char* kCloseButton = "BtnClose";
    static constexpr const char* kDownLoadButton = "BtnDownLoad";
    static constexpr const char* kHideDownLoadButton = "BtnHideDownLoad";

    // Runs the click of whichever button is selected; any other name does nothing.
    void OnBtnClickListener();

protected:
    // What each view writes.
    struct Texts {
        const char* clickPrefix;   // before the button's name at every click
        const char* downLoadLine;  // a download button was clicked (through the SDK's log)
        bool clickToEngineLog;     // the click line goes straight to the engine's log, not through the SDK's
    };
    explicit NativePlaceholderAd(Texts texts) : m_texts(texts) {}

    void Awake() override;

private:
    Texts m_texts;
};

#pragma once
// PrivacyPanel: the script on the root of the privacy consent panel's template. The template holds three pages
// as direct children of its root: "MainPanel" (the consent page), "CheckPanel" (shown after a first refusal) and
// "ContentPanel" (the agreement, with "LoadingText", "BtnView", "SubjectView" holding the labels "subject" and
// "email", and the scroll view "ContentScoView" whose "Viewport/Content" holds a child "lastObjBu"). Its buttons
// "BtnOK" (agree), "linkDesc" (read the agreement), "BtnCloseContent" (leave the agreement) and "BtnCancel"
// (refuse) all call OnBtnClickListener.
//
// The agreement is a series of PNG pictures downloaded from the folder `imgPath` (the setting
// "sdk.privacy_image_url", with "h_" or "p_" for the screen's orientation appended when the panel starts):
// "<imgPath>1.png" to "<imgPath>{imgCount - 1}.png", all at once, each shown in its own "ChildNode" under the
// content in request order. Until every one of them has arrived the page is loading ("LoadingText" stays); a
// failed download (a transport error, a reply that is not a PNG of at most 4096 x 4096 pixels) leaves it loading
// for good, while the buttons go on working.
//
// Made by QoUtils::showPrivacyPanel under "Canvas"; it destroys itself through its buttons. Its downloads are
// routines on it, so they stop (and their requests are aborted) when it goes. Main thread only.
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <string>

class PrivacyPanel : public eng::Component {
public:
    static constexpr int kMaxImageSide = 4096;  // pixels, either side of a downloaded picture

    PrivacyPanel();

    float ratio = 1;             // scale of the main and check pages, set by the orientation rule
    int imgCount = 8;            // one more than the number of agreement pictures
    float scale = 1.5f;          // each picture's size is `scale` times its pixel size
    std::string imgPath;         // the pictures' folder; the orientation prefix is appended at start
    float scrollViewHeight = 0;  // sum of the scaled heights of the pictures loaded so far
    bool isLoadImage = false;    // the downloads have been started
    std::string subject;         // the label "subject" under "SubjectView"
    std::string email;           // the label "email" under "SubjectView"
    eng::Ref<eng::SceneObject> btnView;
    eng::Ref<eng::SceneObject> subjectView;
    eng::Ref<eng::SceneObject> contentPanel;
    eng::Ref<eng::SceneObject> mainPanel;
    eng::Ref<eng::SceneObject> checkPanel;
    bool isWidgetClick = false;  // opened from the privacy widget: the agreement page only, no consent buttons
    int imageLoadedCount = 0;    // pictures loaded so far

    // The pressed button's action, by the name of the selected element; other names do nothing.
    void OnBtnClickListener();
    // Shows the agreement page; the first call starts the downloads.
    void showContentPanel();
    // Downloads one picture into a new hidden "ChildNode", the last child of `parentNode`.
    eng::Routine LoadImage(std::string url, eng::Ref<eng::SceneObject> parentNode);

protected:
    void Awake() override;
    void Start() override;

private:
    // Every picture is in: the loading text goes, the content's children show and stack from the top, with
    // "SubjectView", "BtnView" (not in widget mode) and "lastObjBu" last.
    void CompletePage(eng::SceneObject& content);
    eng::SceneObject* Content() const;
    void DestroyPanel();
};

/*
 * Runs the consent panel from page set-up to the stored answer. Start fixes the scale and picture
 * folder for the screen, finds the pages and fills the labels; the buttons then switch pages,
 * store the consent or quit. Opening the agreement starts one LoadImage routine per picture. Each
 * adds its height to shared totals, and the one that brings imageLoadedCount to imgCount - 1 calls
 * CompletePage. Start must append the orientation prefix and find the content page before
 * showContentPanel builds the URLs.
 */
#include "sdk/privacy_panel.h"

#include "engine/core/application.h"
#include "engine/core/settings.h"
#include "engine/core/texture.h"
#include "engine/net/http.h"
#include "engine/render/image_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/qo_ad_json.h"
#include "sdk/qo_constant.h"
#include "sdk/qo_local_storage.h"
#include "sdk/qo_log_text.h"
#include "sdk/qo_utils.h"
#include "sdk/sdk_template.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace {

// Room below the pictures for the subject, the buttons and the closing element (canvas units).
constexpr float kContentExtraHeight = 850;

// Null for a null object and for one whose transform is not a RectTransform, so callers need a
// single check.
eng::RectTransform* RectOf(eng::SceneObject* object) {
    return object ? dynamic_cast<eng::RectTransform*>(object->GetTransform()) : nullptr;
}

void SetActive(const eng::Ref<eng::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetLabel(const eng::Ref<eng::SceneObject>& view, std::string_view label, const std::string& text) {
    eng::SceneObject* object = view ? view->Find(label) : nullptr;
    auto* component = object ? object->GetComponent<eng::Text>() : nullptr;
    if (component) component->SetText(text);
}

// The text of `key` in the configuration's "company" object; "" when it has none.
std::string CompanyText(const eng::Json& company, const char* key) {
    // A value that is not an object counts as having no keys. Text keeps strings as they are and
    // dumps the rest, so a contact given as the number 12345 reads "12345".
    const auto it = company.is_object() ? company.find(key) : company.end();
    return it == company.end() ? std::string() : QoAdJson::Text(*it);
}

// The content has no layout of its own: its shown children are put one under the other from its top edge, in
// their order, each keeping its x.
void StackFromTop(eng::SceneObject& content) {
    const eng::RectTransform* rect = RectOf(&content);
    if (!rect) return;
    // The cursor is the content's top edge in its own coordinates, and y grows upwards. With a top
    // edge at 0, a child 1500 high whose pivot is at its centre has own.y = -750, so it is put at
    // y = -750 and the cursor drops to -1500 for the next one.
    float cursor = rect->Rect().y + rect->Rect().height;
    for (const auto& child : content.Children()) {
        eng::RectTransform* childRect = RectOf(child.get());
        // A hidden child takes no room, so whatever should appear must be active before the
        // stacking.
        if (!childRect || !child->ActiveSelf()) continue;
        const eng::Rect own = childRect->Rect();
        const float scaleY = childRect->LocalScale().y;
        eng::Vector3 position = childRect->LocalPosition();
        position.y = cursor - (own.y + own.height) * scaleY;
        childRect->SetLocalPosition(position);
        cursor -= own.height * scaleY;
    }
}

// `object` becomes the last child of `parent`, keeping its local layout.
void MoveToEnd(const eng::Ref<eng::SceneObject>& object, eng::SceneObject& parent) {
    if (!object) return;
    object->SetParent(&parent, false);
    // Needed as well as SetParent, because an object that is already a child of `parent` would
    // otherwise keep its place.
    object->SetAsLastSibling();
}

}  // namespace

PrivacyPanel::PrivacyPanel()
    : imgPath(eng::Settings::Current().GetString("sdk.privacy_image_url")),
      subject(eng::Settings::Current().GetString("sdk.privacy_subject")),
      email("联系邮箱：" + eng::Settings::Current().GetString("sdk.privacy_contact")) {}

void PrivacyPanel::Awake() {
    SdkTemplate::BindButtons(*this);
}

void PrivacyPanel::Start() {
    const float w = static_cast<float>(eng::Application::ScreenWidth());
    const float h = static_cast<float>(eng::Application::ScreenHeight());
    // Landscape scales the pages to three quarters of the width ratio: 1920 wide gives 0.75.
    // Portrait, which includes a square screen, uses width / 1080 and adds 0.2 below 1: 720 wide
    // gives about 0.87, 1440 about 1.33. Landscape has four pictures to load, portrait keeps the
    // default of seven.
    if (w > h) {
        ratio = w / 1920 * 0.75f;
        imgCount = 5;
        imgPath += "h_";
        scale = 1.2f;
    } else {
        const float r = w / 1080;
        ratio = r < 1 ? r + 0.2f : r;
        imgPath += "p_";
    }

    eng::SceneObject* root = GetSceneObject();
    contentPanel = root->Find("ContentPanel");
    mainPanel = root->Find("MainPanel");
    checkPanel = root->Find("CheckPanel");
    for (const auto& page : {checkPanel, mainPanel}) {
        if (page) page->GetTransform()->SetLocalScale({ratio, ratio, ratio});
    }
    // Widget mode goes straight to the agreement, with no press of "linkDesc" to start the
    // downloads.
    if (isWidgetClick) {
        SetActive(mainPanel, false);
        showContentPanel();
    }
    // Both views are looked up while they are still direct children of the content page;
    // CompletePage later moves them by these refs.
    if (contentPanel) {
        btnView = contentPanel->Find("BtnView");
        subjectView = contentPanel->Find("SubjectView");
    }

    // A "company" entry replaces both defaults from the settings together. A key it lacks counts
    // as empty text and does not fall back to the default.
    if (QoUtils::checkConfigHashKey("company")) {
        QoUtils::showLog("QoUtils.checkConfigHashKey(company) == true");
        const eng::Json company = QoUtils::getConfigJsonArryValue("company");
        const std::string companySubject = CompanyText(company, "subject");
        const std::string contact = CompanyText(company, "contact");
        QoUtils::showLog("subject subject" + companySubject);
        QoUtils::showLog("subject contact" + contact);
        subject = companySubject + " 生效时间: 2021/11/1";
        email = contact;
    } else {
        QoUtils::showLog("QoUtils.checkConfigHashKey(company) == false");
    }
    SetLabel(subjectView, "subject", subject);
    SetLabel(subjectView, "email", email);
}

void PrivacyPanel::OnBtnClickListener() {
    const std::string name = SdkTemplate::PressedName();
    QoUtils::showLog("PrivacyPanel btnName >>>" + name);
    if (name == "BtnOK") {
        // The destruction takes effect when the frame ends, so the rest of this branch still runs.
        // The consent is stored before the event goes out, so a listener that reads it finds it
        // set.
        DestroyPanel();
        QOLocalStorage::setIntItem(QoConstant::ST_KEY_PRIVACY_PANEL, 1);
        QoUtils::emitPrivacyEvent();
    } else if (name == "linkDesc") {
        SetActive(mainPanel, false);
        showContentPanel();
    } else if (name == "BtnCloseContent") {
        // In widget mode there is no consent page to go back to, so leaving the agreement closes
        // the whole panel.
        if (isWidgetClick) {
            DestroyPanel();
        } else {
            SetActive(mainPanel, true);
            SetActive(contentPanel, false);
        }
    } else if (name == "BtnCancel") {
        SetActive(mainPanel, false);
        SetActive(contentPanel, false);
        // The check page's active flag is the memory of the first refusal: the first press shows
        // the page, and a press while it is active quits the game. Nothing in this class hides
        // that page again.
        if (checkPanel && checkPanel->ActiveSelf()) {
            QoUtils::exitGame();
        } else {
            SetActive(checkPanel, true);
        }
    }
}

void PrivacyPanel::showContentPanel() {
    SetActive(contentPanel, true);
    // The flag is set once and never cleared, so reopening the agreement neither repeats the
    // downloads nor retries a failed one.
    if (isLoadImage) return;
    isLoadImage = true;
    eng::Ref<eng::SceneObject> content(Content());
    for (int i = 1; i < imgCount; ++i) StartRoutine(LoadImage(imgPath + std::to_string(i) + ".png", content));
}

// Both parameters are taken by value because the routine outlives the loop that starts it; a
// reference to the temporary URL would dangle after the first wait.
eng::Routine PrivacyPanel::LoadImage(std::string url, eng::Ref<eng::SceneObject> parentNode) {
    if (!parentNode) co_return;
    // The node is made before the wait, so the order of the children follows the order of the
    // requests and not that of the replies. It stays hidden until the page is complete.
    eng::Ref<eng::SceneObject> node(eng::SceneObject::Create("ChildNode", parentNode.Get()));
    node->SetActive(false);
    node->UseTransform<eng::RectTransform>();
    eng::Ref<eng::RawImage> image(node->AddComponent<eng::RawImage>());

    eng::Completion<eng::HttpReply> token = eng::Http::Client().Download(url);
    // The guard lives in the routine's frame, so dropping the routine during the wait still runs
    // its destructor.
    const eng::HttpCancelOnExit guard(token);
    const std::optional<eng::HttpReply> reply = co_await token;
    const std::string shownUrl = QoLogText::MaskedText(url);
    // An empty reply means the wait was cancelled; a reply that did not succeed carries its own
    // error text.
    if (!reply || !reply->Succeeded()) {
        QoUtils::showLog("PrivacyPanel LoadImage #url=" + shownUrl +
                             " #erro:" + (reply ? QoLogText::MaskedText(reply->error) : std::string("cancelled")),
                         QoLogType::Error);
        co_return;
    }
    const eng::PngLimits limits{kMaxImageSide, kMaxImageSide, eng::Http::Client().Settings().maxDownloadBytes};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(reply->body.data());
    eng::Result<eng::ImageData> picture =
        eng::ImageFile::DecodePng(std::span(bytes, reply->body.size()), shownUrl, limits);
    if (!picture) {
        QoUtils::showLog("PrivacyPanel LoadImage #erro:" + picture.Error(), QoLogType::Error);
        co_return;
    }
    eng::RectTransform* nodeRect = RectOf(node.Get());
    eng::RectTransform* contentRect = RectOf(parentNode.Get());
    if (!image || !nodeRect || !contentRect) co_return;  // taken apart while the picture was on its way

    // Counted past the last early return: a picture that fails leaves the count short of imgCount
    // - 1, and CompletePage is then not reached.
    ++imageLoadedCount;
    const float width = scale * static_cast<float>(picture->width);
    const float height = scale * static_cast<float>(picture->height);
    image->SetTexture(eng::Texture::Create(picture->width, picture->height, std::move(picture->rgba)));
    nodeRect->SetSizeDelta({width, height});  // its anchors meet at one point: the size is the size delta
    scrollViewHeight += height;
    // The height comes from the size delta less the part the anchors already give.
    const float anchoredHeight = contentRect->Rect().height - contentRect->SizeDelta().y;
    // With pictures adding up to 3000 the content must be 3850 high. If its rect is now 600 with a
    // size delta of 100, the anchors give 500, so the new delta is 3350.
    contentRect->SetSizeDelta({contentRect->SizeDelta().x, scrollViewHeight + kContentExtraHeight - anchoredHeight});
    if (imageLoadedCount == imgCount - 1) CompletePage(*parentNode);
}

void PrivacyPanel::CompletePage(eng::SceneObject& content) {
    if (contentPanel) {
        if (eng::SceneObject* loading = contentPanel->Find("LoadingText")) eng::Destroy(loading);
    }
    // This runs before the two views move in, so they are activated separately below, and in
    // widget mode "BtnView" stays where it is.
    for (const auto& child : content.Children()) child->SetActive(true);
    MoveToEnd(subjectView, content);
    SetActive(subjectView, true);
    if (!isWidgetClick) {
        MoveToEnd(btnView, content);
        SetActive(btnView, true);
    }
    // The last of the moves to the end, so this element closes the page below the subject and the
    // buttons.
    if (eng::SceneObject* last = content.Find("lastObjBu")) last->SetAsLastSibling();
    // Comes last because it relies on the final order and on which children are active.
    StackFromTop(content);
}

eng::SceneObject* PrivacyPanel::Content() const {
    return contentPanel ? contentPanel->Find("ContentScoView/Viewport/Content") : nullptr;
}

void PrivacyPanel::DestroyPanel() {
    eng::Destroy(GetSceneObject());
}

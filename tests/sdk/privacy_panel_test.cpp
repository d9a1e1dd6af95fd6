// The privacy consent panel: its pages and buttons, the agreement's pictures downloaded from a loopback server
// into the content in request order, the loading page a failed download leaves, the orientation rule, and the
// subject and contact texts.
#include "engine/core/texture.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/sdk/privacy_test.h"

#include <chrono>
#include <cmath>

namespace privacy_test {
namespace {

constexpr const char* kPanel = "Canvas/PrivacyPanel";

class PrivacyPanelTest : public PrivacyTest {
protected:
    // A panel made by the SDK; `fromWidget` opens it on its agreement page.
    PrivacyPanel& Open(bool fromWidget = false) {
        // With a stored consent only the widget form makes a panel, so a plain Open() needs a
        // store without one; otherwise there is nothing to return.
        QoUtils::showPrivacyPanel(fromWidget);
        PrivacyPanel* panel = QoUtils::_privacyPanel.Get();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    // The object at `path` ("/ContentPanel/BtnView") under the panel on the canvas, shown or hidden.
    static eng::SceneObject* Find(const std::string& path) {
        eng::SceneObject* panel = eng::UIPath::Find(kPanel);
        // The paths start with a slash that the lookup does not take: "/MainPanel" is searched as
        // "MainPanel". The path must not be empty, since substr(1) would then throw.
        return panel ? panel->Find(std::string_view(path).substr(1)) : nullptr;
    }
    // An absent object also counts as not shown, so a test that needs the difference between
    // hidden and absent asks Find() as well.
    static bool Shown(const std::string& path) {
        eng::SceneObject* object = Find(path);
        return object && object->ActiveSelf();
    }
    static eng::SceneObject& Content() {
        eng::SceneObject* content = Find("/ContentPanel/ContentScoView/Viewport/Content");
        EXPECT_NE(content, nullptr);
        return *content;
    }
    static float HeightOf(const eng::SceneObject& object) {
        // The cast gives null for a transform that is no RectTransform, so this is for UI objects
        // only.
        return dynamic_cast<const eng::RectTransform*>(object.GetTransform())->Rect().height;
    }
};

TEST_F(PrivacyPanelTest, ThePagesFollowTheButtonsAndASecondRefusalExits) {
    Open();
    Tick();
    EXPECT_TRUE(Shown("/MainPanel"));
    EXPECT_FALSE(Shown("/ContentPanel"));
    EXPECT_FALSE(Shown("/CheckPanel"));

    ClickPath(std::string(kPanel) + "/MainPanel/linkDesc");
    EXPECT_TRUE(m_log.Contains("PrivacyPanel btnName >>>linkDesc")) << m_log.Text();
    EXPECT_FALSE(Shown("/MainPanel"));
    EXPECT_TRUE(Shown("/ContentPanel"));

    ClickPath(std::string(kPanel) + "/ContentPanel/BtnCloseContent");
    EXPECT_TRUE(Shown("/MainPanel"));
    EXPECT_FALSE(Shown("/ContentPanel"));

    // The first refusal only leads to the check page; the exit line must not be in the log until
    // the button of that page is clicked too.
    ClickPath(std::string(kPanel) + "/MainPanel/BtnCancel");
    EXPECT_FALSE(Shown("/MainPanel"));
    EXPECT_TRUE(Shown("/CheckPanel"));
    EXPECT_FALSE(m_log.Contains("调用退出游戏功能"));

    ClickPath(std::string(kPanel) + "/CheckPanel/BtnCancel");
    EXPECT_TRUE(m_log.Contains("调用退出游戏功能")) << "the platform tool was asked to exit";
    EXPECT_TRUE(QoUtils::_privacyPanel) << "refusing leaves the panel";
    // Two refusals store nothing, so the value still reads -1 and not some "refused" state.
    EXPECT_EQ(StoredConsent(), -1);
}

TEST_F(PrivacyPanelTest, AgreeingStoresConsentRunsTheListenersOnceAndClosesThePanel) {
    std::vector<std::string> ran;
    QoUtils::registerPrivacyPanelCloseEvent([&] { ran.push_back("first"); });
    QoUtils::registerPrivacyPanelCloseEvent([&] { ran.push_back("second"); });
    Open();
    Tick();
    // Consent is given on the check page after one refusal, which shows that refusing first does
    // not spoil a later agreement.
    ClickPath(std::string(kPanel) + "/MainPanel/BtnCancel");
    ClickPath(std::string(kPanel) + "/CheckPanel/BtnOK");
    EXPECT_EQ(StoredConsent(), 1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(QoUtils::_privacyPanel) << "destroyed with the frame of the click";
    EXPECT_EQ(eng::UIPath::Find(kPanel), nullptr);
    // Emitting the event by hand finds no listeners left, so the list keeps its two entries.
    QoUtils::emitPrivacyEvent();
    EXPECT_EQ(ran.size(), 2u) << "the listeners ran once";

    eng::PreferenceStore::CloseShared();  // a restarted program reads the file again
    EXPECT_EQ(StoredConsent(), 1);
    QoUtils::showPrivacyPanel(false);
    EXPECT_FALSE(QoUtils::_privacyPanel) << "the consent survived: no panel";
}

TEST_F(PrivacyPanelTest, PicturesAppearInRequestOrderAndCompleteThePage) {
    ServePictures("h_", 4);
    // Replaces the first picture set up above with a delayed one. Picture i is i pixels high, so
    // the height tells later which file ended up in which place.
    server.Serve("h_1.png", Png(10, 1), std::chrono::milliseconds(300));  // the first asked arrives last
    PrivacyPanel& panel = Open();
    Tick();
    ClickPath(std::string(kPanel) + "/MainPanel/linkDesc");
    ASSERT_TRUE(RunUntilDownloadsEnd());
    Tick();  // the loading text goes with the frame

    EXPECT_EQ(panel.imageLoadedCount, 4);
    EXPECT_EQ(Find("/ContentPanel/LoadingText"), nullptr);
    eng::SceneObject& content = Content();
    // The subject and the buttons have moved from the page into the scrolled content, behind the
    // pictures, and "lastObjBu" has gone from the front to the end.
    EXPECT_EQ(ChildNames(content), (std::vector<std::string>{"ChildNode", "ChildNode", "ChildNode", "ChildNode",
                                                             "SubjectView", "BtnView", "lastObjBu"}));
    float stacked = 0;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        eng::SceneObject* node = content.GetChild(i);
        EXPECT_TRUE(node->ActiveSelf());
        auto* image = node->GetComponent<eng::RawImage>();
        ASSERT_TRUE(image && image->GetTexture());
        EXPECT_EQ(image->GetTexture()->Height(), i + 1) << "picture i + 1 in place i";
        const eng::Rect rect = dynamic_cast<eng::RectTransform*>(node->GetTransform())->Rect();
        EXPECT_FLOAT_EQ(rect.width, 12.0f) << "1.2 times the pixel size on a landscape screen";
        // The four heights are 1.2, 2.4, 3.6 and 4.8, which stack up to 12; the content is then 12
        // + 850 = 862 high.
        EXPECT_FLOAT_EQ(rect.height, 1.2f * (i + 1));
        stacked += rect.height;
    }
    EXPECT_FLOAT_EQ(panel.scrollViewHeight, stacked);
    EXPECT_FLOAT_EQ(HeightOf(content), stacked + 850);
    for (const char* shown : {"SubjectView", "BtnView"}) EXPECT_TRUE(content.Find(shown)->ActiveSelf()) << shown;
    // The content's children stand one under the other, in their order.
    float previousBottom = 1e9f;
    // Screen y grows upwards here, so each child's lower edge must lie below the one before; the
    // huge start value lets the first child pass.
    for (const auto& child : content.Children()) {
        const float bottom = dynamic_cast<eng::RectTransform*>(child->GetTransform())->ScreenRect().y;
        EXPECT_LT(bottom, previousBottom) << child->Name();
        previousBottom = bottom;
    }

    // Leaving the agreement and opening it again only shows the page: nothing is asked for or added twice.
    ClickPath(std::string(kPanel) + "/ContentPanel/BtnCloseContent");
    ClickPath(std::string(kPanel) + "/MainPanel/linkDesc");
    // A few frames give a repeated request the time to start before the checks that there is none.
    Tick(3);
    EXPECT_TRUE(Shown("/ContentPanel"));
    EXPECT_FALSE(eng::Http::Busy());
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(server.Hits("/files/h_" + std::to_string(i) + ".png"), 1) << i;
    // Four pictures and the three closing objects, the same as before the page was left.
    EXPECT_EQ(content.ChildCount(), 7);
    EXPECT_EQ(panel.imageLoadedCount, 4);
}

TEST_F(PrivacyPanelTest, FromTheWidgetTheAgreementEndsWithoutTheConsentButtons) {
    // A stored consent keeps the ordinary panel from opening, but not the one asked for from the
    // widget.
    StoreConsent();
    ServePictures("h_", 4);
    std::vector<int> ran;
    QoUtils::privacyPanelCloseEvents.push_back([&] { ran.push_back(1); });
    PrivacyPanel& panel = Open(true);
    ASSERT_TRUE(RunUntilDownloadsEnd());
    EXPECT_TRUE(panel.isWidgetClick);
    EXPECT_FALSE(Shown("/MainPanel"));
    EXPECT_TRUE(Shown("/ContentPanel"));
    EXPECT_EQ(ChildNames(Content()).back(), "lastObjBu");
    // Index 4 is the place right behind the four pictures.
    EXPECT_EQ(ChildNames(Content())[4], "SubjectView");
    EXPECT_EQ(Content().Find("BtnView"), nullptr) << "no consent buttons at the end";
    EXPECT_FALSE(Shown("/ContentPanel/BtnView"));

    ClickPath(std::string(kPanel) + "/ContentPanel/BtnCloseContent");
    EXPECT_FALSE(QoUtils::_privacyPanel) << "closing the agreement closes the panel in widget mode";
    // Closing in widget mode is no agreement, so the listener registered above must not run.
    EXPECT_TRUE(ran.empty()) << "no listener runs";
}

TEST_F(PrivacyPanelTest, AFailedDownloadLeavesThePageLoading) {
    // One pixel over the limit in width and as small as possible in height, so the size in pixels
    // is what gets it refused.
    const std::string big = Png(4097, 1);
    const std::string overCap = Png(64, 64);
    const eng::HttpSettings defaults = eng::Http::Client().Settings();
    // The order of the cases matters: the 404 case serves nothing for the third picture, so it has
    // to come before those that put a file under that name.
    const struct {
        const char* name;
        std::function<void()> serveThird;
    } cases[] = {
        {"missing (404)", [] {}},
        {"not a PNG", [this] { server.Serve("h_3.png", "<html>not here</html>", {}, "text/html"); }},
        {"larger than 4096 pixels", [this, &big] { server.Serve("h_3.png", big); }},
        {"a PNG past the download cap",
         [&] {
             server.Serve("h_3.png", overCap);
             eng::HttpSettings capped = defaults;
             // One byte less than the file, so the cap is passed by the smallest possible amount.
             capped.maxDownloadBytes = overCap.size() - 1;  // the other pictures are far smaller
             eng::Http::Client().SetSettings(capped);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the ordinary limits again at the start of each case, so a cap set by one case
        // cannot reach the next.
        eng::Http::Client().SetSettings(defaults);
        for (int i : {1, 2, 4}) server.Serve("h_" + std::to_string(i) + ".png", Png(10, i));
        c.serveThird();
        PrivacyPanel& panel = Open(true);
        ASSERT_TRUE(RunUntilDownloadsEnd());
        Tick();
        // Three of four have arrived, but the page is completed only when all have: nothing is
        // shown in part.
        EXPECT_EQ(panel.imageLoadedCount, 3);
        EXPECT_TRUE(Shown("/ContentPanel/LoadingText")) << "the page stays loading";
        EXPECT_NE(Find("/ContentPanel/SubjectView"), nullptr) << "where the template put it";
        EXPECT_FALSE(Shown("/ContentPanel/SubjectView"));
        EXPECT_EQ(ChildNames(Content()).front(), "lastObjBu");
        // "lastObjBu" is still at index 0, so the pictures' nodes have the indices 1 to 4.
        for (int i = 1; i <= 4; ++i) EXPECT_FALSE(Content().GetChild(i)->ActiveSelf()) << "pictures stay hidden";
        ClickPath(std::string(kPanel) + "/ContentPanel/BtnCloseContent");
        EXPECT_FALSE(QoUtils::_privacyPanel) << "the buttons still work";
        EXPECT_EQ(StoredConsent(), -1) << "leaving the agreement opened from the widget consents to nothing";
    }
}

// The downloads are the panel's own: closing it on the way stops them and aborts their requests.
TEST_F(PrivacyPanelTest, APanelClosedWhileItsPicturesAreOnTheirWayAbortsThem) {
    // The long delay keeps the answers away while the panel is being closed.
    for (int i = 1; i <= 4; ++i) server.Serve("h_" + std::to_string(i) + ".png", Png(10, i), std::chrono::seconds(3));
    Open(true);
    // Waits until the last picture has been asked for; the server counts the request although its
    // answer is still held back.
    ASSERT_TRUE(RunUntil([&] { return server.Hits("/files/h_4.png") == 1; }));
    // Makes sure there is something to abort; with the downloads already over, the last check
    // would prove nothing.
    ASSERT_TRUE(eng::Http::Busy());
    ClickPath(std::string(kPanel) + "/ContentPanel/BtnCloseContent");
    ASSERT_FALSE(QoUtils::_privacyPanel);
    Tick(2);
    EXPECT_FALSE(eng::Http::Busy()) << "nothing left in flight";
}

TEST_F(PrivacyPanelTest, TheOrientationRuleSetsScalePicturesAndPrefix) {
    // The landscape rows fit width / 2560: 1280 gives 0.5 and 2400 gives 0.9375. The portrait rows
    // fit width / 1080, with 0.2 added below 1080: 720 gives 0.66667 + 0.2 = 0.86667, while 1440
    // gives 1.33333 with nothing added. A square screen follows the portrait rule.
    const struct {
        int width, height;
        float ratio;
        int imgCount;
        float scale;
        const char* prefix;
    } cases[] = {
        {1280, 720, 0.5f, 5, 1.2f, "h_"},     {2400, 1080, 0.9375f, 5, 1.2f, "h_"},
        {720, 1280, 0.86667f, 8, 1.5f, "p_"}, {1440, 2560, 1.33333f, 8, 1.5f, "p_"},
        {1080, 1920, 1.0f, 8, 1.5f, "p_"},    {1000, 1000, 1000.0f / 1080 + 0.2f, 8, 1.5f, "p_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        eng::Application::SetScreenSize(c.width, c.height);
        const auto pictureHits = [&] {
            std::vector<int> hits;
            for (int i = 1; i <= 8; ++i)
                hits.push_back(server.Hits("/files/" + (c.prefix + std::to_string(i)) + ".png"));
            return hits;
        };
        // The server's counts run on from row to row and several rows share a prefix, so a row is
        // judged by the difference between before and after.
        const std::vector<int> before = pictureHits();
        PrivacyPanel& panel = Open(true);
        ASSERT_TRUE(RunUntilDownloadsEnd());
        EXPECT_NEAR(panel.ratio, c.ratio, 1e-4);
        EXPECT_EQ(panel.imgCount, c.imgCount);
        EXPECT_FLOAT_EQ(panel.scale, c.scale);
        EXPECT_EQ(panel.imgPath, server.Url("/files/") + c.prefix);
        for (const char* page : {"/MainPanel", "/CheckPanel"}) {
            // The expected ratios are rounded to five decimals, hence the tolerance. The two small
            // pages are scaled by the ratio, while the agreement page below keeps scale 1.
            EXPECT_NEAR(Find(page)->GetTransform()->LocalScale().x, c.ratio, 1e-4) << page;
        }
        EXPECT_NEAR(Find("/ContentPanel")->GetTransform()->LocalScale().x, 1.0f, 1e-6);
        const std::vector<int> after = pictureHits();
        for (int i = 1; i <= 8; ++i) {
            // The count is one more than the number of pictures: 5 asks for 1 to 4, and 8 asks for
            // 1 to 7. The numbers past that must get no request.
            EXPECT_EQ(after[i - 1] - before[i - 1], i < c.imgCount ? 1 : 0) << c.prefix << i << ".png asked for";
        }
    }
}

TEST_F(PrivacyPanelTest, SubjectAndContactComeFromTheConfigurationOrTheSettings) {
    eng::Settings::Current().Override("sdk.privacy_subject", "Example Studio");
    eng::Settings::Current().Override("sdk.privacy_contact", "help@example.test");
    const struct {
        const char* configuration;
        const char* subject;
        const char* email;
    } cases[] = {
        {R"({})", "Example Studio", "联系邮箱：help@example.test"},
        {R"({"company": {"subject": "Other Ltd", "contact": "hi@other.test"}})", "Other Ltd 生效时间: 2021/11/1",
         "hi@other.test"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configuration);
        Configure(c.configuration);
        PrivacyPanel& panel = Open();
        Tick();
        EXPECT_EQ(panel.subject, c.subject);
        EXPECT_EQ(panel.email, c.email);
        EXPECT_EQ(Find("/ContentPanel/SubjectView/subject")->GetComponent<eng::Text>()->GetText(), c.subject);
        EXPECT_EQ(Find("/ContentPanel/SubjectView/email")->GetComponent<eng::Text>()->GetText(), c.email);
    }
}

}  // namespace
}  // namespace privacy_test

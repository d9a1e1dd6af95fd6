// Text to glyph pictures with the default CJK font: line breaking (words, Chinese, punctuation, newlines, words
// too long for a line), alignment of lines, line spacing, and the fallbacks for fonts that are missing.
#include "engine/platform/text_rasterizer.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "tests/engine/engine_test.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace eng {
namespace {

// GoogleTest builds a new fixture for each test, so each gets its own rasterizer and log capture.
// The exact warning counts below depend on that.
class TextRasterizerTest : public eng::test::EngineTest {
protected:
    // This body runs after the members are built, so the rasterizer exists before the data path is
    // set. It has to look the path up when used, and several tests change it again later.
    TextRasterizerTest() { Application::SetDataPath(std::filesystem::path(PARKOUR_SOURCE_DIR) / "GameMain"); }

    // The pixel size is fixed at 24, so widths from separate calls can be compared. A failure is
    // recorded without stopping the test and yields an empty image, so check the size before
    // indexing into the pixels.
    TextImage Render(std::string_view text, int wrapWidth = 0, float alignX = 0.0f, float lineSpacing = 1.0f) {
        TextRequest request;
        request.text = text;
        request.pixelSize = 24;
        request.wrapWidth = wrapWidth;
        request.alignX = alignX;
        request.lineSpacing = lineSpacing;
        auto image = m_rasterizer.Render(request);
        EXPECT_TRUE(image.Ok()) << text << ": " << image.Error();
        return image.Ok() ? std::move(image.Value()) : TextImage{};
    }
    int Width(std::string_view text) { return Render(text).width; }

    // Uses the same pixel size as Render, because the tests pass widths measured there as wrap
    // widths here. A wrapWidth of 0 turns wrapping off.
    std::vector<std::string> Lines(std::string_view text, int wrapWidth) {
        TextRequest request;
        request.text = text;
        request.pixelSize = 24;
        request.wrapWidth = wrapWidth;
        auto lines = m_rasterizer.BreakLines(request);
        EXPECT_TRUE(lines.Ok()) << lines.Error();
        return lines.Ok() ? lines.Value() : std::vector<std::string>{};
    }

    // The leftmost column with any coverage in rows [top, bottom).
    static int FirstInkColumn(const TextImage& image, int top, int bottom) {
        // Columns are the outer loop, so the first covered pixel found is the leftmost one in the
        // band, whichever row it is in.
        for (int x = 0; x < image.width; ++x) {
            for (int y = top; y < bottom; ++y) {
                // Pixels are stored row by row, four bytes each, with coverage in the fourth. In
                // an image 10 wide, x 3 and y 2 give (2 * 10 + 3) * 4 + 3 = byte 95.
                if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > 0) return x;
            }
        }
        return -1;
    }

    LogCapture m_log;
    TextRasterizer m_rasterizer;
};

// Wrap widths are measured from sample text instead of written as pixel counts, so the expected
// lines don't depend on the font's exact metrics. The cases also show that spaces at a break are
// dropped, and that "\r\n" counts as one break while a second "\n" leaves an empty line.
TEST_F(TextRasterizerTest, BreaksLinesBetweenWordsAndChineseCharacters) {
    const struct {
        std::string text;
        std::string fitsOneLine;  // the wrap width is this text's width plus one pixel
        std::vector<std::string> lines;
    } cases[] = {
        {"alpha beta gamma", "alpha beta", {"alpha beta", "gamma"}},
        {"alpha   beta", "alpha", {"alpha", "beta"}},
        {"你好世界", "你好", {"你好", "世界"}},
        // A comma never starts a line: it goes down with the character before it.
        {"你好，世界", "你好", {"你", "好，", "世界"}},
        {"Go 跑酷 now", "Go 跑酷", {"Go 跑酷", "now"}},
        {"ab跑酷", "ab跑", {"ab跑", "酷"}},
        // A word wider than the line is cut between its letters.
        {"aaaaaaaa", "aaaa", {"aaaa", "aaaa"}},
        {"one\ntwo three", "two three", {"one", "two three"}},
        {"a\r\n\nb", "a", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        // The extra pixel lets the sample itself fit but is too little for another glyph: with the
        // width of "aaaa" plus one, the fifth letter has to wrap.
        EXPECT_EQ(Lines(c.text, Width(c.fitsOneLine) + 1), c.lines) << c.text;
    }
    // With no wrap width only newlines break the text, as the next check shows.
    EXPECT_EQ(Lines("alpha beta gamma", 0), (std::vector<std::string>{"alpha beta gamma"})) << "no wrap width";
    EXPECT_EQ(Lines("x\ny", 0), (std::vector<std::string>{"x", "y"}));
}

TEST_F(TextRasterizerTest, DrawsChineseGlyphsFromTheDefaultFont) {
    const TextImage zhong = Render("中");
    const TextImage wen = Render("文");
    ASSERT_GT(zhong.width, 0);
    EXPECT_EQ(zhong.lines, 1);
    // The buffer is tightly packed, with no padding at the end of rows. The index arithmetic in
    // FirstInkColumn relies on this.
    EXPECT_EQ(zhong.rgba.size(), static_cast<std::size_t>(zhong.width) * zhong.height * 4);
    int covered = 0;
    // Starts at the first alpha byte and steps a whole pixel at a time. Each comparison adds 0 or
    // 1, so this counts pixels that are more than half covered.
    for (std::size_t i = 3; i < zhong.rgba.size(); i += 4) covered += zhong.rgba[i] > 128;
    EXPECT_GT(covered, 20);
    // A font without the characters would draw the same empty box for both.
    EXPECT_NE(zhong.rgba, wen.rgba);
    EXPECT_EQ(m_log.Count(LogLevel::Warn), 0) << m_log.Text();
}

// The short first line leaves room to move inside an image as wide as the second line, so its
// first ink column shows the alignment.
TEST_F(TextRasterizerTest, AlignsLinesAndSpacesThem) {
    const TextImage left = Render("i\nwide line", 0, 0.0f);
    const TextImage right = Render("i\nwide line", 0, 1.0f);
    ASSERT_EQ(left.lines, 2);
    ASSERT_EQ(left.width, right.width);
    // With two lines, the top half of the image stands for the first line, which keeps the wide
    // second line out of the scan.
    const int firstLineBottom = left.height / 2;
    EXPECT_LT(FirstInkColumn(left, 0, firstLineBottom), left.width / 4);
    EXPECT_GT(FirstInkColumn(right, 0, firstLineBottom), right.width * 3 / 4);

    const TextImage single = Render("i\nwide line", 0, 0.0f, 1.0f);
    const TextImage doubled = Render("i\nwide line", 0, 0.0f, 2.0f);
    // Only a clear increase is required, not double the height: a single-spaced image 60 high
    // would need more than 75.
    EXPECT_GT(doubled.height, single.height + single.height / 4);
}

TEST_F(TextRasterizerTest, MissingFontsFallBackToTheDefaultWithOneWarningEach) {
    const TextImage expected = Render("Score 100");
    // The last name ends in the real font's file name but climbs out with "..", so it is refused
    // for its path and the warning quotes that part.
    for (std::string font : {"Fonts/NoSuchFont", "Assets/GameMain/Fonts/Gone.ttf", "../Fonts/wqy-microhei.ttc"}) {
        TextRequest request;
        request.text = "Score 100";
        request.font = font;
        request.pixelSize = 24;
        // Each font is asked for twice, so six renders must produce only three warnings: one for
        // each name, not one for each call.
        for (int i = 0; i < 2; ++i) {
            auto image = m_rasterizer.Render(request);
            ASSERT_TRUE(image.Ok()) << font << ": " << image.Error();
            EXPECT_EQ(image->rgba, expected.rgba) << font;
        }
    }
    EXPECT_EQ(m_log.Count(LogLevel::Warn), 3) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("NoSuchFont", LogLevel::Warn));
    EXPECT_TRUE(m_log.Contains("'..'", LogLevel::Warn)) << m_log.Text();
}

TEST_F(TextRasterizerTest, FontNamesResolveWithOrWithoutPrefixAndSuffix) {
    const std::filesystem::path font = std::filesystem::path(PARKOUR_SOURCE_DIR) / "GameMain/Fonts/wqy-microhei.ttc";
    // An empty name means the default font. The other spellings show that the extension and the
    // "Assets/GameMain/" prefix are both optional.
    for (std::string name :
         {"", "Fonts/wqy-microhei", "Fonts/wqy-microhei.ttc", "Assets/GameMain/Fonts/wqy-microhei"}) {
        EXPECT_EQ(m_rasterizer.FontFile(name).lexically_normal(), font.lexically_normal()) << "'" << name << "'";
    }
    EXPECT_EQ(m_log.Count(LogLevel::Warn), 0) << m_log.Text();
}

// A typeface name the data uses is an alias of the shipped file, so it draws without a fallback warning.
TEST_F(TextRasterizerTest, AnAliasStandsForTheFileItNames) {
    const std::filesystem::path font = std::filesystem::path(PARKOUR_SOURCE_DIR) / "GameMain/Fonts/wqy-microhei.ttc";
    for (std::string name : {"Fonts/SIMHEI", "Assets/GameMain/Fonts/SIMHEI"}) {
        EXPECT_EQ(m_rasterizer.FontFile(name).lexically_normal(), font.lexically_normal()) << name;
        TextRequest request;
        request.text = "提示";
        request.font = name;
        request.pixelSize = 45;
        // FontFile only yields a path, so rendering as well proves that the aliased file opens and
        // has something to draw for this text.
        EXPECT_TRUE(m_rasterizer.Render(request).Ok()) << name;
    }
    EXPECT_EQ(m_log.Count(LogLevel::Warn), 0) << m_log.Text();
}

// An alias may only name a file beside it: others fall back to the default font with one warning naming it.
TEST_F(TextRasterizerTest, AnAliasOutsideItsFolderOrToNothingFallsBack) {
    test_support::TempDir data("text_rasterizer_alias");
    const std::filesystem::path real = std::filesystem::path(PARKOUR_SOURCE_DIR) / "GameMain/Fonts/wqy-microhei.ttc";
    std::filesystem::create_directories(data.Path() / "Fonts");
    // The default font must exist under the temporary data path, or there would be nothing to fall
    // back to. A link avoids copying the font.
    std::filesystem::create_symlink(real, data.Path() / "Fonts/wqy-microhei.ttc");
    // This file really exists, so "Up" can only be turned down for pointing outside the folder,
    // not for a missing target.
    data.Write("Outside.ttc", "not a font");
    // One entry for each way to fail: a parent folder, a subfolder, a file that isn't there and a
    // value that isn't a string.
    data.Write("Fonts/font_aliases.json",
               R"({"Up": "../Outside.ttc", "Deep": "sub/x.ttc", "Gone": "nothing.ttc", "Number": 5})");
    Application::SetDataPath(data.Path());
    const std::filesystem::path fallback = data.Path() / "Fonts/wqy-microhei.ttc";
    for (std::string name : {"Up", "Deep", "Gone", "Number"}) {
        // Resolving the name is enough to log the warning; nothing is rendered in this test.
        EXPECT_EQ(m_rasterizer.FontFile("Fonts/" + name).lexically_normal(), fallback.lexically_normal()) << name;
        EXPECT_TRUE(m_log.HasLine({"'" + name + "'", "font_aliases.json"}, LogLevel::Warn)) << name << m_log.Text();
    }
    EXPECT_EQ(m_log.Count(LogLevel::Warn), 4) << m_log.Text();
}

TEST_F(TextRasterizerTest, TextWithNothingToDrawFailsAndNoFontIsReportedOnce) {
    TextRequest request;
    request.pixelSize = 24;
    // Spaces and newlines can be split into lines but leave no ink, so they fail just as empty
    // text does.
    for (std::string_view text : {"", " ", "\n\n"}) {
        request.text = text;
        EXPECT_FALSE(m_rasterizer.Render(request).Ok()) << "'" << text << "'";
    }
    // The same rasterizer has already handled requests under the old path, so the change must take
    // effect on one that is in use.
    Application::SetDataPath("/nonexistent/data");
    request.text = "hello";
    for (int i = 0; i < 2; ++i) {
        auto image = m_rasterizer.Render(request);
        ASSERT_FALSE(image.Ok());
        EXPECT_NE(image.Error().find("no font"), std::string::npos) << image.Error();
    }
    // Both renders fail, but the cause is logged once. The count covers the whole test, so the
    // blank texts above must not have warned either.
    EXPECT_EQ(m_log.Count(LogLevel::Warn), 1) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("default font", LogLevel::Warn)) << m_log.Text();
}

// A default font that is there but broken leaves nothing to fall back on: that is reported once, with the file.
TEST_F(TextRasterizerTest, ACorruptDefaultFontIsReportedOnceWithItsFile) {
    const std::filesystem::path real = std::filesystem::path(PARKOUR_SOURCE_DIR) / "GameMain/Fonts/wqy-microhei.ttc";
    // Holds the first 4096 bytes of the real font: a genuine beginning with the rest cut off,
    // unlike the plain text used as the other content.
    std::string head(4096, '\0');
    std::ifstream(real, std::ios::binary).read(head.data(), static_cast<std::streamsize>(head.size()));
    for (const std::string& content : {std::string("not a font at all"), head}) {
        SCOPED_TRACE(content.size());
        // Declared before the rasterizer, so the folder is destroyed after it.
        test_support::TempDir data("text_rasterizer_font");
        data.Write("Fonts/wqy-microhei.ttc", content);
        Application::SetDataPath(data.Path());
        // A fresh log and rasterizer for each content, used instead of the fixture's, so that
        // warnings given once are counted from zero each time.
        LogCapture log;
        TextRasterizer rasterizer;
        TextRequest request;
        request.text = "Score 100";
        // The default font is asked for again after another name, and at two sizes, so six failing
        // renders must still give just two warnings.
        for (const char* font : {"", "Fonts/Other", ""}) {
            request.font = font;
            for (int size : {24, 12}) {
                request.pixelSize = size;
                EXPECT_FALSE(rasterizer.Render(request).Ok());
            }
        }
        const std::string file = (data.Path() / "Fonts/wqy-microhei.ttc").string();
        EXPECT_EQ(log.Count(LogLevel::Warn), 2) << log.Text();  // the default font's file, and "Other" missing
        EXPECT_TRUE(log.Contains("The default font is unusable (font file '" + file + "'", LogLevel::Warn))
            << log.Text();
    }
}

}  // namespace
}  // namespace eng

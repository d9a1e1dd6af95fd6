/*
 * Turns a text request into wrapped lines or an RGBA image with SDL_ttf. A request's font name is
 * resolved to a file, opened at the pixel size and cached in State; Layout then splits the text at
 * newlines and wraps each paragraph by measured width. BreakLines stops there, while Render draws
 * each line to a surface and merges the surfaces into one white image whose alpha is the glyph
 * coverage. Font trouble falls back to the default font and is logged once per cause, and only
 * when that fails too does the caller get an error.
 */
#include "engine/platform/text_rasterizer.h"

#include "engine/core/application.h"
#include "engine/core/asset_path.h"
#include "engine/core/json_reader.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace eng {
namespace {

struct CodePoint {
    char32_t value = 0;
    std::size_t bytes = 1;
};

// One code point at the start of `text`; a malformed sequence reads as U+FFFD of one byte, so the caller always
// moves on.
CodePoint DecodeUtf8(std::string_view text) {
    // Byte 0 is read without a check, so `text` must not be empty; the loops below call this only
    // with bytes left.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    // The lead byte tells the length: 0xE4 gives 3. A stray continuation byte (0x80 to 0xBF) gives
    // 0 and is rejected on the next line, as is a sequence cut off by the end of the text.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || length > text.size()) return {0xFFFD, 1};
    // Drops the length bits of the lead, then each further byte adds six bits. For E4 B8 AD: 0xE4
    // & 0x0F = 0x4, then 0x138, then 0x4E2D.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {0xFFFD, 1};
        value = (value << 6) | (byte(i) & 0x3F);
    }
    return {value, length};
}

bool IsSpace(char32_t c) {
    // 0x3000 is the ideographic space of CJK text.
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Scripts written without spaces, where a line may break between any two characters.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

// Closing punctuation stays on the line of the character before it.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kClosing = U",.;:!?)]}%，。、；：？！）」』】》〉…—·～";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool CanBreakBetween(char32_t before, char32_t after) {
    // Refusing a break before a space keeps a run of spaces with the word before it: in "a  b" the
    // only break is just before the b.
    if (IsSpace(after) || NoBreakBefore(after)) return false;
    return IsSpace(before) || IsCjk(before) || IsCjk(after);
}

// Returns a view into the same characters, so the result lives no longer than what `text` points
// to.
std::string_view TrimSpaces(std::string_view text, bool front, bool back) {
    while (front && !text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (back && !text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

int TextWidth(TTF_Font* font, std::string_view text) {
    if (text.empty()) return 0;
    int width = 0, height = 0;
    // SDL_ttf needs a terminating null, which a view into a longer text does not have. A failed
    // measurement counts as width 0, so such text is taken to fit.
    const std::string copy(text);
    if (TTF_SizeUTF8(font, copy.c_str(), &width, &height) != 0) return 0;
    return width;
}

// The pieces of a paragraph between break opportunities; each keeps the spaces that follow it.
std::vector<std::string_view> BreakPieces(std::string_view paragraph) {
    // "ab cd" gives "ab " and "cd". The pieces are views that join up to the whole paragraph, so
    // no character is lost here.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = 0; at < paragraph.size();) {
        const CodePoint current = DecodeUtf8(paragraph.substr(at));
        const std::size_t next = at + current.bytes;
        if (next < paragraph.size() && CanBreakBetween(current.value, DecodeUtf8(paragraph.substr(next)).value)) {
            pieces.push_back(paragraph.substr(start, next - start));
            start = next;
        }
        at = next;
    }
    // The tail after the last break. An empty paragraph gives no pieces at all.
    if (start < paragraph.size()) pieces.push_back(paragraph.substr(start));
    return pieces;
}

// Breaks a piece too wide for any line between its characters, at least one character a line.
void SplitWidePiece(TTF_Font* font, std::string_view piece, int wrapWidth, std::vector<std::string>& lines,
                    std::string& line) {
    // `line` is carried in and out: full lines go to `lines`, and the remainder stays in `line` so
    // the next piece can join it. With characters 10 wide and a limit of 30, "abcdefg" adds "abc"
    // and "def" and leaves "g".
    for (std::size_t at = 0; at < piece.size();) {
        const std::size_t bytes = DecodeUtf8(piece.substr(at)).bytes;
        const std::string candidate = line + std::string(piece.substr(at, bytes));
        // An empty line takes its character however wide it is; without that test a limit narrower
        // than one character would add empty lines.
        if (!line.empty() && TextWidth(font, TrimSpaces(candidate, false, true)) > wrapWidth) {
            lines.emplace_back(TrimSpaces(line, false, true));
            line.assign(TrimSpaces(piece.substr(at, bytes), true, false));
        } else {
            line = candidate;
        }
        at += bytes;
    }
}

void WrapParagraph(TTF_Font* font, std::string_view paragraph, int wrapWidth, std::vector<std::string>& lines) {
    // Greedy filling: each piece joins the line while the result fits. With characters 10 wide and
    // a limit of 50, "ab cd efg" first holds "ab cd " (50 without its last space), then "efg"
    // would make 90, so "ab cd" is finished and "efg" starts the next line.
    std::string line;
    for (std::string_view piece : BreakPieces(paragraph)) {
        const std::string candidate = line + std::string(piece);
        // Trailing spaces are not measured, so a space after the last word cannot push that word
        // to the next line.
        if (TextWidth(font, TrimSpaces(candidate, false, true)) <= wrapWidth) {
            line = candidate;
            continue;
        }
        if (!line.empty()) {
            lines.emplace_back(TrimSpaces(line, false, true));
            line.clear();
            piece = TrimSpaces(piece, true, false);
        }
        if (TextWidth(font, TrimSpaces(piece, false, true)) <= wrapWidth) {
            line.assign(piece);
        } else {
            SplitWidePiece(font, piece, wrapWidth, lines, line);
        }
    }
    // Added even when empty, so a blank paragraph still takes up a line.
    lines.emplace_back(TrimSpaces(line, false, true));
}

// A name that stays inside its folder: no separators, not "." or "..".
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace

// Owns the open fonts, one for each file and size, until the TextRasterizer is destroyed, so a
// font pointer from Open stays valid that long. The keys of `fontFiles` include the data root, so
// changing the root leads to a new lookup rather than a file from the old one.
struct TextRasterizer::State {
    bool ready = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;  // (file, pixel size) -> open font
    std::map<std::string, std::filesystem::path> fontFiles;  // data root + asset name -> file
    std::set<std::string> warned;                            // names and files already reported

    void WarnOnce(const std::string& key, const std::string& message) {
        // insert reports true only the first time a key is seen.
        if (warned.insert(key).second) Log::Warn("{}", message);
    }

    std::filesystem::path FindFontFile(std::string_view fontAsset);
    std::filesystem::path FindAlias(const std::filesystem::path& resolved, const std::string& warnKey);
    std::filesystem::path DefaultFontFile();
    TTF_Font* OpenFile(const std::filesystem::path& file, int pixelSize, std::string* error);
    TTF_Font* Open(std::string_view fontAsset, int pixelSize, std::string* error);
    std::vector<std::string> Layout(TTF_Font* font, const TextRequest& request) const;
};

std::filesystem::path TextRasterizer::State::DefaultFontFile() {
    auto file = ResolveAssetPath(kDefaultFontAsset);
    std::error_code ec;
    if (file && std::filesystem::is_regular_file(file.Value(), ec)) return file.Value();
    // With the data root in the key, the same problem under another root is reported again.
    WarnOnce("default\n" + Application::DataPath().string(),
             fmt::format("The default font is missing ({}); no text will be drawn",
                         file ? file.Value().string() : file.Error()));
    return {};
}

std::filesystem::path TextRasterizer::State::FindFontFile(std::string_view fontAsset) {
    // The search goes from the exact name to the name with a font suffix, then the alias table,
    // then the default font. The result is empty only when the default is missing too.
    if (fontAsset.empty()) return DefaultFontFile();
    const std::string name = fontAsset.starts_with(kAssetPrefix) ? std::string(fontAsset)
                                                                 : std::string(kAssetPrefix) + std::string(fontAsset);
    const std::string warnKey = Application::DataPath().string() + '\n' + std::string(fontAsset);
    auto resolved = ResolveAssetPath(name);
    if (!resolved) {
        WarnOnce(warnKey, fmt::format("Font '{}': {}; the default font is used", fontAsset, resolved.Error()));
        return DefaultFontFile();
    }
    std::vector<std::filesystem::path> candidates{resolved.Value()};
    // For a name without an extension, "Title" is tried as it is, then as "Title.ttf", "Title.ttc"
    // and "Title.otf"; the first regular file wins.
    if (!resolved.Value().has_extension()) {
        for (const char* suffix : {".ttf", ".ttc", ".otf"}) {
            // concat changes the path it is called on, hence the copy, and adds the suffix without
            // a separator.
            candidates.push_back(std::filesystem::path(resolved.Value()).concat(suffix));
        }
    }
    std::error_code ec;
    for (const auto& candidate : candidates) {
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    if (std::filesystem::path alias = FindAlias(resolved.Value(), warnKey); !alias.empty()) return alias;
    // Silent if FindAlias has already warned under the same key, so a bad alias gives its own,
    // more exact message only.
    WarnOnce(warnKey,
             fmt::format("Font '{}' was not found at '{}'{}; the default font is used", fontAsset,
                         resolved.Value().string(), candidates.size() > 1 ? " (nor with .ttf, .ttc, .otf)" : ""));
    return DefaultFontFile();
}

// Data may name a font by another name than its file's (a typeface name the game's texts were written for):
// the folder's kFontAliasFile maps such a name to a file of the same folder, so one file serves both names.
std::filesystem::path TextRasterizer::State::FindAlias(const std::filesystem::path& resolved,
                                                       const std::string& warnKey) {
    const std::filesystem::path table = resolved.parent_path() / kFontAliasFile;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(table, ec)) return {};
    Json aliases;
    std::string error;
    if (!ReadJsonFile(table, aliases, error)) {
        WarnOnce(table.string(), fmt::format("Font aliases not read: {}", error));
        return {};
    }
    const std::string name = resolved.filename().string();
    // A table that is not a JSON object counts as having no aliases. The lookup uses the file name
    // alone, as the request spelled it, without any suffix tried above.
    const auto entry = aliases.is_object() ? aliases.find(name) : aliases.end();
    if (entry == aliases.end()) return {};
    // The target is joined to the font's folder below, so a value such as "../other.ttf" is
    // refused before it can lead elsewhere.
    if (!entry->is_string() || !IsPlainFileName(entry->get_ref<const std::string&>())) {
        WarnOnce(warnKey, fmt::format("Font alias '{}' in '{}' must be the name of a file in that folder", name,
                                      table.string()));
        return {};
    }
    std::filesystem::path target = resolved.parent_path() / entry->get<std::string>();
    if (std::filesystem::is_regular_file(target, ec)) return target;
    WarnOnce(warnKey, fmt::format("Font alias '{}' in '{}' names '{}', which does not exist", name, table.string(),
                                  target.string()));
    return {};
}

TTF_Font* TextRasterizer::State::OpenFile(const std::filesystem::path& file, int pixelSize, std::string* error) {
    const auto key = std::make_pair(file.string(), pixelSize);
    // Only successful opens are cached; a file that failed is tried again on the next request.
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    // Index 0 picks the first face, which matters for .ttc collections that hold several.
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
    if (!font) {
        *error = fmt::format("font file '{}' could not be opened: {}", file.string(), TTF_GetError());
        return nullptr;
    }
    fonts[key] = font;
    return font;
}

TTF_Font* TextRasterizer::State::Open(std::string_view fontAsset, int pixelSize, std::string* error) {
    if (!ready) {
        *error = "the font library is not available";
        return nullptr;
    }
    const std::string key = Application::DataPath().string() + '\n' + std::string(fontAsset);
    auto known = fontFiles.find(key);
    // The lookup's outcome is remembered even when it is an empty path, so files are not searched
    // for on every text. A font file added later under a name already asked for is therefore not
    // noticed.
    if (known == fontFiles.end()) known = fontFiles.emplace(key, FindFontFile(fontAsset)).first;
    const std::filesystem::path& file = known->second;
    if (file.empty()) {
        *error = "no font file is available";
        return nullptr;
    }
    if (TTF_Font* font = OpenFile(file, pixelSize, error)) return font;
    const std::filesystem::path fallback = DefaultFontFile();
    // DefaultFontFile has logged the missing default by now, and `error` still tells why the
    // requested file failed.
    if (fallback.empty()) return nullptr;
    // When the requested file is the default itself, a second attempt would only repeat the
    // failure. Otherwise the first error is logged here, before the next OpenFile can overwrite
    // it.
    if (fallback != file) {
        WarnOnce(file.string(), fmt::format("Font '{}': {}; the default font is used", fontAsset, *error));
        if (TTF_Font* font = OpenFile(fallback, pixelSize, error)) return font;
    }
    // Nothing left to fall back on: say so once, or every text would silently stay blank.
    WarnOnce(fallback.string(), fmt::format("The default font is unusable ({}); no text will be drawn", *error));
    return nullptr;
}

std::vector<std::string> TextRasterizer::State::Layout(TTF_Font* font, const TextRequest& request) const {
    std::vector<std::string> lines;
    std::string_view rest = request.text;
    while (true) {
        // Each newline ends a paragraph and the rest forms one more, so "a\n" gives "a" and an
        // empty line, and empty text gives a single empty line.
        const std::size_t newline = rest.find('\n');
        std::string_view paragraph = rest.substr(0, newline);
        // Lets text with Windows line ends wrap and draw without a stray carriage return.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (request.wrapWidth > 0) {
            WrapParagraph(font, paragraph, request.wrapWidth, lines);
        } else {
            lines.emplace_back(paragraph);
        }
        if (newline == std::string_view::npos) break;
        rest.remove_prefix(newline + 1);
    }
    return lines;
}

TextRasterizer::TextRasterizer() : m_state(std::make_unique<State>()) {
    if (TTF_Init() != 0) {
        Log::Error("The font library could not start: {}; no text will be drawn", TTF_GetError());
        // `ready` stays false, so every later Open fails with an error instead of calling into a
        // library that did not start.
        return;
    }
    m_state->ready = true;
}

TextRasterizer::~TextRasterizer() {
    // The fonts must be closed while the library is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : m_state->fonts) TTF_CloseFont(font);
    if (m_state->ready) TTF_Quit();
}

std::filesystem::path TextRasterizer::FontFile(std::string_view fontAsset) {
    // Searches the disk on each call, past the cache Open uses, but shares its record of warnings
    // given.
    return m_state->FindFontFile(fontAsset);
}

Result<std::vector<std::string>> TextRasterizer::BreakLines(const TextRequest& request) {
    std::string error;
    // A size of zero or less is raised to 1. Render opens its font in the same way, so both break
    // a request at the same places.
    TTF_Font* font = m_state->Open(request.font, std::max(1, request.pixelSize), &error);
    if (!font) return Result<std::vector<std::string>>::Fail(fmt::format("text could not be laid out: {}", error));
    return Result<std::vector<std::string>>::Ok(m_state->Layout(font, request));
}

Result<TextImage> TextRasterizer::Render(const TextRequest& request) {
    std::string error;
    TTF_Font* font = m_state->Open(request.font, std::max(1, request.pixelSize), &error);
    if (!font) return Result<TextImage>::Fail(fmt::format("text could not be drawn: {}", error));
    const std::vector<std::string> lines = m_state->Layout(font, request);

    // Holds a drawn line until the image size is known; the merging loop below frees each surface.
    struct RenderedLine {
        SDL_Surface* surface = nullptr;  // RGBA32; null for a line with nothing to draw
        int top = 0;
    };
    std::vector<RenderedLine> rendered;
    // A line skip of 20 with a spacing of 1.5 puts the tops at 0, 30 and 60. Negative spacing
    // counts as 0, which stacks the lines at the top.
    const double step = TTF_FontLineSkip(font) * std::max(0.0f, request.lineSpacing);
    TextImage image;
    image.lines = static_cast<int>(lines.size());
    bool anything = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        RenderedLine out;
        // Rounded from the full product so that errors do not add up: a step of 22.5 gives 0, 23,
        // 45, 68.
        out.top = static_cast<int>(std::lround(static_cast<double>(i) * step));
        // Blank lines add to the height as well, though they have no surface.
        image.height = std::max(image.height, out.top + TTF_FontHeight(font));
        if (!TrimSpaces(line, true, true).empty()) {
            if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                // RGBA32 fixes the byte order on every machine, so alpha is byte 3 of each pixel
                // in the merge below.
                out.surface = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(glyphs);
            }
            if (out.surface) {
                anything = true;
                image.width = std::max(image.width, out.surface->w);
                image.height = std::max(image.height, out.top + out.surface->h);
            }
        }
        rendered.push_back(out);
    }
    // No surface exists on this path, so there is none to free.
    if (!anything) {
        return Result<TextImage>::Fail(fmt::format("text '{}' has nothing to draw", request.text));
    }

    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    // Empty pixels are white too, with alpha 0, so smooth scaling does not mix black into the
    // glyph edges.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;
    const float alignX = std::clamp(request.alignX, 0.0f, 1.0f);
    for (const RenderedLine& line : rendered) {
        if (!line.surface) continue;
        const int left = static_cast<int>(std::lround(alignX * static_cast<float>(image.width - line.surface->w)));
        const auto* pixels = static_cast<const std::uint8_t*>(line.surface->pixels);
        for (int y = 0; y < line.surface->h; ++y) {
            // A surface's rows may be padded, so the step is its pitch and not width times 4.
            const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * line.surface->pitch;
            std::uint8_t* target = &image.rgba[(static_cast<std::size_t>(line.top + y) * image.width + left) * 4];
            // Lines closer than their height overlap: the stronger coverage wins.
            for (int x = 0; x < line.surface->w; ++x) target[x * 4 + 3] = std::max(target[x * 4 + 3], row[x * 4 + 3]);
        }
        SDL_FreeSurface(line.surface);
    }
    return Result<TextImage>::Ok(std::move(image));
}

}  // namespace eng

/*
 * Reads and writes typed values in the settings store, and works out from "lastDay" and the local
 * clock whether a sign-in is due and how long the wait is. IsSignin and GetTimeUntilNextSignin
 * each take the time once, pass the stored day through RewriteLastDay, then compare by whole
 * second first and by order second. Neither stores the current time; they write back the time they
 * read. FormatStored and ParseStored are two halves of one text layout and have to change
 * together.
 */
#include "shell/game_data_values.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/setting_component.h"
#include "shell/game_entry.h"

#include <fmt/format.h>

#include <ctime>

namespace Vostrel {
namespace {

using namespace std::chrono;

// The values are stored under these names, so changing one makes a value saved earlier read as
// missing.
constexpr const char* kGamePassKey = "GamePass";
constexpr const char* kMoneyKey = "Money";
constexpr const char* kIssoundKey = "Issound";
constexpr const char* kLastDayKey = "lastDay";

fw::SettingComponent* Store() {
    fw::SettingComponent* store = GameEntry::Setting();
    if (!store) eng::Log::Error("GameData has no settings store to work on");
    return store;
}

// Reads "lastDay", writes it straight back in the stored pattern, and reads it again: the start of both sign-in
// operations.
eng::Result<LocalDateTime> RewriteLastDay() {
    auto stored = GameData::lastDay();
    // A text that does not parse returns here, before the write, so it stays in the store
    // unchanged.
    if (!stored) return stored;
    GameData::SetLastDay(stored.Value());
    return GameData::lastDay();
}

// The six fields year to second agree exactly when the times fall in the same whole second.
bool SameSecond(LocalDateTime a, LocalDateTime b) {
    // Compares the seconds, not the distance: 10:00:00.900 and 10:00:01.100 are 0.2 s apart yet do
    // not match.
    return floor<seconds>(a) == floor<seconds>(b);
}

// Reads exactly `digits` decimal digits, so "07" gives 7 while a sign or space fails. The caller
// must make sure that the range lies inside the text.
bool ReadNumber(std::string_view text, std::size_t at, std::size_t digits, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

LocalDateTime LocalClock::Now() {
    return s_source ? s_source() : SystemNow();
}

void LocalClock::Set(Source source) {
    s_source = std::move(source);
}

LocalDateTime LocalClock::SystemNow() {
    const std::int64_t epochMs = eng::Time::EpochMilliseconds();
    // localtime_r takes whole seconds, so the milliseconds are split off here and added back at
    // the end: 1500 ms becomes 1 s plus 500 ms. floor keeps that remainder from going negative,
    // even before the epoch.
    const auto whole = floor<seconds>(milliseconds(epochMs));
    const std::time_t secondsSinceEpoch = static_cast<std::time_t>(whole.count());
    std::tm local{};
    localtime_r(&secondsSinceEpoch, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    const local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    // A leap second reads as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return LocalDateTime{day} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{second} +
           (milliseconds(epochMs) - whole);
}

// Without a store the getters give the same default as for a missing key; only the error logged by
// Store tells the two apart.
int GameData::GamePass() {
    fw::SettingComponent* store = Store();
    return store ? store->GetInt(kGamePassKey, 1) : 1;
}

void GameData::SetGamePass(int value) {
    if (fw::SettingComponent* store = Store()) store->SetInt(kGamePassKey, value);
}

int GameData::Money() {
    fw::SettingComponent* store = Store();
    return store ? store->GetInt(kMoneyKey, 0) : 0;
}

void GameData::SetMoney(int value) {
    if (fw::SettingComponent* store = Store()) store->SetInt(kMoneyKey, value);
}

bool GameData::Issound() {
    fw::SettingComponent* store = Store();
    return store ? store->GetBool(kIssoundKey, true) : true;
}

void GameData::SetIssound(bool value) {
    if (fw::SettingComponent* store = Store()) store->SetBool(kIssoundKey, value);
}

eng::Result<LocalDateTime> GameData::lastDay() {
    fw::SettingComponent* store = Store();
    // With no store the earliest time is parsed instead, so the result is Ok and not a failure.
    const std::string text = store ? store->GetString(kLastDayKey, std::string(kEarliest)) : std::string(kEarliest);
    if (auto parsed = ParseStored(text)) return eng::Result<LocalDateTime>::Ok(*parsed);
    return eng::Result<LocalDateTime>::Fail(
        fmt::format("settings store {}: key \"{}\" holds \"{}\", which is not a date and time in the pattern \"{}\"",
                    store ? store->Store().FilePath().string() : "(none)", kLastDayKey, text, kDatePattern));
}

void GameData::SetLastDay(LocalDateTime value) {
    if (fw::SettingComponent* store = Store()) store->SetString(kLastDayKey, FormatStored(value));
}

eng::Result<bool> GameData::IsSignin() {
    const LocalDateTime now = LocalClock::Now();
    auto last = RewriteLastDay();
    if (!last) return eng::Result<bool>::Fail(last.Error());
    // Has to come before the order test: the stored time has no fraction, so 12:00:00 is already
    // earlier than a now of 12:00:00.400 and would count as due.
    if (SameSecond(last.Value(), now)) return eng::Result<bool>::Ok(false);
    return eng::Result<bool>::Ok(last.Value() < now);
}

eng::Result<std::string> GameData::GetTimeUntilNextSignin() {
    const LocalDateTime now = LocalClock::Now();
    auto last = RewriteLastDay();
    if (!last) return eng::Result<std::string>::Fail(last.Error());
    if (SameSecond(last.Value(), now)) return eng::Result<std::string>::Ok(std::string(kAlreadySignedIn));
    // With now at 21:30:15.400 and an earlier "lastDay", the target is the next 00:00:00 and the
    // wait is 8984.6 s, cut to 8984. The text then shows 0 days, 2 hours, 29 minutes and 44
    // seconds.
    const LocalDateTime target =
        last.Value() < now ? LocalDateTime{floor<days>(now) + days{1}} : last.Value() + seconds{1};
    // Both targets lie after now, so truncating to whole seconds drops the fraction as the text wants.
    const long long wait = duration_cast<seconds>(target - now).count();
    return eng::Result<std::string>::Ok(
        fmt::format(fmt::runtime(kCountdownFormat), wait / 86400, wait / 3600 % 24, wait / 60 % 60, wait % 60));
}

std::string GameData::FormatStored(LocalDateTime value) {
    const local_days day = floor<days>(value);
    const year_month_day date{day};
    // Rounding down means 23:59:59.999 is written as 23:59:59 and cannot spill into the next day.
    const hh_mm_ss<seconds> clock{floor<seconds>(value - day)};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count());
}

// The length is tested first, which keeps the separator checks and the digit reads inside the
// text.
std::optional<LocalDateTime> GameData::ParseStored(std::string_view text) {
    // "yyyy-MM-dd HH:mm:ss": fixed positions.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    int y, mo, d, h, mi, s;
    if (!ReadNumber(text, 0, 4, y) || !ReadNumber(text, 5, 2, mo) || !ReadNumber(text, 8, 2, d) ||
        !ReadNumber(text, 11, 2, h) || !ReadNumber(text, 14, 2, mi) || !ReadNumber(text, 17, 2, s)) {
        return std::nullopt;
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Year 0000 passes date.ok(), so it is turned away separately. date.ok() catches days such as
    // 30 February before the conversion below. ReadNumber accepts no sign, so the clock fields
    // need upper bounds only.
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return LocalDateTime{local_days{date}} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace Vostrel

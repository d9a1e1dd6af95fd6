#pragma once
// Vostrel::GameData: typed static access to four values kept in the framework's settings store ("GamePass",
// "Money", "Issound", "lastDay"), and a daily sign-in test with a countdown text built on "lastDay". Not the
// level controller's GameData, and apart from the save model (SaveData), which uses other keys. Nothing in the
// game calls it yet; it is there for a sign-in feature.
//
// Vostrel::LocalClock is the local wall clock it reads, replaceable by tests.
//
// Times are local clock times with no zone, held as std::chrono::local_time. "lastDay" is stored as text in
// the pattern "yyyy-MM-dd HH:mm:ss" (24-hour clock, no fraction) and read back in that pattern only. A stored
// text that does not parse is an error the caller sees: the operations that read it return an eng::Result
// holding the reason instead of a value. Mind that a Result's own bool conversion tells success, not the
// answer: test Ok(), then read Value().
//
// The setters write to the store only; none of them asks it to save to disk. Main thread only.
#include "engine/core/result.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Vostrel {

// A local date and time with a sub-second part.
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

class LocalClock {
public:
    using Source = std::function<LocalDateTime()>;

    // The current local time from the installed source.
    static LocalDateTime Now();
    // Replaces the source; an empty one brings the default back. For tests.
    static void Set(Source source);
    // The default: the game's wall clock (eng::Time, which follows the simulation in fixed-step runs) in the
    // system's local time zone.
    static LocalDateTime SystemNow();

private:
    static inline Source s_source;
};

class GameData {
public:
    // The stored pattern, and the text that stands for a missing "lastDay" (the earliest representable time).
    static constexpr std::string_view kDatePattern = "yyyy-MM-dd HH:mm:ss";
    static constexpr std::string_view kEarliest = "0001-01-01 00:00:00";
    static constexpr std::string_view kAlreadySignedIn = "今日已签到，无需等待下次签到时间。";
    // fmt positional placeholders: days, hours, minutes, seconds.
    static constexpr std::string_view kCountdownFormat = "距离下一次可签到时间还剩：{0}天 {1}小时 {2}分钟 {3}秒";

    GameData() = default;

    // 1 when missing.
    static int GamePass();
    static void SetGamePass(int value);
    // 0 when missing.
    static int Money();
    static void SetMoney(int value);
    // true when missing.
    static bool Issound();
    static void SetIssound(bool value);
    // The stored time; the earliest representable time (0001-01-01 00:00:00) when missing; an error naming the
    // key and the text when the stored text is not a date and time in the stored pattern.
    static eng::Result<LocalDateTime> lastDay();
    // Writes the time in the stored pattern; its fraction of a second is dropped.
    static void SetLastDay(LocalDateTime value);

    // Whether a sign-in is due: false when "lastDay" and now agree to the second; otherwise whether "lastDay" is
    // strictly earlier than now (now's fraction of a second counts). Writes "lastDay" back in the stored pattern
    // first, so the first call stores the earliest time.
    static eng::Result<bool> IsSignin();
    // kAlreadySignedIn when "lastDay" and now agree to the second; otherwise kCountdownFormat filled with the day,
    // hour, minute and second components (whole numbers, fractions dropped) of the wait: to the coming midnight
    // when "lastDay" is earlier than now, or to "lastDay" plus one second when it is later (the moment IsSignin
    // turns true), so the wait is never negative. Writes "lastDay" back as IsSignin does.
    static eng::Result<std::string> GetTimeUntilNextSignin();

    // The stored text of a time, and the time of a stored text (nullopt when it does not fit the pattern or names
    // no valid date or clock time).
    static std::string FormatStored(LocalDateTime value);
    static std::optional<LocalDateTime> ParseStored(std::string_view text);
};

}  // namespace Vostrel

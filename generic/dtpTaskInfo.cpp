// A workflow task of the server and its printable form.
#include "dtpTaskInfo.h"

#include <chrono>

dtpTaskInfo::DateTime dtpTaskInfo::DateTime::fromServer(int32_t day, int32_t month, int32_t year, int32_t hour,
                                                        int32_t minute, int32_t second) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // The casts above wrap negative values into large ones, which the checks refuse as well.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || !date.ok() || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return {};
    const sys_days days{date};
    DateTime result;
    result.seconds = second;
    result.minutes = minute;
    result.hours = hour;
    result.dayOfMonth = day;
    result.month = month - 1;
    result.yearsSince1900 = year - 1900;
    result.dayOfWeek = static_cast<int32_t>(weekday(days).c_encoding());
    result.dayOfYear = static_cast<int32_t>((days - sys_days{date.year() / January / 1}).count());
    return result;
}

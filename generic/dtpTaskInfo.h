#pragma once
// A workflow task of the server, as its service client reports it. The user-interface plug-in
// reads these records with its own compiled copy, so the member order and types are shared layout.

#include "dtpDB_ID.h"
#include "dtpServiceResult.h"

#include <cstdint>
#include <string>
#include <vector>

class dtpTaskInfo : public dtpServiceResult {
public:
    class ID : public dtpDB_ID {
    public:
        using dtpDB_ID::dtpDB_ID;
    };

    // A calendar date and time of day in the order of the standard library's broken-down time:
    // month 0 to 11, years since 1900, weekday 0 (Sunday) to 6, day of the year 0 to 365. Either
    // a real date or, with every field 0, no date at all.
    class DateTime {
    public:
        // The server's day, month (1 to 12), full year, hour, minute and second. A value that is
        // no valid date and time gives no date.
        static DateTime fromServer(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute,
                                   int32_t second);

        bool isDate() const { return dayOfMonth != 0; }
        bool operator==(const DateTime&) const = default;

        int32_t seconds = 0;
        int32_t minutes = 0;
        int32_t hours = 0;
        int32_t dayOfMonth = 0;
        int32_t month = 0;
        int32_t yearsSince1900 = 0;
        int32_t dayOfWeek = 0;
        int32_t dayOfYear = 0;
        int32_t daylightSaving = 0;
    };

    // One workflow variable of a task.
    class Variable {
    public:
        // The marking kept for a negative marking from the server.
        static constexpr int32_t kUnknownMarking = 68;

        std::u16string name;
        int32_t type = 0;
        std::u16string value;
        std::u16string description;
        int32_t marking = 0;
    };

    dtpTaskInfo() = default;
    explicit dtpTaskInfo(const std::u16string& statusText) : dtpServiceResult(statusText) {}

    ID id;
    std::u16string procDescription;
    std::u16string description;
    std::u16string vornDescription;
    std::u16string startedBy;
    std::u16string lockedBy;
    DateTime startDate;
    DateTime deadline;
    int32_t priority = 0;
    std::vector<Variable> variables;
    // Set on the task that lockTask answers.
    bool locked = false;
    bool vornFlowSpecifics = false;
    bool canRelease = false;
    std::u16string nodeURL;
    std::u16string nodeName;
    std::u16string nodeUserObjectType;
    std::u16string publicationName;
    int32_t plannedPageNumber = 0;
};

#pragma once
// Scoped timing. A dtpPerformance::Item opens a record nested under the innermost open one of
// its thread and closes it when destroyed; closed records fold into per-category statistics and
// the newest outermost trees are kept for reports. Times are milliseconds of the process clock.

#include <cstdint>
#include <map>
#include <string>

class dtpXMLElement;

class dtpPerformance {
public:
    enum Category : int32_t { kScriptAction = 0, kFunctionState = 1, kAppserverCall = 2, kScriptCall = 3 };

    struct Record {
        int32_t category = 0;
        std::u16string subCategory;
        int64_t startTicks = 0;
        int64_t duration = 0;  // 0 while open
        std::u16string information;  // pieces separated by ";"
        std::map<uint64_t, Record> children;  // in opening order

        // divisor 1 writes whole milliseconds; 1000 writes seconds.
        dtpXMLElement toXML(double divisor) const;
        std::u16string toText() const;
    };

    struct Statistic {
        int64_t min = 0;
        int64_t max = 0;
        int64_t total = 0;
        uint32_t count = 0;
    };

    using StatisticsMap = std::map<int32_t, std::map<std::u16string, Statistic>>;

    class Item {
    public:
        Item(int32_t category, const std::u16string& subCategory, const std::u16string& information);
        Item(int32_t category, const std::string& subCategoryUTF8, const std::u16string& information);
        Item(const Item&) = delete;
        Item& operator=(const Item&) = delete;
        virtual ~Item();

        // Appends to the innermost open record's information.
        void addInfo(const std::u16string& text);
        void addInfo(int32_t number);

        static Record* findActiveRecord();

        int32_t category;
        std::u16string subCategory;

    private:
        void init(const std::u16string& information);
        bool opened = false;  // an item that could not open a record closes nothing
        uint64_t ownKey = 0;  // of its own record, which it alone closes
    };

    static void addStatistic(int32_t category, const std::u16string& subCategory, int64_t value);
    static StatisticsMap getStatistics();
    // Keeps at most this many closed outermost trees (default 10).
    static void setMaxRecords(uint64_t limit);
    static std::u16string getCategoryName(int32_t category);
    static dtpXMLElement recordsToXML(double divisor);
    static std::u16string statisticsToText();
};

// Tests of scoped timing: nesting, statistics, limits and threads.
#include "dtpPerformance.h"

#include "dtpLogTestSupport.h"
#include "dtpXMLElement.h"

#include <thread>

namespace {

// Statistics and kept records are process-wide: each test uses sub-categories of its own.
const dtpPerformance::Statistic& statisticOf(int32_t category, const std::u16string& subCategory) {
    // The result refers into this map, so the map has to outlive the call. The next call
    // overwrites it, so use a reference before asking for another. Indexing adds an empty entry
    // when nothing was recorded, which reads as count 0 and leaves the real statistics alone.
    static dtpPerformance::StatisticsMap copy;
    copy = dtpPerformance::getStatistics();
    return copy[category][subCategory];
}

}  // namespace

TEST_F(dtpLogTest, NestedItemsFormOneTreeAndAreLoggedWhenTheOutermostCloses) {
    // The first rule lets the finished tree and the statistics through at info level, the second
    // the created and done lines that are logged at debug level under performance.
    writeOptions("\t<dtpLogRule category=\"generic/dtpPerformance.cpp\" level=\"info\" target=\"dtpLog\" />\n"
                 "\t<dtpLogRule category=\"performance\" level=\"debug\" target=\"dtpLog\" />\n");
    dtpLog::getInstance().configure();
    dtpPerformance::setMaxRecords(10);
    // The test moves the clock by hand: P runs from 1000 to 1500, Q from 1010 to 1100 and R from
    // 1030 to 1070, giving 500, 90 and 40. An outer duration includes the time of the items inside
    // it.
    now = 1000;
    {
        dtpPerformance::Item p(dtpPerformance::kScriptAction, u"nest-P", u"");
        now = 1010;
        {
            dtpPerformance::Item q(dtpPerformance::kFunctionState, std::string("nest-Q"), u"start");
            now = 1030;
            {
                dtpPerformance::Item r(dtpPerformance::kAppserverCall, u"nest-R", u"");
                // Pieces of information are joined with a semicolon; the first gets none in front
                // because the item started with empty text.
                r.addInfo(u"a");
                r.addInfo(7);
                now = 1070;
            }
            // Closing R left Q open.
            ASSERT_NE(dtpPerformance::Item::findActiveRecord(), nullptr);
            EXPECT_EQ(dtpPerformance::Item::findActiveRecord()->subCategory, u"nest-Q");
            EXPECT_EQ(statisticOf(dtpPerformance::kAppserverCall, u"nest-R").total, 40);
            // Statistics are added when an item closes, so Q does not count yet while R already
            // does.
            EXPECT_EQ(statisticOf(dtpPerformance::kFunctionState, u"nest-Q").count, 0u);
            now = 1100;
        }
        now = 1500;
    }
    EXPECT_EQ(dtpPerformance::Item::findActiveRecord(), nullptr);
    // The argument divides the durations, so 1 keeps them in milliseconds.
    const dtpXMLElement records = dtpPerformance::recordsToXML(1);
    ASSERT_FALSE(records.children.empty());
    // Trees from other tests in the process may come first; the newest is at the back.
    const dtpXMLElement& p = records.children.back();
    EXPECT_EQ(p.toString(dtpXMLElement::kTree),
              u"<Record Category=\"script action\" Duration=\"500\" Sub-Category=\"nest-P\" >"
              u"<Record Category=\"function state\" Duration=\"90\" Information=\"start\" Sub-Category=\"nest-Q\" >"
              u"<Record Category=\"appserver call\" Duration=\"40\" Information=\"a;7\" Sub-Category=\"nest-R\" />"
              u"</Record></Record>");

    const std::string log = ReadFile(mainLog());
    EXPECT_NE(log.find("DBG performance("), std::string::npos) << log;
    EXPECT_NE(log.find(":dtpPerformance::Item::init) created for nest-P, at 1000\n"), std::string::npos);
    EXPECT_NE(log.find("done for nest-R, at 1070 (start 1030), calc duration 40\n"), std::string::npos);
    EXPECT_NE(log.find("INF generic/dtpPerformance.cpp"), std::string::npos);
    EXPECT_NE(log.find(") log\n<Record Category=\"script action\" Duration=\"500\""), std::string::npos);
    EXPECT_NE(log.find(") stats\nCategory\tSub-category\tCount\tMin\tMax\tAverage (/ 1000 for s)\n"),
              std::string::npos);
    EXPECT_NE(log.find("script action\tnest-P\t1\t500\t500\t500\n"), std::string::npos);
}

TEST(dtpPerformance, StatisticsText) {
    // The 0 in the middle has to survive as the minimum when 7 follows, and not be taken for an
    // unset value. The average in the text is 12 / 3 = 4.
    for (int64_t sample : {5, 0, 7}) dtpPerformance::addStatistic(3, u"stats-sample", sample);
    const dtpPerformance::Statistic& s = statisticOf(3, u"stats-sample");
    EXPECT_EQ(s.count, 3u);
    EXPECT_EQ(s.min, 0);
    EXPECT_EQ(s.max, 7);
    EXPECT_EQ(s.total, 12);
    const std::u16string text = dtpPerformance::statisticsToText();
    // Searching backwards from position 0 can match at the start alone, so this tests for a
    // prefix.
    EXPECT_EQ(text.rfind(u"Category\tSub-category\tCount\tMin\tMax\tAverage (/ 1000 for s)\n", 0), 0u);
    EXPECT_NE(text.find(u"\nscript call\tstats-sample\t3\t0\t7\t4\n"), std::u16string::npos);

    // Categories in numeric order, sub-categories by code unit.
    dtpPerformance::addStatistic(0, u"stats-b", 1);
    dtpPerformance::addStatistic(0, u"stats-B", 1);
    const std::u16string ordered = dtpPerformance::statisticsToText();
    EXPECT_LT(ordered.find(u"stats-B"), ordered.find(u"stats-b"));
    EXPECT_LT(ordered.find(u"stats-b"), ordered.find(u"stats-sample"));
}

TEST(dtpPerformance, OverflowingTotalRestartsTheSums) {
    // Adding 3 still fits, at 7 below the limit, but another 20 would pass it by 13. The total and
    // count then start again from that sample, as 20 and 1, while min and max keep covering all
    // three. After a restart the average can therefore lie far below max.
    const int64_t big = std::numeric_limits<int64_t>::max() - 10;
    dtpPerformance::addStatistic(1, u"stats-overflow", big);
    dtpPerformance::addStatistic(1, u"stats-overflow", 3);
    dtpPerformance::addStatistic(1, u"stats-overflow", 20);
    const dtpPerformance::Statistic& s = statisticOf(1, u"stats-overflow");
    EXPECT_EQ(s.total, 20);
    EXPECT_EQ(s.count, 1u);
    EXPECT_EQ(s.min, 3);
    EXPECT_EQ(s.max, big);
}

TEST(dtpPerformance, RecordLimitKeepsTheNewestTrees) {
    dtpPerformance::setMaxRecords(10);
    // Each item closes at the end of its pass and so forms a tree of its own. The eleventh pushes
    // out limit-0.
    for (int i = 0; i < 11; ++i) dtpPerformance::Item item(1, u"limit-" + dtpVORNStringUtils::toString(i, false), u"");
    dtpXMLElement records = dtpPerformance::recordsToXML(1);
    ASSERT_EQ(records.children.size(), 10u);
    EXPECT_EQ(records.children.front().getAttribute(u"Sub-Category"), u"limit-1");
    EXPECT_EQ(records.children.back().getAttribute(u"Sub-Category"), u"limit-10");
    {
        dtpPerformance::Item open(1, u"limit-open", u"");
        dtpPerformance::setMaxRecords(0);  // kept until the outermost closes
        // These are the ten kept trees plus the open one, so neither the old limit nor the new one
        // is applied while an item is running.
        EXPECT_EQ(dtpPerformance::recordsToXML(1).children.size(), 11u);
    }
    EXPECT_TRUE(dtpPerformance::recordsToXML(1).children.empty());
    // The limit is process-wide, and 0 would leave later tests without records.
    dtpPerformance::setMaxRecords(10);
}

TEST(dtpPerformance, RecordsInSecondsAndInformation) {
    dtpPerformance::Record record;
    record.category = 7;
    record.subCategory = u"op";
    record.duration = 1500;
    dtpPerformance::Record quick;
    quick.category = 2;
    quick.subCategory = u"quick";
    dtpPerformance::Record slow = quick;
    slow.subCategory = u"slow";
    slow.duration = 2000;
    // The children go in as quick, then slow, but both outputs list slow, with key 2 and the
    // longer duration, first. The zero duration of quick is left out of its tag.
    record.children.emplace(1, quick);
    record.children.emplace(2, slow);
    // The divisor 1000 turns 1500 into 1.5 seconds. The text form below keeps milliseconds and
    // puts each element on a line of its own.
    EXPECT_EQ(record.toXML(1000).toString(dtpXMLElement::kTree),
              u"<Record Category=\"Unknown category\" Duration=\"1.5\" Sub-Category=\"op\" >"
              u"<Record Category=\"appserver call\" Duration=\"2\" Sub-Category=\"slow\" />"
              u"<Record Category=\"appserver call\" Sub-Category=\"quick\" /></Record>");
    EXPECT_EQ(record.toText(),
              u"<Record Category=\"Unknown category\" Duration=\"1500\" Sub-Category=\"op\" >\n"
              u"\t<Record Category=\"appserver call\" Duration=\"2000\" Sub-Category=\"slow\" />\n"
              u"\t<Record Category=\"appserver call\" Sub-Category=\"quick\" />\n"
              u"</Record>\n");
    EXPECT_EQ(dtpPerformance::getCategoryName(7), u"Unknown category");
    EXPECT_EQ(dtpPerformance::getCategoryName(3), u"script call");

    dtpPerformance::Item item(1, u"info", u"");
    item.addInfo(u"a");
    // An empty piece still adds the separator, because some information is already there.
    item.addInfo(u"");
    EXPECT_EQ(dtpPerformance::Item::findActiveRecord()->information, u"a;");
}

TEST(dtpPerformance, ItemClosedOutOfOrderClosesOnlyItsOwnRecord) {
    // Held by pointer so that it can close before the inner item; plain scopes would always close
    // the inner one first.
    auto outer = std::make_unique<dtpPerformance::Item>(1, u"order-outer", u"");
    {
        dtpPerformance::Item inner(1, u"order-inner", u"");
        // Closing the outer item ends the whole nesting, so no record is active although inner
        // still exists. When inner closes afterwards it finds nothing to finish, which is why its
        // count stays 0.
        outer.reset();  // owned by an object that dies first
        EXPECT_EQ(dtpPerformance::Item::findActiveRecord(), nullptr);
    }
    EXPECT_EQ(statisticOf(1, u"order-outer").count, 1u);
    EXPECT_EQ(statisticOf(1, u"order-inner").count, 0u);
    // A fresh item has to become active normally, which shows that the late close of inner left no
    // stale state behind.
    dtpPerformance::Item next(1, u"order-next", u"");
    EXPECT_EQ(dtpPerformance::Item::findActiveRecord()->subCategory, u"order-next");
}

TEST(dtpPerformance, ThreadsNestTheirOwnItems) {
    // This item stays open while the other thread runs. If the active record were shared between
    // threads, thread-other would become its child.
    dtpPerformance::Item main(1, u"thread-main", u"");
    std::thread other([] {
        dtpPerformance::Item item(2, u"thread-other", u"");
        EXPECT_EQ(dtpPerformance::Item::findActiveRecord()->subCategory, u"thread-other");
    });
    // Joining first makes sure the other item has closed before the main thread's record is
    // examined.
    other.join();
    EXPECT_EQ(dtpPerformance::Item::findActiveRecord()->subCategory, u"thread-main");
    EXPECT_TRUE(dtpPerformance::Item::findActiveRecord()->children.empty());
}

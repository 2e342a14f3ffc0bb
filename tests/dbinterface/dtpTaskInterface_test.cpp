// The workflow client against the test server: tasks listed, locked and released, the dates of a
// task as real dates or none, and replies with gaps.

#include "dtpTaskInterface.h"
#include "serviceClientSupport.h"

#include <gtest/gtest.h>

using namespace servicetest;
using Date = dtpTaskInfo::DateTime;

namespace {

// Every test here begins on a restarted server with a fresh log-in as "demo", because the base
// fixture's SetUp does both. That is why one test can lock or release T-1 without the next one
// finding it changed.
class dtpTaskInterfaceTest : public ServiceClientTest {
protected:
    // TASK logs at debug level here because the list test below counts the " DBG TASK(" lines in
    // the data folder's log.
    dtpTaskInterfaceTest() : ServiceClientTest({{"TASK", "debug"}}) {}

    dtpTaskInterface& tasks = dtpTaskInterface::getInstance();
};

// Returns the first variable of that name, or null if the task has none. The pointer leads into
// the task's own vector, so the task must outlive it: pass a named task, not the temporary result
// of a call.
const dtpTaskInfo::Variable* variable(const dtpTaskInfo& task, const std::u16string& name) {
    for (const dtpTaskInfo::Variable& v : task.variables)
        if (v.name == name) return &v;
    return nullptr;
}

}  // namespace

// Dates are built with fromServer from the fields as a server sends them, month counted from 1,
// and compared field by field with the stored form, which counts some of them differently.
TEST(dtpTaskInfoDate, ServerDatesBecomeRealDatesOrNone) {
    struct Case {
        int d, m, y, h, tm, s;
        bool isDate;
        // Both count from 0, the week from Sunday. For 5 March 2021 the day of the year is 31 + 28
        // + 5 - 1 = 63, and Friday is 5; the last day of a leap year is 365.
        int dayOfWeek, dayOfYear;
    };
    // Apart from the all-zero row, each refused row has a single thing wrong with an otherwise
    // valid date, so a failure points to the check that is missing. Hour 24 and minute 60 are the
    // first values out of range.
    const Case cases[] = {
        {5, 3, 2021, 14, 7, 9, true, 5, 63},    // a Friday
        {29, 2, 2024, 0, 0, 0, true, 4, 59},    // leap day
        {31, 12, 2024, 23, 59, 59, true, 2, 365},
        {29, 2, 2023, 12, 0, 0, false, 0, 0},   // no leap year
        {5, 0, 2021, 12, 0, 0, false, 0, 0},    // month 0
        {5, 13, 2021, 12, 0, 0, false, 0, 0},
        {0, 0, 0, 0, 0, 0, false, 0, 0},        // what a server sends for no date
        {5, 1, 2021, 24, 0, 0, false, 0, 0},
        {5, 1, 2021, 12, 60, 0, false, 0, 0},
        {-1, 1, 2021, 12, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        // The loop goes on after a failed EXPECT, so the trace tells which row a message belongs
        // to.
        SCOPED_TRACE(testing::Message() << c.d << "." << c.m << "." << c.y << " " << c.h << ":" << c.tm);
        const Date date = Date::fromServer(c.d, c.m, c.y, c.h, c.tm, c.s);
        EXPECT_EQ(date.isDate(), c.isDate);
        if (!c.isDate) {
            // A refused date has to equal a default one in full, with none of the server's fields
            // left in it. The row's remaining columns mean nothing then, hence the continue.
            EXPECT_EQ(date, Date());
            continue;
        }
        EXPECT_EQ(date.dayOfMonth, c.d);
        // The stored month counts from 0 and the year from 1900: March 2021 arrives as 3 and 2021
        // and is kept as 2 and 121.
        EXPECT_EQ(date.month, c.m - 1);
        EXPECT_EQ(date.yearsSince1900, c.y - 1900);
        EXPECT_EQ(date.hours, c.h);
        EXPECT_EQ(date.minutes, c.tm);
        EXPECT_EQ(date.seconds, c.s);
        EXPECT_EQ(date.dayOfWeek, c.dayOfWeek);
        EXPECT_EQ(date.dayOfYear, c.dayOfYear);
        EXPECT_EQ(date.daylightSaving, 0);
    }
}

TEST_F(dtpTaskInterfaceTest, TasksOfAVersionAreListed) {
    const dtpFetchResult<std::vector<dtpTaskInfo>> fetched = tasks.getTaskList(u"V-2024");
    EXPECT_FALSE(fetched.failed);
    const std::vector<dtpTaskInfo>& list = fetched.value;
    // ASSERT, not EXPECT: the lines below index the list, and a shorter one would be read past its
    // end.
    ASSERT_EQ(list.size(), 2u);
    const dtpTaskInfo& proofing = list[0];
    EXPECT_EQ(proofing.status, u"OK");
    EXPECT_EQ(proofing.id.id, u"T-1");
    EXPECT_EQ(proofing.description, u"Proofread page 1");
    EXPECT_EQ(proofing.vornDescription, u"Proofreading");
    EXPECT_EQ(proofing.procDescription, u"Catalogue proofing");
    EXPECT_EQ(proofing.startedBy, u"editor");
    EXPECT_EQ(proofing.lockedBy, u"");
    EXPECT_EQ(proofing.priority, 2);
    EXPECT_TRUE(proofing.vornFlowSpecifics);
    EXPECT_TRUE(proofing.canRelease);
    EXPECT_FALSE(proofing.locked);
    EXPECT_EQ(proofing.nodeURL, u"vorn://object/PP-1");
    EXPECT_EQ(proofing.nodeName, u"Page 1");
    EXPECT_EQ(proofing.nodeUserObjectType, u"Planned Page");
    EXPECT_EQ(proofing.publicationName, u"Tools catalogue 2024");
    EXPECT_EQ(proofing.plannedPageNumber, 1);
    // Compared as a whole with a date made by fromServer, whose fields the date test above checks
    // one by one.
    EXPECT_EQ(proofing.startDate, Date::fromServer(5, 3, 2021, 14, 7, 9));
    EXPECT_EQ(proofing.deadline, Date::fromServer(31, 12, 2024, 23, 59, 0));
    ASSERT_EQ(proofing.variables.size(), 2u);
    EXPECT_EQ(proofing.variables[0].name, u"approved");
    EXPECT_EQ(proofing.variables[0].type, 1);
    EXPECT_EQ(proofing.variables[0].value, u"false");
    EXPECT_EQ(proofing.variables[0].description, u"Page approved");
    EXPECT_EQ(proofing.variables[0].marking, 1);

    const dtpTaskInfo& prices = list[1];
    EXPECT_EQ(prices.lockedBy, u"anna");
    // A task without dates is still listed; its dates answer false to isDate() instead of holding
    // some default day.
    EXPECT_FALSE(prices.startDate.isDate());
    EXPECT_FALSE(prices.deadline.isDate());
    EXPECT_EQ(prices.plannedPageNumber, 0);
    EXPECT_EQ(prices.nodeUserObjectType, u"");

    // Counted before the second getTaskList call below, so that nothing logged by that one can get
    // into the number.
    EXPECT_EQ(dbtest::countOf(data.log(), " DBG TASK("), 3u) << data.log();
    EXPECT_NE(data.log().find("dtpServiceResult(OK)"), std::string::npos);
    const dtpFetchResult<std::vector<dtpTaskInfo>> none = tasks.getTaskList(u"V-none");
    EXPECT_FALSE(none.failed);  // the server has no tasks: that is an answer
    EXPECT_TRUE(none.value.empty());
}

TEST_F(dtpTaskInterfaceTest, ListWithGapsKeepsThePresentTasksAndTheirOwnStatus) {
    // The reply has three values entries, the middle one nil. It also mixes the kinds of missing
    // date: task A has a start date with month 0 and a nil deadline, task C has two nil dates and
    // no variables at all.
    inject(rawReply("WfmWS", "xmlns:wfm=\"urn:WfmWS\"",
                    "<wfm:getTaskListResponse><result><status>partial</status>"
                    "<values><taskID>A</taskID><procDescription/><description/><stepDescription/><startedBy/>"
                    "<startDate d=\"5\" m=\"0\" y=\"1800\" h=\"1\" tm=\"2\" s=\"3\"/><deadline xsi:nil=\"true\"/>"
                    "<variables><name>v</name><type>0</type><value/><description/><marking>-1</marking></variables>"
                    "<variables><name>w</name><type>0</type><value/><description/><marking>0</marking></variables>"
                    "</values>"
                    "<values xsi:nil=\"true\"/>"
                    "<values><taskID>C</taskID><procDescription/><description/><stepDescription/><startedBy/>"
                    "<startDate xsi:nil=\"true\"/><deadline xsi:nil=\"true\"/></values>"
                    "</result></wfm:getTaskListResponse>"));
    const std::vector<dtpTaskInfo> list = tasks.getTaskList(u"V-2024").value;
    // The nil entry is dropped and does not become an empty task, so C moves up to index 1.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id.id, u"A");
    EXPECT_EQ(list[1].id.id, u"C");
    // The "partial" in the reply is the status of the list. It must not be passed on to the tasks,
    // which carry "OK".
    EXPECT_EQ(list[0].status, u"OK");
    EXPECT_EQ(list[1].status, u"OK");
    EXPECT_FALSE(list[0].startDate.isDate());
    ASSERT_EQ(list[0].variables.size(), 2u);
    // A marking of -1 in the reply is read as kUnknownMarking, while 0 is a real marking and stays
    // 0.
    EXPECT_EQ(variable(list[0], u"v")->marking, dtpTaskInfo::Variable::kUnknownMarking);
    EXPECT_EQ(variable(list[0], u"w")->marking, 0);
}

TEST_F(dtpTaskInterfaceTest, LockTakesATaskAndShowsWhoHoldsIt) {
    const dtpTaskInfo mine = tasks.lockTask(dtpTaskInfo::ID(u"T-1"));
    EXPECT_EQ(mine.status, u"OK");
    EXPECT_TRUE(mine.locked);
    // The holder is the user the fixture logged in as.
    EXPECT_EQ(mine.lockedBy, u"demo");
    EXPECT_EQ(mine.id.id, u"T-1");

    // A refused lock still returns a task: its status gives the reason in words and lockedBy the
    // holder. Callers have to look at the status and not only at whether a task came back.
    const dtpTaskInfo held = tasks.lockTask(dtpTaskInfo::ID(u"T-2"));
    EXPECT_EQ(held.status, u"Locked by anna");
    EXPECT_EQ(held.lockedBy, u"anna");

    const dtpTaskInfo unknown = tasks.lockTask(dtpTaskInfo::ID(u"T-9"));
    EXPECT_EQ(unknown.status, u"Unknown task T-9");
    EXPECT_TRUE(unknown.id.isEmpty());
    // The identifier went out although no such task exists, so it is the server that finds it
    // unknown, not the client.
    EXPECT_NE(journal().back().body.find("<taskID>T-9</taskID>"), std::string::npos);
}

TEST_F(dtpTaskInterfaceTest, ReleaseSendsNameTypeAndValueOfEachVariableAndTheNote) {
    dtpTaskInfo::Variable approved;
    approved.name = u"approved";
    approved.type = 1;
    approved.value = u"true";
    // Description and marking are filled in only to show that they stay behind: the request
    // checked below has an empty description and marking 0.
    approved.description = u"not sent";
    approved.marking = 5;
    const dtpTaskInfo released = tasks.releaseTask(dtpTaskInfo::ID(u"T-1"), false, {approved}, u"");
    EXPECT_EQ(released.status, u"OK");
    EXPECT_FALSE(released.locked);
    EXPECT_EQ(released.lockedBy, u"");
    // Stops here if the variable is missing, since the next line follows the pointer.
    ASSERT_NE(variable(released, u"approved"), nullptr);
    EXPECT_EQ(variable(released, u"approved")->value, u"true");
    // journal() returns a copy of the entries that is gone at the end of the statement, so the
    // body is copied into a string of its own.
    const std::string body = journal().back().body;
    EXPECT_NE(body.find("<isCancel>false</isCancel>"), std::string::npos) << body;
    EXPECT_NE(body.find("<note/>"), std::string::npos) << body;
    EXPECT_NE(body.find("<array><name>approved</name><type>1</type><value>true</value><description/>"
                        "<marking>0</marking></array>"),
              std::string::npos)
        << body;

    // With no variables passed, the variables element holds nothing but the note.
    const dtpTaskInfo cancelled = tasks.releaseTask(dtpTaskInfo::ID(u"T-3"), true, {}, u"not today");
    EXPECT_EQ(cancelled.status, u"OK");
    const std::string cancelBody = journal().back().body;
    EXPECT_NE(cancelBody.find("<variables><note>not today</note></variables>"), std::string::npos) << cancelBody;

    EXPECT_EQ(tasks.releaseTask(dtpTaskInfo::ID(u"T-2"), false, {}, u"").status, u"Locked by anna");
}

TEST_F(dtpTaskInterfaceTest, FailuresGiveEmptyResults) {
    // A count of 0 does not run out: all three calls below meet the fault, through all their
    // retries, until clearInjections.
    inject(serverFault("WfmWS", 0));
    const dtpFetchResult<std::vector<dtpTaskInfo>> faulted = tasks.getTaskList(u"V-2024");
    EXPECT_TRUE(faulted.failed);
    EXPECT_EQ(faulted.reason.code, dtpFetchReason::kServerFault);
    EXPECT_TRUE(faulted.value.empty());
    const dtpTaskInfo locked = tasks.lockTask(dtpTaskInfo::ID(u"T-1"));
    EXPECT_EQ(locked.status, u"");
    EXPECT_FALSE(locked.locked);
    EXPECT_EQ(tasks.releaseTask(dtpTaskInfo::ID(u"T-1"), false, {}, u"").status, u"");
    EXPECT_EQ(alerts().size(), 3u);
    // Three failed calls with five pauses each. The fixture's sleeper only records the pauses, so
    // the test does not wait for them.
    EXPECT_EQ(retryPauses.size(), 15u);

    // With the fault gone, the next failures can only come from the missing connection, and with
    // the journal emptied the last line can show that no request left the client.
    server->server->clearInjections();
    server->server->clearJournal();
    disconnect();
    const dtpFetchResult<std::vector<dtpTaskInfo>> unconnected = tasks.getTaskList(u"V-2024");
    EXPECT_TRUE(unconnected.failed);
    // The reason tells this failure from the earlier one: kNotConnected without a connection,
    // kServerFault when the server answered with a fault.
    EXPECT_EQ(unconnected.reason.code, dtpFetchReason::kNotConnected);
    EXPECT_FALSE(tasks.lockTask(dtpTaskInfo::ID(u"T-1")).locked);
    EXPECT_EQ(tasks.releaseTask(dtpTaskInfo::ID(u"T-1"), false, {}, u"").status, u"");
    EXPECT_TRUE(journal().empty());
}

// Automatic placement below a publication or section: which runs are made with which versions
// and mount entries, the request's version attribute, and the end of the loop.
#include "ScopedInstall.h"
#include "LogicTestSupport.h"
#include "dbTestSupport.h"
#include "dtpRecordFakes.h"

#include "dtpAttribID.h"
#include "dtpVersionInterface.h"
#include "inVORNAutoPlaceBelow.h"

#include <map>
#include <set>

namespace {

using Request = inVORNAutoPlaceBelow::Request;

// The types decide what is placed: sections are, versions split the work into runs, and a child of
// another type, such as a product, is passed over.
const std::u16string kSection = u"PublicationSection";
const std::u16string kPublication = u"Publication";

// A server tree: each object's detail with its children, answered in any context; remembers in
// which context each object was asked for. Objects listed in failing answer a server fault.
class TreeRetrieval : public FakeObjectRetrieval {
public:
    // Registers one object. The children are named by ID and need an entry of their own, from
    // which their type is taken; items is the number of objects to place that the detail will
    // list.
    void add(const std::u16string& id, const std::u16string& type, std::vector<std::u16string> children = {},
             int32_t items = 0) {
        nodes[id] = Node{type, std::move(children), items};
    }
    dtpFetchResult<dtpObjectDetail> fetchSingleObjectDetail(const dtpObjectDetailRequest& request, bool,
                                                            const std::vector<dtpAssetDetail>&) override {
        // Noted before the check for failure, so refused requests are counted too. An entry reads
        // like "S-1@ctx-V-de".
        asked.push_back(request.objectRef.objectID + u"@" + request.contextID.id);
        const auto found = nodes.find(request.objectRef.objectID);
        // An ID that was not added is refused in the same way as one listed in failing.
        if (failing.count(request.objectRef.objectID) || found == nodes.end()) {
            dtpObjectDetail refused;
            refused.status = u"Object unknown";
            return dtpFetchResult<dtpObjectDetail>(refused);
        }
        dtpObjectDetail detail = detailOf(request.objectRef.objectID);
        // Children are looked up under the key of the pseudo attribute for children. Indexing
        // creates the list, so an object without children has an empty one rather than none.
        auto& children = detail.referencedDetails[dtpAttribID::pseudoChildrenID(u"").sourceRef];
        // A child is given with its type and items but without its own children, so deeper levels
        // are only found by asking for that child itself.
        for (const std::u16string& child : found->second.children) children.push_back(detailOf(child));
        return dtpFetchResult<dtpObjectDetail>(detail);
    }

    std::vector<std::u16string> asked;
    std::set<std::u16string> failing;

private:
    struct Node {
        std::u16string type;
        std::vector<std::u16string> children;
        int32_t items = 0;
    };
    dtpObjectDetail detailOf(const std::u16string& id) {
        dtpObjectDetail detail;
        detail.objectRef = dtpVORNObjectRef(id, nodes[id].type);
        // Items are numbered from 0: a section S-2 with three items has S-2-item0 to S-2-item2.
        for (int32_t i = 0; i < nodes[id].items; ++i)
            detail.autoPageObjects.emplace_back(id + u"-item" + dtpVORNStringUtils::fromUTF8(std::to_string(i)),
                                                u"Product");
        return detail;
    }
    std::map<std::u16string, Node> nodes;
};

class Versions : public dtpVersionInterface {
public:
    // Registers this object as the version interface for as long as the fixture holds it.
    ScopedInstance<dtpVersionInterface> installed{this};  // while it lives
    dtpVersionDetail getVersionDetail(const std::u16string& versionID) override { return version(versionID); }
    dtpFetchResult<std::vector<dtpVersionDetail>> fetchMapping(const std::vector<std::u16string>&) override {
        return {};
    }
    // A version whose context is named after it.
    static dtpVersionDetail version(const std::u16string& id) {
        // The context differs for each version, for example "ctx-V-en", which lets the server's
        // list show for which version an object was read.
        dtpVersionDetail detail;
        detail.versionID = id;
        detail.context = dtpContextID(u"ctx-" + id);
        detail.workspace = dtpWorkspaceID(u"ws");
        return detail;
    }
};

// One run as the pagination saw it.
struct PaginationRun {
    std::u16string version;
    std::vector<std::u16string> sections;
    std::vector<int32_t> untilNth;
    int32_t firstPage = 0;

    // Lets whole lists of runs be compared at once, including their order.
    bool operator==(const PaginationRun&) const = default;
};

class AutoPlaceBelow : public LogicHost {
protected:
    // A run that mounts every entry completely.
    inVORNAutoPlaceBelow::Run completing() {
        // The returned function keeps a pointer to the fixture and must not be called after the
        // test is over.
        return [this](Request& request) {
            record(request);
            // An entry counts as finished once mountNth has reached untilNth, so one pass is
            // enough for each request.
            for (auto& entry : request.mounts) entry.mountNth = entry.untilNth;
        };
    }
    void record(const Request& request) {
        // Copies what the tests compare, because the request is changed by the run right after
        // this.
        PaginationRun run{request.V, {}, {}, request.firstPage};
        for (const auto& entry : request.mounts) {
            run.sections.push_back(entry.sectionID);
            run.untilNth.push_back(entry.untilNth);
        }
        runs.push_back(run);
    }

    dbtest::DataFolder data{{{"indesign/logiccode/facade/inVORNAutoPlaceBelow.cpp", "debug"}}};
    TreeRetrieval server;
    Versions versions;
    std::vector<PaginationRun> runs;
};

// Version children turn the work around: without them every section gets a run of its own with the
// caller's version, with them every version gets one run holding all sections. P-9 is a product
// and causes no run, neither as a child nor when it is asked for directly.
TEST_F(AutoPlaceBelow, PlacesThePublicationsSectionsPerVersionChildOrEachOnItsOwn) {
    server.add(u"S-1", kSection, {}, 2);
    server.add(u"S-2", kSection, {}, 1);
    server.add(u"P-9", u"Product");
    server.add(u"V-en", u"Version");
    server.add(u"V-de", u"Version");
    server.add(u"PUB", kPublication, {u"S-1", u"P-9", u"S-2"});
    server.add(u"PUB-V", kPublication, {u"V-en", u"S-1", u"S-2", u"V-de"});

    struct Case {
        const char16_t* object;
        std::u16string type;
        std::vector<PaginationRun> runs;
    };
    const std::vector<Case> cases = {
        // no version children: each section with the caller's version, in the children's order
        {u"PUB", kPublication, {{u"V-caller", {u"S-1"}, {2}, 1}, {u"V-caller", {u"S-2"}, {1}, 1}}},
        // version children: one run per version with all the other children
        {u"PUB-V", kPublication, {{u"V-en", {u"S-1", u"S-2"}, {2, 1}, 1}, {u"V-de", {u"S-1", u"S-2"}, {2, 1}, 1}}},
        {u"S-2", kSection, {{u"V-caller", {u"S-2"}, {1}, 1}}},
        {u"P-9", u"Product", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dtpVORNStringUtils::toUTF8(c.object));
        // The runs pile up in the fixture, so each case has to start with none.
        runs.clear();
        inVORNAutoPlaceBelow(completing()).autoPlaceBelow(1, dtpVORNObjectRef(c.object, c.type),
                                                          Versions::version(u"V-caller"));
        EXPECT_EQ(runs, c.runs);
    }
    // The sections of a version are read in that version's context.
    server.asked.clear();
    inVORNAutoPlaceBelow(completing()).autoPlaceBelow(1, dtpVORNObjectRef(u"PUB-V", kPublication),
                                                      Versions::version(u"V-caller"));
    // The count is exact: one more request for the section in this context would fail the test as
    // well.
    EXPECT_EQ(std::count(server.asked.begin(), server.asked.end(), u"S-1@ctx-V-de"), 2);
    EXPECT_EQ(std::count(server.asked.begin(), server.asked.end(), u"S-1@ctx-V-caller"), 0);
}

TEST_F(AutoPlaceBelow, NestedSectionsFollowTheirParentDepthFirst) {
    server.add(u"S-a1", kSection, {}, 1);
    server.add(u"S-a", kSection, {u"S-a1"}, 2);
    server.add(u"S-b", kSection, {}, 3);
    server.add(u"S-N", kSection, {u"S-a", u"P-1", u"S-b"}, 4);
    server.add(u"P-1", u"Product");
    inVORNAutoPlaceBelow(completing()).autoPlaceBelow(5, dtpVORNObjectRef(u"S-N", kSection),
                                                      Versions::version(u"V"));
    // The child S-a1 comes straight after its parent S-a and before S-b, and the product P-1 is
    // left out. The section asked for leads the list with its own four items, and page 5 is handed
    // on unchanged.
    EXPECT_EQ(runs, (std::vector<PaginationRun>{{u"V", {u"S-N", u"S-a", u"S-a1", u"S-b"}, {4, 2, 1, 3}, 5}}));
}

TEST_F(AutoPlaceBelow, TheVersionIsAnAttributeValueNotRequestText) {
    // The fourth value would end the attribute and set the first page to 9 if the request were put
    // together as text. It must come back as it is, with the first page still 3, and "&amp;" must
    // not be decoded.
    for (const std::u16string version : {u"V-1", u"a\"b", u"<x/>", u"\" firstPage=\"9", u"&amp;"}) {
        const Request request = inVORNAutoPlaceBelow::makeRequest(Versions::version(version), 3);
        EXPECT_EQ(request.V, version);
        EXPECT_EQ(request.firstPage, 3);
        EXPECT_TRUE(request.mounts.empty());
    }
}

TEST_F(AutoPlaceBelow, RunsUntilEveryEntryIsMountedAndStopsWhenARunMakesNoProgress) {
    server.add(u"S-1", kSection, {}, 2);
    server.add(u"S-2", kSection, {}, 3);
    server.add(u"PUB", kPublication, {u"V-1", u"S-1", u"S-2"});
    server.add(u"V-1", u"Version");

    // Each run mounts one item of the first open entry: five runs for five items.
    int32_t passes = 0;
    inVORNAutoPlaceBelow oneAtATime([&](Request& request) {
        ++passes;
        // The front entry is the first one still open, since finished entries are no longer in the
        // request: two passes go to S-1, then three to S-2.
        auto& entry = request.mounts.front();
        // The position may be below 0 before anything is mounted; raising it to 0 first makes the
        // first pass end at 1.
        entry.mountNth = std::max(entry.mountNth, 0) + 1;
    });
    oneAtATime.autoPlaceBelow(1, dtpVORNObjectRef(u"PUB", kPublication), Versions::version(u"V-0"));
    EXPECT_EQ(passes, 5);

    // The second section's last item keeps failing: the run after the first pass that mounts
    // nothing ends the loop, naming the section and the item.
    passes = 0;
    inVORNAutoPlaceBelow failingLast([&](Request& request) {
        ++passes;
        // The first pass finishes S-1 and brings S-2 to 2 of 3. The second sets S-2 to 2 again,
        // which is no progress, so the loop ends after two passes.
        for (auto& entry : request.mounts) entry.mountNth = entry.sectionID == u"S-2" ? 2 : entry.untilNth;
    });
    failingLast.autoPlaceBelow(1, dtpVORNObjectRef(u"PUB", kPublication), Versions::version(u"V-0"));
    EXPECT_EQ(passes, 2);
    // The item is counted from 0: after two mounted items the one that fails is number 2, the
    // third of three.
    EXPECT_NE(data.log().find("section S-2 makes no progress at item 2 (S-2-item2) of 3"), std::string::npos)
        << data.log();
}

TEST_F(AutoPlaceBelow, AFailedFetchEndsItsBranchWithTheServersStatus) {
    server.add(u"S-1", kSection, {}, 2);
    server.add(u"S-2", kSection, {}, 1);
    server.add(u"V-en", u"Version");
    server.add(u"V-de", u"Version");
    server.add(u"PUB", kPublication, {u"V-en", u"V-de", u"S-1", u"S-2"});
    server.failing = {u"S-2"};
    // S-2 cannot be read under either version, so neither gets a run, although S-1 could have been
    // placed. A run is not made with part of its sections.
    inVORNAutoPlaceBelow(completing()).autoPlaceBelow(1, dtpVORNObjectRef(u"PUB", kPublication),
                                                      Versions::version(u"V"));
    EXPECT_TRUE(runs.empty());
    EXPECT_NE(data.log().find("Get Object Children result Object unknown"), std::string::npos) << data.log();

    // Replaces the list, so S-2 can be read again and only the publication itself is refused.
    // Nothing below it is placed.
    server.failing = {u"PUB"};
    inVORNAutoPlaceBelow(completing()).autoPlaceBelow(1, dtpVORNObjectRef(u"PUB", kPublication),
                                                      Versions::version(u"V"));
    EXPECT_TRUE(runs.empty());
}

}  // namespace

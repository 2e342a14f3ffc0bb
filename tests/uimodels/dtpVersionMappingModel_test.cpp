// The page pickup's version mapping: the names of the versions from one request, the rules of a
// valid mapping over the cases a pickup meets, choosing a target by name, and confirmation.
#include "dtpVersionMappingModel.h"

#include "uiModelFakes.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The status decides whether the detail counts as an answer: "OK" by default, while any other text
// makes a refused version.
dtpObjectDetail versionDetail(const char16_t* id, const char16_t* name, const char16_t* status = u"OK") {
    dtpObjectDetail detail;
    detail.objectRef = dtpVORNObjectRef::Factory::createVersionRef(id);
    detail.name = name;
    detail.status = status;
    return detail;
}

class VersionMapping : public ::testing::Test {
protected:
    void SetUp() override {
        installed.emplace(logic);
        // The fake returns this whole list whatever is asked for, so the model has to pick names
        // by version and cannot rely on the order of its request.
        logic.objects = {versionDetail(u"V-A", u"Autumn"), versionDetail(u"V-B", u"Spring"),
                         versionDetail(u"V-S", u"Summer"), versionDetail(u"V-W", u"Winter")};
    }
    void TearDown() override {
        // The mapping is shared by the process, so it is emptied after each test, and while the
        // fake is still installed in case a request is made.
        initVersionMapping({}, {});
        installed.reset();
    }
    // Lists targets by entry, in the same order as the index taken by setMappedVersion; an
    // unmapped entry gives an empty string.
    static std::vector<std::u16string> targetsInOrder() {
        std::vector<std::u16string> targets;
        for (const auto& [source, target] : getVersionMapping()) targets.push_back(target);
        return targets;
    }

    // Declared before the installation that refers to it, so it is destroyed after it.
    FakeLogicSession logic;
    std::optional<FakeLogicSession::Installation> installed;
};

TEST_F(VersionMapping, NamesComeFromOneRequestAndAnUnansweredVersionKeepsItsID) {
    logic.objects.push_back(versionDetail(u"V-X", u"Refused", u"no such version"));
    initVersionMapping({u"V-A", u"V-X"}, {u"V-S", u"V-Z"});
    // Two sources and two targets make four requests in the one recorded call.
    ASSERT_EQ(logic.lastRequests.size(), 4u) << "both sets' versions in one request";
    EXPECT_EQ(logic.lastRequests[0].objectRef, dtpVORNObjectRef::Factory::createVersionRef(u"V-A"));
    EXPECT_EQ(getVersionName(u"V-A"), u"Autumn");
    EXPECT_EQ(getVersionName(u"V-S"), u"Summer");
    EXPECT_EQ(getVersionName(u"V-X"), u"V-X") << "its detail is no valid result";
    EXPECT_EQ(getVersionName(u"V-Z"), u"V-Z") << "not answered at all";
    EXPECT_EQ(getVersionName(u""), u"") << "the target of an unmapped entry";
    EXPECT_EQ(getTargetVersions(), (dtpVersionIDs{u"V-S", u"V-Z"}));
    // Only sources get an entry. The targets V-S and V-Z are candidates, and with two of them
    // nothing is mapped in advance.
    ASSERT_EQ(getVersionMappingCount(), 2);
    EXPECT_EQ(getVersionMappingEntry(1)->first, u"V-X");
    EXPECT_EQ(getVersionMappingEntry(1)->second, u"");
    EXPECT_EQ(getVersionMappingEntry(2), nullptr);
    EXPECT_EQ(getVersionMappingEntry(-1), nullptr);
}

// What the sets give before the user chose anything, and what choices make the mapping valid.
TEST_F(VersionMapping, EverySourceNeedsATargetOfItsOwn) {
    struct Case {
        const char* what;
        dtpVersionIDs sources, targets;
        std::vector<std::u16string> chosen;  // target names, one per entry in map order; empty: none chosen
        bool valid, confirmed;
    };
    // Valid and confirmed are separate: two sources on two different targets are valid but still
    // wait for confirmation, whereas a single pair is confirmed from the start. Two sources on
    // "Winter" are invalid although V-S is free, since a target may serve one source only.
    const Case cases[] = {
        {"one source, one target: mapped without asking", {u"V-A"}, {u"V-S"}, {}, true, true},
        {"no versions: valid, yet nothing to confirm", {}, {}, {}, true, false},
        {"two sources, nothing chosen", {u"V-A", u"V-B"}, {u"V-S", u"V-W"}, {}, false, false},
        {"two sources, one target cannot serve both", {u"V-A", u"V-B"}, {u"V-S"}, {u"Summer", u"Summer"}, false, false},
        {"two sources onto one of two targets", {u"V-A", u"V-B"}, {u"V-S", u"V-W"}, {u"Winter", u"Winter"}, false, false},
        {"two sources onto two targets", {u"V-A", u"V-B"}, {u"V-S", u"V-W"}, {u"Winter", u"Summer"}, true, false},
        {"one of two left unmapped", {u"V-A", u"V-B"}, {u"V-S", u"V-W"}, {u"Winter"}, false, false},
        {"one source, two targets: asked", {u"V-A"}, {u"V-S", u"V-W"}, {}, false, false},
    };
    for (const Case& c : cases) {
        initVersionMapping(c.sources, c.targets);
        // Where no names are chosen the loop does not run, and the case shows what the two sets
        // give by themselves.
        for (size_t i = 0; i < c.chosen.size(); ++i) setMappedVersion(static_cast<int32_t>(i), c.chosen[i]);
        EXPECT_EQ(isVersionMappingValid(), c.valid) << c.what;
        EXPECT_EQ(isVersionMappingConfirmed(), c.confirmed) << c.what;
    }
    initVersionMapping({u"V-A", u"V-B"}, {u"V-S", u"V-W"});
    // The choice is crossed, V-A to V-W and V-B to V-S, so the result proves that targets are
    // listed by their source and not sorted themselves.
    setMappedVersion(0, u"Winter");
    setMappedVersion(1, u"Summer");
    EXPECT_EQ(targetsInOrder(), (std::vector<std::u16string>{u"V-W", u"V-S"}));
}

TEST_F(VersionMapping, ATargetIsChosenByItsNameTheLaterOfTwoNamesakesWinning) {
    logic.objects.push_back(versionDetail(u"V-T", u"Summer"));  // a second "Summer", after V-S
    initVersionMapping({u"V-A"}, {u"V-S", u"V-T", u"V-W"});
    setMappedVersion(0, u"Summer");
    EXPECT_EQ(targetsInOrder(), std::vector<std::u16string>{u"V-T"});
    // "Autumn" names a source, "summer" differs in case and "V-W" is a target's ID rather than its
    // name. Each is ignored and leaves the earlier choice standing instead of clearing it.
    for (const char16_t* ignored : {u"Autumn", u"summer", u"", u"V-W"}) {
        setMappedVersion(0, ignored);
        EXPECT_EQ(targetsInOrder(), std::vector<std::u16string>{u"V-T"}) << "a name of no target";
    }
    // The mapping has one entry, so 0 is its only valid index, and a name that does exist changes
    // nothing at 3 or -1.
    setMappedVersion(3, u"Winter");
    setMappedVersion(-1, u"Winter");
    EXPECT_EQ(targetsInOrder(), std::vector<std::u16string>{u"V-T"}) << "no such entry";
}

TEST_F(VersionMapping, ConfirmationIsSetAndClearedAndANewMappingStartsUnconfirmed) {
    initVersionMapping({u"V-A", u"V-B"}, {u"V-S", u"V-W"});
    // Confirmation is stored as given: nothing has been chosen for either source, so the mapping
    // is not valid, yet it counts as confirmed.
    setVersionMappingConfirmed(true);
    EXPECT_TRUE(isVersionMappingConfirmed());
    setVersionMappingConfirmed(false);
    EXPECT_FALSE(isVersionMappingConfirmed());
    // Set again so that the false expected below can only come from the new mapping.
    setVersionMappingConfirmed(true);
    initVersionMapping({u"V-A", u"V-B"}, {u"V-S"});
    EXPECT_FALSE(isVersionMappingConfirmed());
    // A single target is not handed to either of two sources.
    EXPECT_EQ(targetsInOrder(), (std::vector<std::u16string>{u"", u""}));
}

}  // namespace

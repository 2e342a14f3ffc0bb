// A document update over template-section items with the real object-retrieval client and the
// test server: the walk's requests go out in the prefetch's batches and the section is answered
// from the caches; with the server gone the section stays as it is.

#include "clientTestSupport.h"
#include "ScopedInstall.h"
#include "docmodelFakes.h"
#include "dtpQueryHolder.h"
#include "dtpUpdateOptions.h"

#include <gtest/gtest.h>

using namespace clienttest;
using namespace docmodel_test;

namespace {

// A section part that asks, in the walk's query collection, for its section's objects.
class PrefetchingPart : public FakeItem {
public:
    using FakeItem::FakeItem;
    void buildUpdateQuery(dtpQueryHolder& queries, const dtpUpdateOptions&, int32_t) override {
        dtpVORNPageItemDataHolder section = getVORNPageItemData();
        section.object = section.parentObject;
        queries.addPageItem(section, getPlaceDataHolder().mountSource);
        queries.leave(section);
    }
};

class PartFactory : public FakeFactory {
public:
    explicit PartFactory(HostModel& model) : FakeFactory(model), fModel(model) {}
    std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t) override {
        return fModel.find(id.getUID()) ? std::make_unique<PrefetchingPart>(fModel, id.getUID()) : nullptr;
    }

private:
    HostModel& fModel;
};

class DocumentUpdateTest : public ClientTest {
protected:
    DocumentUpdateTest() : factory(model) {
        for (const auto& [uid, object] : {std::pair{1u, kWasher}, std::pair{2u, kNut}}) {
            HostItem part;
            part.uid = uid;
            part.top = 50.0 * uid, part.bottom = part.top + 40, part.right = 100;
            part.data.attribute.setSourceRefID(u"accessory", u"");
            part.data.sid = 1;
            part.data.parentObject = kBolt;
            part.data.object = object;
            part.data.context = kEnglish;
            part.data.workspace = kMain;
            model.add(part);
        }
    }

    static dtpUpdateOptions sectionUpdate() {
        dtpUpdateOptions options;
        options.templateSection = true;
        options.displayUpdateCount = false;
        return options;
    }

    HostModel model;
    PartFactory factory;
    ScopedInstance<dtpObjectRetrievalInterface> installedClient{&client};
};

TEST_F(DocumentUpdateTest, SectionIsAnsweredFromThePrefetchAndKeptWhenTheServerIsGone) {
    dtpDocument document(std::make_unique<FakeDocumentHelper>(model));
    EXPECT_TRUE(document.prefetchUpdateData(sectionUpdate()));
    EXPECT_EQ(calls("getObjectList"), 1u) << "the prefetch's batch and no object call after it";
    ASSERT_EQ(model.items.size(), 2u);
    EXPECT_EQ(model.items[0].data.object, kWasher);
    EXPECT_EQ(model.items[1].data.object, kNut);

    stopServer();
    const std::vector<HostItem> before = model.items;
    EXPECT_FALSE(document.prefetchUpdateData(sectionUpdate()));
    ASSERT_EQ(model.items.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(model.items[i].data, before[i].data);
        EXPECT_EQ(model.items[i].top, before[i].top);
    }
    EXPECT_EQ(model.destroyed, 0);
}

}  // namespace

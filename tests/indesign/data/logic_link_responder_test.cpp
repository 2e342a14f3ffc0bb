// The link responder: page-item data of linked images survives the host's update of their links.
#include "LogicTestSupport.h"
#include "ImageFixtures.h"

#include "CmdUtils.h"
#include "GraphicIDs.h"
#include "Graphics.h"
#include "HostApp.h"
#include "IGraphicCmdData.h"
#include "IK2ServiceProvider.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "IResponder.h"
#include "IinVORNPageItemData.h"
#include "dtpLog.h"
#include "dtpVORNPageItemDataHolder.h"

namespace {

// These tests check that the records on linked images outlive an update of their links, in which
// the host replaces the image items. The constructor places three images in frames, keeps their
// link UIDs and gives each image its own record. Tests then either process the whole update
// command or send its before and after signals by hand, changing the items in between. Items are
// looked up through their link each time, because an item's UID does not last through an update.
class LinkResponder : public LogicHost {
protected:
    LinkResponder() {
        dtpLog::getInstance().configure();
        for (int i = 0; i < kImages; ++i) {
            // Each frame is 100 high and moved down by 150, so their tops are at 100, 250 and 400
            // and they do not overlap.
            const UID frame = Graphics::CreateGraphicFrame(db, firstSpread(db), PMRect(100, 100, 200, 200).Moved(0, 150 * i));
            paths.push_back((home / ("image" + std::to_string(i) + ".png")).string());
            ImageFixtures::Write(paths.back(), ImageFixtures::Png(8, 6));
            std::string why;
            const UID image = Graphics::ImportImage(db, paths.back(), &why);
            InterfacePtr<ICommand> place(CmdUtils::CreateCommand(kPlaceItemInGraphicFrameCmdBoss));
            // The rectangle is 8 by 6 like the image's pixels, and its corner is that of the
            // frame.
            InterfacePtr<IPlacePIData>(place, IID_IPLACEPIDATA)->Set(UIDRef(db, frame), {100, 100.0 + 150 * i},
                                                                     {108, 106.0 + 150 * i});
            place->SetItemList(UIDList(UIDRef(db, image)));
            EXPECT_EQ(CmdUtils::ProcessCommand(place.get()), kSuccess);
            // The link's UID is kept instead of the image's. Taking the first element relies on
            // the import having made a link for the image.
            links.push_back(InterfacePtr<ILinkManager>(db, db->GetRootUID(), IID_ILINKMANAGER)->QueryLinksByObjectUID(image)[0]);
            setData(image, record(i));
        }
    }
    ~LinkResponder() override { DocumentModel::Close(db); }

    static dtpVORNPageItemDataHolder record(int i) {
        dtpVORNPageItemDataHolder data;
        data.frameType = 4;
        // Image 0 gets F1, image 2 gets F3. An index of up to 8 gives a digit, which leaves 7 free
        // for a record that no image has.
        data.frameID = u"F" + std::u16string(1, char16_t(u'1' + i));
        return data;
    }
    UID itemOf(int i) const { return InterfacePtr<ILink>(db, links[i], IID_ILINK)->GetObject(); }
    dtpVORNPageItemDataHolder dataOf(UID item) const {
        return *InterfacePtr<IinVORNPageItemData>(db, item, IID_IINVORNPAGEITEMDATA)->get();
    }
    void setData(UID item, const dtpVORNPageItemDataHolder& data) {
        InterfacePtr<IinVORNPageItemData>(db, item, IID_IINVORNPAGEITEMDATA)->set(data);
    }
    InterfacePtr<ICommand> updateCommand() const {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kUpdateLinkCmdBoss));
        UIDList list(db);
        // The links go in by index, and the test about the end of the walk relies on this order.
        for (UID link : links) list.Append(link);
        cmd->SetItemList(list);
        return cmd;
    }
    // Sends one signal of the command straight to the plug-in's link responder.
    void signal(ServiceID service, ICommand* command) {
        // Exactly one provider is expected. The assertion leaves only this helper, not the calling
        // test.
        ASSERT_EQ(app.ServiceProviders(service).size(), 1u);
        Responders::SignalLinkCommand(service, command);
    }

    static constexpr int kImages = 3;
    IDataBase* db = DocumentModel::NewDocument();
    std::vector<std::string> paths;
    std::vector<UID> links;
};

TEST_F(LinkResponder, TheServiceProviderAnnouncesTheResponderForBothLinkSignals) {
    for (ServiceID service : {kBeforeUpdateLinkSignalResponderService, kAfterUpdateLinkSignalResponderService}) {
        const std::vector<IPMUnknown*> providers = app.ServiceProviders(service);
        ASSERT_EQ(providers.size(), 1u);
        InterfacePtr<IK2ServiceProvider> provider(providers[0], IID_IK2SERVICEPROVIDER);
        PMString name;
        provider->GetName(&name);
        EXPECT_EQ(name, PMString("inVORNLogic Service Provider"));
        // The single ID is 0, while the list below names both services.
        EXPECT_EQ(provider->GetServiceID(), ServiceID(0));
        std::vector<ServiceID> ids;
        provider->GetServiceIDs(ids);
        // The vectors are compared in order, so the before service has to be named first.
        EXPECT_EQ(ids, (std::vector<ServiceID>{kBeforeUpdateLinkSignalResponderService,
                                               kAfterUpdateLinkSignalResponderService}));
        EXPECT_TRUE(InterfacePtr<IResponder>(providers[0], IID_IRESPONDER));
    }
}

TEST_F(LinkResponder, UpdatedImagesGetBackTheDataTheirOldItemsCarried) {
    std::vector<UID> before;
    // The old items are noted first, since the links will name other items after the update.
    for (int i = 0; i < kImages; ++i) before.push_back(itemOf(i));
    // The files change in place under the same paths and with another image size, so the update
    // has new content to bring in.
    for (int i = 0; i < kImages; ++i) ImageFixtures::Write(paths[i], ImageFixtures::Png(12, 4));
    ASSERT_EQ(CmdUtils::ProcessCommand(updateCommand().get()), kSuccess);
    for (int i = 0; i < kImages; ++i) {
        EXPECT_NE(itemOf(i), before[i]) << i;  // the host made new items
        EXPECT_EQ(dataOf(itemOf(i)), record(i)) << i;
    }
}

TEST_F(LinkResponder, OnlyEmptyDataIsGivenBackAndASecondAfterFindsTheSameRecords) {
    InterfacePtr<ICommand> cmd = updateCommand();
    signal(kBeforeUpdateLinkSignalResponderService, cmd.get());
    // Between the signals: one item emptied, one given other data, one left alone.
    dtpVORNPageItemDataHolder other = record(7);
    setData(itemOf(0), {});
    // Image 1 now carries F8, which is neither empty nor the F2 it had at the before signal.
    setData(itemOf(1), other);
    setData(itemOf(2), {});
    signal(kAfterUpdateLinkSignalResponderService, cmd.get());
    // Images 0 and 2 were empty and get F1 and F3 back. Image 1 keeps F8, because data set between
    // the signals wins over the remembered record.
    EXPECT_EQ(dataOf(itemOf(0)), record(0));
    EXPECT_EQ(dataOf(itemOf(1)), other);
    EXPECT_EQ(dataOf(itemOf(2)), record(2));

    setData(itemOf(0), {});
    // No new before signal is sent, so the records remembered from the first one must still be
    // there after they were used.
    signal(kAfterUpdateLinkSignalResponderService, cmd.get());
    EXPECT_EQ(dataOf(itemOf(0)), record(0));
}

TEST_F(LinkResponder, ALinkedItemWithoutPageItemDataEndsTheWalkThere) {
    // The middle link names its own resource, which carries no page-item data.
    InterfacePtr<ILink> middle(db, links[1], IID_ILINK);
    const UID image = middle->GetObject();
    // The resource takes the place of the image as the link's object, while the link's resource
    // stays the same.
    middle->Set(middle->GetResource(), middle->GetResource());
    InterfacePtr<ICommand> cmd = updateCommand();
    signal(kBeforeUpdateLinkSignalResponderService, cmd.get());
    // The image is put back before the after signal. What is lost below was therefore never
    // remembered by the before signal, not merely left unwritten by the after one.
    middle->Set(image, middle->GetResource());
    for (int i = 0; i < kImages; ++i) setData(itemOf(i), {});
    signal(kAfterUpdateLinkSignalResponderService, cmd.get());
    // Image 0 came before the odd link and gets F1 back. The walk stopped at link 1, so image 2
    // stays empty too, though its own link was in order.
    EXPECT_EQ(dataOf(itemOf(0)), record(0));
    EXPECT_EQ(dataOf(itemOf(1)), dtpVORNPageItemDataHolder());
    EXPECT_EQ(dataOf(itemOf(2)), dtpVORNPageItemDataHolder());
}

}  // namespace

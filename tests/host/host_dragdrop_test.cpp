// Drag and drop on the stand-in: a fixture source fills a handler of its flavour, a fixture flavour
// helper on the layout view accepts that flavour and receives the data at the drop point.
#include "CPMUnknown.h"
#include "DocumentModel.h"
#include "DragDropSession.h"
#include "HostApp.h"
#include "HostSession.h"
#include "IActiveContext.h"
#include "IControlView.h"
#include "IDocumentUtils.h"
#include "IDragDrop.h"
#include "IGeometry.h"
#include "ILayoutControlData.h"
#include "ILayoutUIUtils.h"
#include "InterfacePtr.h"
#include "KeyStates.h"
#include "PlugInRegistration.h"
#include "SelectionIDs.h"
#include "TransformUtils.h"
#include "UIIDs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The two flavours only have to differ: the helper accepts the first and refuses the second.
constexpr PMFlavor kFixtureFlavor = 0x4550;
constexpr PMFlavor kOtherFlavor = 0x1234;
constexpr PMIID IID_IPAYLOAD{0x99311};
constexpr ClassID kSourceWidgetBoss{0x99311}, kOtherSourceWidgetBoss{0x99312}, kHandlerBoss{0x99313},
    kOtherHandlerBoss{0x99314}, kHelperBoss{0x99315};

// The data being dragged. It sits on the same boss as the exchange handler, so whoever has the
// handler can query it for the text.
class IPayload : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IPAYLOAD.value };
    std::u16string text;
};
class Payload : public CPMUnknown<IPayload> {
public:
    using CPMUnknown::CPMUnknown;
};
CREATE_PMINTERFACE(Payload, ImplementationID(0x99311));

// One class per flavour, with the flavour fixed at compile time. The aliases below give each
// instance a plain name that CREATE_PMINTERFACE can take.
template <PMFlavor kFlavor>
class Handler : public CDataExchangeHandlerFor {
public:
    explicit Handler(Boss* boss) : CDataExchangeHandlerFor(boss, kFlavor) {}
};
using FixtureHandler = Handler<kFixtureFlavor>;
using OtherHandler = Handler<kOtherFlavor>;
CREATE_PMINTERFACE(FixtureHandler, ImplementationID(0x99312));
CREATE_PMINTERFACE(OtherHandler, ImplementationID(0x99313));

// The sources are created through their boss classes, so the tests steer and watch them through
// globals, which the fixture's constructor resets.
bool gWillDrag = true;
int gFilled = 0;

// Offers its flavour with the text "payload".
template <PMFlavor kFlavor>
class Source : public CDragDropSource {
public:
    using CDragDropSource::CDragDropSource;
    bool WillDrag() const override { return gWillDrag; }
    // Puts the data into the handler that the controller keeps for this flavour, names that
    // handler as the source and promises the flavour on one drag item. The item itself holds no
    // data; it is fetched from the handler at the drop. Without a handler the method returns false
    // and gFilled is not raised.
    bool DoAddDragContent(IDragDropController* controller) override {
        InterfacePtr<IDataExchangeHandler> handler(controller->QueryHandler(kFlavor));
        if (!handler) return false;
        // The handler outlives a drag, so what an earlier one left in it has to go before new text
        // is set.
        if (!handler->IsEmpty()) handler->Clear();
        InterfacePtr<IPayload>(handler, IID_IPAYLOAD)->text = u"payload";
        ++gFilled;
        controller->SetSourceHandler(handler.get());
        controller->AddDragItem(1)->PromiseFlavor(kFlavor, 0);
        return true;
    }
};
using FixtureSource = Source<kFixtureFlavor>;
using OtherSource = Source<kOtherFlavor>;
CREATE_PMINTERFACE(FixtureSource, ImplementationID(0x99314));
CREATE_PMINTERFACE(OtherSource, ImplementationID(0x99315));

// What the helper received: drops counts up within a test, while the other members hold the values
// of the latest drop only.
struct Dropped {
    int drops = 0;
    std::u16string text;
    PMPoint pasteboard;
    bool shift = false;
} gDropped;

// Accepts the fixture flavour; a drop takes the data and converts the point to the pasteboard.
class Helper : public CDragDropTargetFlavorHelper {
public:
    using CDragDropTargetFlavorHelper::CDragDropTargetFlavorHelper;
    // Asked before the drop, it only looks at flavours and touches no data. The fixture flavour
    // must be present in every dragged object; with no iterator the default response goes through
    // the same CanDo test.
    DragDrop::TargetResponse CouldAcceptTypes(const IDragDropTarget*, DataObjectIterator* items, const IDragDropSource*,
                                              const IDragDropController*) const override {
        DragDrop::DataExchangeResponse response = items ? items->FlavorExistsWithPriorityInAllObjects(kFixtureFlavor)
                                                        : DragDrop::DataExchangeResponse{};
        return response.CanDo() ? DragDrop::TargetResponse{response, 1, 0} : DragDrop::kWontAcceptTargetResponse;
    }
    ErrorCode ProcessDragDropCommand(IDragDropTarget* target, IDragDropController* controller,
                                     DragDrop::eCommandType action) override {
        // Must come first: it moves the data from the source's side into the target handler that
        // the next line queries. Source and target flavour are the same, so nothing is converted.
        if (controller->InternalizeDrop(kFixtureFlavor, kFixtureFlavor, action) != kSuccess) return kFailure;
        InterfacePtr<IDataExchangeHandler> handler(controller->QueryTargetHandler());
        InterfacePtr<IControlView> view(target, IID_ICONTROLVIEW);
        if (!handler || !view) return kFailure;
        // Reached only when data, handler and view are all there, so a failed drop leaves the
        // record untouched.
        ++gDropped.drops;
        gDropped.text = InterfacePtr<IPayload>(handler, IID_IPAYLOAD)->text;
        gDropped.pasteboard = Utils<ILayoutUIUtils>()->GlobalToPasteboard(view.get(), controller->GetDragMouseLocation());
        // The key state has to be read during the drop, because the simulated Shift key is
        // released once it is over.
        gDropped.shift = IsShiftKeyPressed();
        return kSuccess;
    }
};
CREATE_PMINTERFACE(Helper, ImplementationID(0x99316));

class DragDropTest : public ::testing::Test {
protected:
    // The document and the app are members and already exist when this body runs. The library is
    // registered before the layout window is opened, and that window supplies the view the tests
    // drop on.
    DragDropTest() {
        gWillDrag = true;
        gFilled = 0;
        gDropped = {};
        static const PlugInResources resources{
            {{kSourceWidgetBoss, {{IID_IDRAGDROPSOURCE, ImplementationID(0x99314)}}, kWidgetBoss},
             {kOtherSourceWidgetBoss, {{IID_IDRAGDROPSOURCE, ImplementationID(0x99315)}}, kWidgetBoss},
             {kHandlerBoss, {{IID_IDATAEXCHANGEHANDLER, ImplementationID(0x99312)}, {IID_IPAYLOAD, ImplementationID(0x99311)}}},
             {kOtherHandlerBoss, {{IID_IDATAEXCHANGEHANDLER, ImplementationID(0x99313)}, {IID_IPAYLOAD, ImplementationID(0x99311)}}},
             {kHelperBoss, {{IID_IDRAGDROPTARGETFLAVORHELPER, ImplementationID(0x99316)}}}},
            {},
            {},
            {}};
        app.AddLibrary(PluginID(0x99310), PlugInRegistrationList(), resources);
        Utils<IDocumentUtils>()->OpenLayoutWindow(UIDRef(db, db->GetRootUID()));
    }
    // Gives back the references taken in widget(). The body of a destructor runs before the
    // members go, so the widgets are released while the app still exists.
    ~DragDropTest() override {
        for (Boss* widget : widgets_) widget->Release();
    }
    // The fixture keeps the reference and the caller gets a borrowed pointer, valid until the test
    // ends and not to be released.
    IPMUnknown* widget(ClassID cls) { return widgets_.emplace_back(Boss::Create(app.Context(), cls)); }
    IControlView* view() const {
        return InterfacePtr<IActiveContext>(GetExecutionContextSession(), IID_IACTIVECONTEXT)->GetContextView();
    }

    HostApp app;
    // With facing pages the first page stands alone in spread 0, and pages 2 and 3 share spread 1.
    // Page 3 is therefore spread 1, page 1. The app is declared earlier because the document needs
    // it.
    IDataBase* db = DocumentModel::NewDocument({.pages = 3, .facingPages = true});
    std::vector<Boss*> widgets_;
};

TEST_F(DragDropTest, AnAcceptedDropHandsTheSourcesDataToTheTargetAtThePasteboardPoint) {
    // Page 3 is the right page of the second spread: the view shows that spread, so a point 100, 200
    // of the page lies one page width to the right in the view.
    UID page = DocumentModel::GetPageUID(db, 1, 1);
    InterfacePtr<ILayoutControlData>(view(), IID_ILAYOUTCONTROLDATA)->SetPage(page);
    // These bounds are in pasteboard coordinates, so the expected drop point is their left and top
    // plus 100 and 200, whatever place the spread has on the pasteboard.
    const PMRect pageBounds = PasteboardBounds(InterfacePtr<IGeometry>(db, page, IID_IGEOMETRY).get());
    // 595.276 is the width of one page, which puts the point at x = 695.276 in the view, the
    // number that the record's text shows further down.
    const PMPoint viewPoint{595.276 + 100, 200};

    DragRecord record = DragDropSession::Run(widget(kSourceWidgetBoss), view(), viewPoint, false);
    EXPECT_TRUE(record.started && record.accepted) << record.Text();
    EXPECT_EQ(record.result, kSuccess);
    EXPECT_EQ(record.flavors, std::vector<PMFlavor>{kFixtureFlavor});
    EXPECT_EQ(gDropped.drops, 1);
    EXPECT_EQ(gDropped.text, u"payload");
    // The helper computed the point from view coordinates and the test from the page, so tiny
    // rounding differences are allowed.
    EXPECT_DOUBLE_EQ(gDropped.pasteboard.x, pageBounds.left + 100);
    EXPECT_DOUBLE_EQ(gDropped.pasteboard.y, pageBounds.top + 200);
    EXPECT_FALSE(gDropped.shift);
    EXPECT_NE(record.Text().find("flavours 0x4550, accepted, at 695.276 200, result 0"), std::string::npos) << record.Text();

    // A second drag reuses the handler, cleared first; with Shift the target sees the key held.
    record = DragDropSession::Run(widget(kSourceWidgetBoss), view(), viewPoint, true);
    EXPECT_EQ(record.result, kSuccess);
    EXPECT_EQ(gDropped.drops, 2);
    EXPECT_TRUE(gDropped.shift);
    EXPECT_FALSE(IsShiftKeyPressed()) << "the key is let go after the drop";
}

TEST_F(DragDropTest, AnotherFlavourIsRefusedWhileHoveringAndARefusingSourceStartsNothing) {
    // This source starts and fills its handler, but the helper does not find its flavour among the
    // offered ones. The drag ends as refused, with kFailure, and the drop code does not run.
    DragRecord record = DragDropSession::Run(widget(kOtherSourceWidgetBoss), view(), {10, 10}, false);
    EXPECT_TRUE(record.started);
    EXPECT_FALSE(record.accepted);
    EXPECT_EQ(record.result, kFailure);
    EXPECT_EQ(gDropped.drops, 0);
    EXPECT_NE(record.Text().find("refused"), std::string::npos);

    // WillDrag now answers false, so the drag ends before any content is asked for and the fill
    // count stays at the 1 from the refused drag.
    gWillDrag = false;
    record = DragDropSession::Run(widget(kSourceWidgetBoss), view(), {10, 10}, false);
    EXPECT_FALSE(record.started);
    EXPECT_EQ(gFilled, 1) << "only the first drag filled its handler";
    EXPECT_EQ(gDropped.drops, 0);
    EXPECT_NE(record.Text().find("not started"), std::string::npos);

    // A widget without a drag source starts nothing either.
    record = DragDropSession::Run(widget(kWidgetBoss), view(), {10, 10}, false);
    EXPECT_FALSE(record.started);
}

}  // namespace

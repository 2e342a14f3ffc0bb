// The graphics commands of the stand-in (import, remove from hierarchy, place into a graphic
// frame, send to back, update links) and their data. Each checks its arguments first and fails with a
// message and no change.
#include "CPMUnknown.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "GraphicIDs.h"
#include "Graphics.h"
#include "IDataBase.h"
#include "IGeometry.h"
#include "IGraphicCmdData.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "ILink.h"
#include "IResponder.h"
#include "ITransform.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TransformUtils.h"

#include <algorithm>

namespace {

// ---- data -------------------------------------------------------------------------------------

class CImportCmdData : public CPMUnknown<IImportCmdData> {
public:
    explicit CImportCmdData(Boss* boss) : CPMUnknown<IImportCmdData>(boss) {}
    void Set(IDataBase* db, const std::string& uri, UIFlags) override {
        // Only the database matters here, so the reference carries no item.
        db_ = UIDRef(db, kInvalidUID);
        uri_ = uri;
    }
    IDataBase* GetDataBase() const override { return db_.GetDataBase(); }
    const std::string& GetURI() const override { return uri_; }

private:
    UIDRef db_;
    std::string uri_;
};
CREATE_PMINTERFACE(CImportCmdData, kImportCmdDataImpl);

// Carries the frame and the two corners to PlaceItemInGraphicFrameCmd. The corners are in
// pasteboard coordinates, since the command converts them from there into the frame's.
class CPlacePIData : public CPMUnknown<IPlacePIData> {
public:
    explicit CPlacePIData(Boss* boss) : CPMUnknown<IPlacePIData>(boss) {}
    void Set(const UIDRef& frame, const PMPoint& topLeft, const PMPoint& bottomRight) override {
        frame_ = frame;
        bounds_ = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }
    UIDRef GetFrame() const override { return frame_; }
    PMRect GetBounds() const override { return bounds_; }

private:
    UIDRef frame_;
    PMRect bounds_;
};
CREATE_PMINTERFACE(CPlacePIData, kPlacePIDataImpl);

// ---- commands ---------------------------------------------------------------------------------

class GraphicCommand : public Command {
public:
    using Command::Command;

protected:
    // Only sets the global error; it does not end the command, so callers return right after it.
    // The text is marked as not translatable because it is a finished message, not a string key.
    void fail(const std::string& message) {
        PMString text(message.c_str());
        text.SetTranslatable(false);
        ErrorUtils::PMSetGlobalErrorCode(kFailure, &text);
    }
    // Every item of the list is a page item; false for an empty list.
    bool itemsArePageItems() const {
        const UIDList& items = GetItemList();
        // Having IHierarchy is what makes an item count as a page item. detach uses that interface
        // without a null check, so this test has to run before it.
        for (int32_t i = 0; i < items.Length(); ++i)
            if (!InterfacePtr<IHierarchy>(items.GetRef(i), IID_IHIERARCHY)) return false;
        return !items.IsEmpty();
    }
    // Cuts both sides of the link, the parent's child list and the item's own parent UID. An item
    // without a parent skips the first half.
    static void detach(IDataBase* db, UID item) {
        InterfacePtr<IHierarchy> hierarchy(db, item, IID_IHIERARCHY);
        if (InterfacePtr<IHierarchy> parent(db, hierarchy->GetParentUID(), IID_IHIERARCHY); parent)
            parent->RemoveChild(item);
        hierarchy->SetParentUID(kInvalidUID);
    }
};

// The result list holds the new image item.
class ImportCmd : public GraphicCommand {
public:
    using GraphicCommand::GraphicCommand;

protected:
    void Do() override {
        InterfacePtr<IImportCmdData> data(this, IID_IIMPORTCMDDATA);
        IDataBase* db = data->GetDataBase();
        std::optional<std::string> path = Graphics::URIToFile(data->GetURI());
        if (!db || !path) return fail("Import: no document or no file URI\n");
        std::string why;
        UID item = Graphics::ImportImage(db, *path, &why);
        // An invalid UID is the sign of failure; the reason then comes from the string passed in.
        if (item == kInvalidUID) return fail("Import: " + why + "\n");
        UIDList result(db);
        result.Append(item);
        SetItemList(result);
    }
    PMString* CreateName() override { return new PMString("Import"); }
};
CREATE_PMINTERFACE(ImportCmd, kImportCmdImpl);

// Takes each item out of its parent's child list and leaves it without a parent. The command
// itself deletes nothing, so an item can be placed elsewhere afterwards.
class RemoveFromHierarchyCmd : public GraphicCommand {
public:
    using GraphicCommand::GraphicCommand;

protected:
    void Do() override {
        // The whole list is checked before the first detach, so one wrong item leaves the others
        // where they were.
        if (!itemsArePageItems()) return fail("Remove from Hierarchy: the items are no page items\n");
        const UIDList& items = GetItemList();
        for (int32_t i = 0; i < items.Length(); ++i) detach(items.GetDataBase(), items[i]);
    }
    PMString* CreateName() override { return new PMString("Remove from Hierarchy"); }
};
CREATE_PMINTERFACE(RemoveFromHierarchyCmd, kRemoveFromHierarchyCmdImpl);

// The item becomes the frame's front child, on the frame's layer, filling the given corners; an
// image's scale follows the size it is given.
class PlaceItemInGraphicFrameCmd : public GraphicCommand {
public:
    using GraphicCommand::GraphicCommand;

protected:
    void Do() override {
        InterfacePtr<IPlacePIData> data(this, IID_IPLACEPIDATA);
        UIDRef frame = data->GetFrame();
        IDataBase* db = frame.GetDataBase();
        const UIDList& items = GetItemList();
        PMRect bounds = data->GetBounds();
        if (!db || !Graphics::IsGraphicFrame(db, frame.GetUID())) return fail("Place: no graphic frame\n");
        // The last test keeps a frame from becoming its own child.
        if (items.Length() != 1 || items.GetDataBase() != db || !itemsArePageItems() || items[0] == frame.GetUID())
            return fail("Place: one page item of the frame's document is placed\n");
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // sizes. Corners in the wrong order fail here too: left 100 and right 50 give a width of
        // -50.
        if (!(bounds.Width() > 0) || !(bounds.Height() > 0)) return fail("Place: empty bounds\n");
        UID item = items[0];
        // Without this the item would stay in its old parent's child list as well. It also makes
        // placing an item again into the same frame move it to the front instead of listing it
        // twice.
        detach(db, item);
        InterfacePtr<IHierarchy> frameHierarchy(db, frame.GetUID(), IID_IHIERARCHY);
        InterfacePtr<IHierarchy>(db, item, IID_IHIERARCHY)->SetParentUID(frame.GetUID());
        // The index -1 appends, and the end of the child list is the front; SendToBackCmd uses
        // index 0 for the back.
        frameHierarchy->AddChild(item, -1);
        InterfacePtr<IItemLayer>(db, item, IID_IITEMLAYER)
            ->SetLayerUID(InterfacePtr<IItemLayer>(db, frame.GetUID(), IID_IITEMLAYER)->GetLayerUID());
        InterfacePtr<IGeometry> geometry(db, item, IID_IGEOMETRY);
        // With no translation to its parent, the item's inner coordinates are the same as the
        // frame's, so the bounds converted below can be set on it directly.
        geometry->SetInnerToParent({});
        // For a frame whose inner origin lies at 30, 40 on the pasteboard, the corners 50, 60 and
        // 150, 110 become 20, 20 and 120, 70.
        TransformPasteboardRectToInner(InterfacePtr<IGeometry>(db, frame.GetUID(), IID_IGEOMETRY).get(), &bounds);
        geometry->SetBounds(bounds);
        // Items without a pixel width keep their scale. The two directions are scaled apart, so
        // proportions may change: an image of 200 by 100 pixels placed at 100 by 100 points gets
        // the scales 0.5 and 1.
        if (InterfacePtr<ITransform> transform(db, item, IID_ITRANSFORM); transform && transform->GetPixelWidth() > 0)
            transform->SetScale(bounds.Width() / transform->GetPixelWidth(),
                                bounds.Height() / transform->GetPixelHeight());
    }
    PMString* CreateName() override { return new PMString("Place Item"); }
};
CREATE_PMINTERFACE(PlaceItemInGraphicFrameCmd, kPlaceItemInGraphicFrameCmdImpl);

// The items go to the back of their parents, keeping their order among themselves.
class SendToBackCmd : public GraphicCommand {
public:
    using GraphicCommand::GraphicCommand;

protected:
    void Do() override {
        if (!itemsArePageItems()) return fail("Send to Back: the items are no page items\n");
        const UIDList& items = GetItemList();
        IDataBase* db = items.GetDataBase();
        // Runs backwards because each item is put in front of those already moved. With children
        // A, B, C, D and the list C, D, first D goes to the back, then C, which gives C, D, A, B.
        // The order of the list decides, not the earlier stacking.
        for (int32_t i = items.Length() - 1; i >= 0; --i) {
            InterfacePtr<IHierarchy> parent(db, InterfacePtr<IHierarchy>(db, items[i], IID_IHIERARCHY)->GetParentUID(),
                                            IID_IHIERARCHY);
            // An item without a parent has no stacking order, so it is passed over without an
            // error.
            if (!parent) continue;
            // Removing comes first, or the parent would list the item twice.
            parent->RemoveChild(items[i]);
            parent->AddChild(items[i], 0);
        }
    }
    PMString* CreateName() override { return new PMString("Send to Back"); }
};
CREATE_PMINTERFACE(SendToBackCmd, kSendToBackCmdImpl);

// Reads the files of the links in the item list again. The responders of the before and after
// signals see the command, so they can carry what the replaced items held across the update.
class UpdateLinkCmd : public GraphicCommand {
public:
    using GraphicCommand::GraphicCommand;

protected:
    void Do() override {
        const UIDList& links = GetItemList();
        if (links.IsEmpty()) return fail("Update Link: no links\n");
        // All links are checked before the first signal, so responders are not called for a list
        // that will be refused.
        for (int32_t i = 0; i < links.Length(); ++i)
            if (!InterfacePtr<ILink>(links.GetRef(i), IID_ILINK)) return fail("Update Link: the items are no links\n");
        // Must come before the first update, while the items still hold what responders want to
        // save.
        Responders::SignalLinkCommand(kBeforeUpdateLinkSignalResponderService, this);
        for (int32_t i = 0; i < links.Length(); ++i)
            if (Graphics::UpdateLink(links.GetRef(i)) != kSuccess) return;
        Responders::SignalLinkCommand(kAfterUpdateLinkSignalResponderService, this);
    }
    PMString* CreateName() override { return new PMString("Update Link"); }
};
CREATE_PMINTERFACE(UpdateLinkCmd, kUpdateLinkCmdImpl);

}  // namespace

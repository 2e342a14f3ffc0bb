#pragma once
// What the frame row and palette tests share: a started host with both plug-ins, a one-page
// document of a kind of template in front, frames made and given page-item data, the palette shown,
// and the user's steps played on it.

#include "CmdUtils.h"
#include "DocumentModel.h"
#include "Graphics.h"
#include "HostApp.h"
#include "HostIDs.h"
#include "HostSession.h"
#include "HostUI.h"
#include "ICommand.h"
#include "IDocumentUtils.h"
#include "IPanelControlData.h"
#include "ISelectionManager.h"
#include "ISelectionSuites.h"
#include "ISelectionUtils.h"
#include "ITextModel.h"
#include "IinVORNPageItemData.h"
#include "InProcessFlow.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TextFrames.h"
#include "dialogs/UIStartupFixture.h"
#include "dtpLogTestSupport.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNRecordAccess.h"
#include "inVORNUITemplatesID.h"
#include "inVORNUIResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

class TemplateFramePaletteTest : public UIStartupFixture::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        app->Startup();
    }

    // A one-page document of the kind (DL) in front, with its layout window.
    void makeDocument(int32_t kind) {
        DocumentSetup setup;
        setup.pages = 1;
        db = DocumentModel::NewDocument(setup);
        spread = DocumentModel::GetSpread(db, DocumentModel::GetPageUID(db, 0, 0));
        dtpVORNDocDataHolder record;
        record.documentKind = kind;
        ASSERT_TRUE(inVORNRecordAccess::setVORNDocDataHolder(UIDRef(db, db->GetRootUID()), record));
        Utils<IDocumentUtils>()->OpenLayoutWindow(UIDRef(db, db->GetRootUID()));
    }
    // Hides the palette and closes the document, for the next case.
    void closeDocument() {
        app->UI().ShowPanel(kinVORNTFPPanelWidgetID, false);
        DocumentModel::Close(db);
    }
    UID textFrame(const PMRect& bounds, UID parent = kInvalidUID) {
        UID item = TextFrames::CreateTextFrame(db, parent == kInvalidUID ? spread : parent, bounds);
        InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, item), IID_ITEXTMODEL)->Insert(0, u"text");
        return item;
    }
    UID graphicFrame(const PMRect& bounds) { return Graphics::CreateGraphicFrame(db, spread, bounds); }
    UID group(const PMRect& bounds) {
        return DocumentModel::CreatePageItem(db, spread, bounds, kInvalidUID, kGroupItemBoss);
    }
    // A group holding a text frame.
    UID groupWithFrame() {
        UID box = group({0, 0, 100, 100});
        textFrame({0, 0, 100, 50}, box);
        return box;
    }
    // Writes the record as the logic plug-in's set-data command does.
    void setData(UID item, const dtpVORNPageItemDataHolder& record) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kinVORNSetPageItemDataCmdBoss));
        InterfacePtr<IinVORNPageItemData>(cmd, IID_IINVORNPAGEITEMDATA)->set(record);
        UIDList items(db);
        items.Append(item);
        cmd->SetItemList(items);
        ASSERT_EQ(CmdUtils::ProcessCommand(cmd.get()), kSuccess);
    }
    dtpVORNPageItemDataHolder dataOf(UID item) const {
        InterfacePtr<IinVORNPageItemData> data(db, item, IID_IINVORNPAGEITEMDATA);
        return data && data->get() ? *data->get() : dtpVORNPageItemDataHolder();
    }
    void select(std::initializer_list<UID> items) {
        UIDList list(db);
        for (UID item : items) list.Append(item);
        InterfacePtr<ILayoutSelectionSuite>(Utils<ISelectionUtils>()->GetActiveSelection(), IID_ILAYOUTSELECTIONSUITE)
            ->SelectPageItems(list, Selection::kReplace, Selection::kDontScroll);
    }
    void showPalette() { ASSERT_TRUE(app->UI().ShowPanel(kinVORNTFPPanelWidgetID, true)); }
    IControlView* palette() { return app->UI().Panel(kinVORNTFPPanelWidgetID); }
    IControlView* widget(WidgetID id) { return app->UI().FindWidget(id); }
    bool shown(WidgetID id) { return app->UI().IsShown(widget(id)); }
    bool enabled(WidgetID id) { return widget(id)->IsEnabled(); }
    bool play(const std::string& flow) { return PlayInProcess(flow); }
    size_t undoSteps() const { return app->GetJournal().UndoStepNames(db).size(); }

    IDataBase* db = nullptr;
    UID spread = kInvalidUID;
};

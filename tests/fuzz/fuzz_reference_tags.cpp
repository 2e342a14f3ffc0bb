// Fuzz target: a story of reference tags in tag form, walked and placed by the text frame's page
// item (without a server: every value fails, and placed content must stay as it is).
#include "FuzzLogic.h"
#include "FuzzTarget.h"

#include "ITextModel.h"
#include "dtpPageItemText.h"
#include "inVORNLogicUtils.h"

VORN_FUZZ_TARGET(reference_tags) {
    FuzzLogicHost();
    IDataBase* db = DocumentModel::NewDocument();
    UID frame = kInvalidUID;
    InterfacePtr<ITextModel> model(db, FuzzHost::storyOfNewFrame(db, &frame), IID_ITEXTMODEL);
    model->Insert(0, FuzzText(data, size));
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(db, frame));
    if (auto* text = dynamic_cast<dtpPageItemText*>(item.get())) (void)text->processRefs(dtpPageItemText::kProcessAll);
    item.reset();
    model.reset();
    DocumentModel::Close(db);
}

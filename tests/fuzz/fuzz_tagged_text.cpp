// Fuzz target: a server value in tagged text, merged (style tags repaired, hyperlinks converted)
// and imported into a story through the text frame's helper.
#include "FuzzLogic.h"
#include "FuzzTarget.h"

#include "ITextModel.h"
#include "TaggedStringMerge.h"
#include "inVORNPageItemTextHelper.h"

VORN_FUZZ_TARGET(tagged_text) {
    FuzzLogicHost();
    const std::u16string value = FuzzText(data, size);
    std::u16string repaired = value;
    TaggedStringMerge::checkTextForStyleTagFaults(repaired);
    IDataBase* db = DocumentModel::NewDocument();
    UID frame = kInvalidUID;
    InterfacePtr<ITextModel> model(db, FuzzHost::storyOfNewFrame(db, &frame), IID_ITEXTMODEL);
    model->Insert(0, u"x");
    {
        TaggedStringMerge merge(value, model.get());
        (void)merge.getMergeInto(u"<UNICODE-MAC>\r\n<pstyle:>x");
    }
    inVORNPageItemTextHelper helper(UIDRef(db, frame));
    (void)helper.importTaggedText(value, model->TotalLength() - 1, false);
    model.reset();
    DocumentModel::Close(db);
}

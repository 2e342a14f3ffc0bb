#pragma once
// The text frames of a stand-in document as the PDF export draws its pages: for each page, the
// boxes of the text frames that stand on it, in points from the page's top left corner. With
// PdfWords.h a test checks that every word of an exported PDF lies inside the frame that holds it.
//
//   IDataBase* db = DocumentModel::Open(file);
//   EXPECT_EQ(WordsOutside(ReadPdfWords(pdf), TextFramesByPage(db)), std::vector<std::string>());

#include "DocumentModel.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IPageList.h"
#include "PdfWords.h"
#include "TextFrames.h"
#include "TransformUtils.h"

#include <functional>

inline PdfFrames TextFramesByPage(IDataBase* db) {
    PdfFrames frames;
    InterfacePtr<IPageList> pages(db, db ? db->GetRootUID() : kInvalidUID, IID_IPAGELIST);
    for (int32_t index = 0; pages && index < pages->GetPageCount(); ++index) {
        const UID page = pages->GetNthPageUID(index);
        const PMRect bounds = PasteboardBounds(InterfacePtr<IGeometry>(db, page, IID_IGEOMETRY).get());
        std::vector<PdfBox>& onPage = frames[index + 1];
        const std::function<void(UID)> walk = [&](UID item) {
            const UID frame = TextFrames::GetTextFrame(db, item);
            if (frame != kInvalidUID && frame != item) {
                const PMRect box = PasteboardBounds(InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY).get());
                if (box.Intersects(bounds))
                    onPage.push_back({box.left - bounds.left, box.top - bounds.top, box.right - bounds.left,
                                      box.bottom - bounds.top});
            }
            InterfacePtr<IHierarchy> hierarchy(db, item, IID_IHIERARCHY);
            for (int32_t child = 0; hierarchy && child < hierarchy->GetChildCount(); ++child)
                walk(hierarchy->GetChildUID(child));
        };
        walk(DocumentModel::GetSpread(db, page));
    }
    return frames;
}

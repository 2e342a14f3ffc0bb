#pragma once
// The reference walk over a text frame's story: stops at each reference element in tag form
// (literal "<VORN..." text) and in ref form (a host XML element whose name begins with "VORN",
// found at its start marker). An element over the helper's whole text that carries a reference (a
// table cell's own element) is the walk's first stop, in ref form, covering that text. The walk reads the frame's part of the story; an element in tag form
// that begins inside it is read to its end. An owner that edits the story while a walk is open
// releases it first and resumes it afterwards: the walk goes on behind the element it stood on,
// shifted by the change of the story's length.
//
//   inVORNTextIterator it(&textHelper);
//   while (it.next() != dtpVORNTextIterator::kNone) { ... it.release(); edit; it.resume(-1); }

#include "dtpVORNTextIterator.h"

class inVORNPageItemBaseTextHelper;
class ITextModel;

class inVORNTextIterator : public dtpVORNTextIterator {
public:
    // The walk over the helper's story (not owned, may be null: then it finds nothing).
    explicit inVORNTextIterator(inVORNPageItemBaseTextHelper* textHelper);

    int32_t next() override;
    int64_t getStart() const override;
    int64_t getEnd() const override;
    int32_t getRunLength() const override;
    int32_t getFirstAnchorOffset() const override;
    void setPosition(int64_t index) override;
    void setEnd(int64_t index) override;
    void setStart(int64_t index) override;
    void release() override;
    void resume(int64_t index) override;
    void shiftAndResume(int64_t delta, int64_t index) override;
    bool currentInFrame() override;
    void advance(int64_t delta) override;
    void setTagLength(int32_t length) override { clampTagLength(length); }

private:
    // Positions and the element's length stay inside the story both ways.
    void clampTagLength(int64_t length);
    int32_t clampToStory(int64_t index) const;
    void createIterator(int64_t index);
    void deleteIterator() { fHasIterator = false; }
    // Reads the reference element whose start marker stands at the location into the element part.
    bool getXMLAtLocation(ITextModel* model, int32_t location);
    // Reads the element over the helper's whole text into the element part; the walk goes on
    // behind that text.
    bool takeFrameElement();

    inVORNPageItemBaseTextHelper* fTextHelper;
    int32_t fFrameEnd = 0;
    int32_t fStoryEnd = 0;
    int32_t fEndDistance = 0;
    int32_t fSavedPosition = 0;
    bool fEndSet = false;
    int32_t fRunLength = -1;
    int32_t fFirstAnchorOffset = -1;
    bool fHasIterator = false;
    // The element over the helper's whole text is still to be reported.
    bool fFrameElementPending = false;
    int32_t fPosition = 0;
};

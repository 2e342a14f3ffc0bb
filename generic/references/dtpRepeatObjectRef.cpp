// Data of an object block of a repeat area.

#include "dtpRepeatObjectRef.h"

#include "dtpRefBlocks.h"

dtpRepeatObjectRef::dtpRepeatObjectRef(const dtpVORNObjectRef& object, dtpRef* repeat) : dtpBlockRef(repeat) {
    name = kTagName;
    setObjectRef(object);
}

dtpRepeatObjectRef::dtpRepeatObjectRef(const dtpXMLElement& element, dtpRef* parent) : dtpBlockRef(element, parent) {}

bool dtpRepeatObjectRef::process(dtpVORNTextIterator* iterator, dtpPageItemText* item, bool) {
    return dtpRefBlocks::processBlock(*this, iterator, item, "dtpRepeatObjectRef should be in ref form\n");
}

// Passing true upwards keeps an enclosing object block from setting its own object, so the
// innermost block decides. The block itself is excluded, and setObjectRef stands left of the || so
// that it runs even when the base call already changed something.
bool dtpRepeatObjectRef::performAction(dtpPageItemText* item, dtpRef& reference, bool attributeObject) {
    bool changed = dtpRef::performAction(item, reference, true);
    if (!attributeObject && &reference != this) changed = reference.setObjectRef(getObjectRef()) || changed;
    return changed;
}

// Fuzz target: the XML element reader over text read whole (fromString), a start tag alone, and the
// text it writes read back.
#include "FuzzLogic.h"
#include "FuzzTarget.h"

#include "dtpXMLElement.h"

VORN_FUZZ_TARGET(xml_element) {
    const std::u16string text = FuzzText(data, size);
    dtpXMLElement element;
    element.fromString(text);
    dtpXMLElement again;
    again.fromString(element.toString(dtpXMLElement::kTree));
    dtpXMLElement start;
    start.startTagFromString(text);
    element.addChildrenFromString(text);
}

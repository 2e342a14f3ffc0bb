#pragma once
// Paragraph styles found by name, also inside style groups ("Group:Body"), and the host's geometry
// and session calls behind one name each, so that callers do not follow the host's changes.

#include "HostTypes.h"
#include "PMRect.h"

#include <string>

class IGeometry;
class IPMUnknown;
class ISession;

class inVORNCompatUtils {
public:
    // The default paragraph style of the source (a document or a workspace with styles); 0 when it
    // has no styles.
    static UID getDefaultParaStyleUID(IPMUnknown* source);
    // The first paragraph style, in the style list's order, whose name, full group path, or group
    // path with ":" between the groups equals the name; 0 when none does.
    static UID getParaStyleUID(IPMUnknown* source, const std::u16string& name);

    static void TransformInnerRectToPasteboard(const IGeometry* item, PMRect* rect);
    static void TransformInnerPointToPasteboard(const IGeometry* item, PMPoint* point);
    static void TransformPasteboardRectToInner(const IGeometry* item, PMRect* rect);
    static void TransformPasteboardPointToInner(const IGeometry* item, PMPoint* point);
    static void TransformInnerRectToParent(const IGeometry* item, PMRect* rect);
    static void TransformPasteboardRectToParent(const IGeometry* item, PMRect* rect);
    static ISession* GetExecutionContextSession();
    // True under the server edition of the host (its session answers the session service).
    static bool isServerEdition();
};

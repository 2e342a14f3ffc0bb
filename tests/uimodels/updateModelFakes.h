/*
 * The free functions fill a frame key or an update item from string literals, with defaults for
 * what a test does not care about. ShortKeys works apart from them: it installs itself as the
 * message handler when constructed, and its translate() then answers with the bracketed short text
 * until it is destroyed.
 */
#pragma once
// Builders of update records for the update model's tests and benchmark, and a translation of
// string keys short enough to read in expected row texts ("{DBUFrame}").

#include "dtpDBUpdateModel.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNStringUtils.h"

#include <string>

namespace updatefakes {

inline dtpFrameUpdateData::FrameKey frameKey(const std::u16string& object, const std::u16string& workspace = u"Main",
                                             const std::u16string& context = u"ctx-en") {
    dtpFrameUpdateData::FrameKey key;
    key.context = dtpContextID(context);
    key.workspace = dtpWorkspaceID(workspace);
    key.object = dtpVORNObjectRef(object, u"Product");
    return key;
}

inline dtpFrameUpdateData::UpdateItem item(int32_t kind, const std::u16string& attribute,
                                           const std::u16string& placed = u"", const std::u16string& server = u"") {
    dtpFrameUpdateData::UpdateItem result;
    result.kind = kind;
    result.attribute = dtpAttribID(attribute);
    result.dataValue = placed;
    result.dbValue = server;
    return result;
}

inline dtpFrameUpdateData::UpdateItem attribute(const std::u16string& id, const std::u16string& placed,
                                                const std::u16string& server) {
    return item(dtpFrameUpdateData::kAttribute, id, placed, server);
}

// "0xa7b00kinVORNUIDBUFrameKey" reads "{DBUFrame}": the plug-in prefix and "Key" dropped.
class ShortKeys : public dtpUserMessageRecorder {
public:
    ShortKeys() { dtpUserMessageHandler::install(this); }
    // Installs null, not the handler that was there before, so two instances must not overlap in
    // time.
    ~ShortKeys() override { dtpUserMessageHandler::install(nullptr); }
    ShortKeys(const ShortKeys&) = delete;
    ShortKeys& operator=(const ShortKeys&) = delete;

    std::u16string translate(const std::string& key) override {
        std::string text = key;
        // Longer prefixes stand first: "0xa7b00kinVORN" also matches a "0xa7b00kinVORNUI" key and
        // would leave "UI" in the text.
        for (const char* prefix : {"0xa7b00kinVORNUI", "0xa7b00kinVORN", "0xa7b00kVORN", "0xa7a00kVORN"})
            if (text.rfind(prefix, 0) == 0) {
                text = text.substr(std::string(prefix).size());
                break;
            }
        // The size test keeps the subtraction from wrapping on short texts, and a text that is
        // just "Key" stays whole.
        if (text.size() > 3 && text.compare(text.size() - 3, 3, "Key") == 0) text.resize(text.size() - 3);
        return u"{" + dtpVORNStringUtils::fromUTF8(text) + u"}";
    }
};

}  // namespace updatefakes

// The update model's write back: the checked attribute values written object by object, and the
// results the write-results dialog shows grouped by their code.
#include "dtpDBUpdateModel.h"

#include "dtpLog.h"
#include "dtpObjectWriteDetail.h"
#include "dtpUIDBInterface.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNStringUtils.h"

#include <algorithm>
#include <tuple>

namespace {

using WBItem = dtpFrameUpdateData::UpdateItem;
using WBFrameKey = dtpFrameUpdateData::FrameKey;

constexpr int32_t kGroupCodes[dtpDBUpdateModel::kWriteResultGroupCount] = {
    dtpDBUpdateModel::kWritten,         dtpDBUpdateModel::kValueError,       dtpDBUpdateModel::kAttributeError,
    dtpDBUpdateModel::kValidationError, dtpDBUpdateModel::kPermissionError, dtpDBUpdateModel::kSystemError};
constexpr const char* kGroupKeys[dtpDBUpdateModel::kWriteResultGroupCount] = {
    "0xa7b00kinVORNUIMWRWriteOKKey",           "0xa7b00kinVORNUIMWRValueErrorKey",
    "0xa7b00kinVORNUIMWRAttribErrorKey",       "0xa7b00kinVORNUIMWRValidationErrorKey",
    "0xa7b00kinVORNUIMWRPermissionErrorKey", "0xa7b00kinVORNUIMWRSystemErrorKey"};

std::u16string wbKeyText(const char* key) { return dtpUserMessageHandler::current().translate(key); }

// One object to write: its request, and per attribute (in the order first met) the items placed
// for it, so that a value placed differently in two frames is found before anything is sent.
struct PendingWrite {
    dtpObjectWriteDetail request;
    std::vector<std::pair<dtpAttribID, std::vector<const WBItem*>>> attributes;
    std::map<dtpAttribID, size_t> attributeIndex;
};

// The placed value a result is labelled with: the first attribute item of the object (by object
// ID, workspace written to and context) and attribute, in the order of the checked data.
using LabelKey = std::tuple<std::u16string, std::u16string, std::u16string>;
using LabelIndex = std::map<LabelKey, std::map<dtpAttribID, std::u16string>>;

LabelKey labelKeyOf(const dtpObjectWriteDetail& detail) {
    return {detail.objectRef.objectID, detail.workspaceID.id, detail.contextID.id};
}

std::u16string resultLabel(const dtpObjectWriteDetail& detail, const dtpAttribID& attribute,
                           const std::u16string& placedValue) {
    return wbKeyText("0xa7b00kinVORNUIDBUContextKey") + detail.contextID.id + wbKeyText("0xa7b00kinVORNUIDBUWorkspaceKey") +
           detail.workspaceID.id + wbKeyText("0xa7b00kinVORNUIDBUObjecttKey") + detail.objectRef.objectID +
           wbKeyText("0xa7b00kinVORNUIDBUObjectTypeKey") + detail.objectRef.objectTypeID + u": " + attribute.id +
           u" = " + placedValue;
}

std::u16string indexedLabel(const LabelIndex& index, const dtpObjectWriteDetail& detail, const dtpAttribID& attribute) {
    const auto object = index.find(labelKeyOf(detail));
    if (object == index.end()) return {};
    const auto value = object->second.find(attribute);
    return value == object->second.end() ? std::u16string() : resultLabel(detail, attribute, value->second);
}

// The server's text without the host's tagged-text tags ("<ParaStyle:Body>", "<CharStyle:>": a
// name and a colon in angle brackets, an escaped bracket being text), which a placed text does not
// bring back; with the position in the server's text of each character kept.
struct WBPlainText {
    std::u16string text;
    std::vector<size_t> at;
};

WBPlainText plainTextOf(const std::u16string& marked) {
    WBPlainText plain;
    for (size_t i = 0; i < marked.size(); ++i) {
        if (marked[i] == u'<' && (i == 0 || marked[i - 1] != u'\\')) {
            const size_t close = marked.find_first_of(u"<>", i + 1);
            if (close != std::u16string::npos && marked[close] == u'>' && marked.find(u':', i) < close) {
                i = close;
                continue;
            }
        }
        plain.text += marked[i];
        plain.at.push_back(i);
    }
    return plain;
}

// The placed text in the server's markup: the server's text with the part between the longest
// common beginning and end replaced by the placed text's, the tags inside that part kept after it.
std::u16string withServerMarkup(const std::u16string& placed, const std::u16string& server, const WBPlainText& plain) {
    const size_t shorter = std::min(placed.size(), plain.text.size());
    size_t head = 0;
    while (head < shorter && placed[head] == plain.text[head]) ++head;
    size_t tail = 0;
    while (tail < shorter - head && placed[placed.size() - 1 - tail] == plain.text[plain.text.size() - 1 - tail]) ++tail;
    const size_t changedEnd = plain.text.size() - tail;
    const size_t from = head < plain.text.size() ? plain.at[head] : server.size();
    const size_t to = changedEnd > head ? plain.at[changedEnd - 1] + 1 : from;
    std::u16string tags;
    for (size_t i = from, next = head; i < to; ++i) {
        if (next < changedEnd && plain.at[next] == i)
            ++next;
        else
            tags += server[i];
    }
    return server.substr(0, from) + placed.substr(head, placed.size() - tail - head) + tags + server.substr(to);
}

bool sameValues(const std::vector<const WBItem*>& items) {
    const auto first = dtpDBUpdateModel::splitValues(items.front()->dataValue, items.front()->textSeparator);
    for (const WBItem* item : items)
        if (dtpDBUpdateModel::splitValues(item->dataValue, item->textSeparator) != first) return false;
    return true;
}

}  // namespace

int32_t dtpDBUpdateModel::writeResultGroupCode(int32_t group) {
    return group >= 0 && group < kWriteResultGroupCount ? kGroupCodes[group] : -1;
}

void dtpDBUpdateModel::recordWriteResult(int32_t code, std::u16string label) {
    writeResults[code].push_back(std::move(label));
}

void dtpDBUpdateModel::loadWriteBackData(const dtpFrameUpdateDataMap& records) {
    dtpFrameUpdateDataMap offered = records;
    for (auto record = offered.begin(); record != offered.end();) {
        auto& frames = record->second.frames;
        for (auto frame = frames.begin(); frame != frames.end();) {
            std::vector<WBItem>& items = frame->second;
            std::erase_if(items, [](WBItem& item) {
                if (item.kind != dtpFrameUpdateData::kAttribute) return false;
                const WBPlainText plain = plainTextOf(item.dbValue);
                if (plain.text == item.dataValue) return true;
                item.dataValue = withServerMarkup(item.dataValue, item.dbValue, plain);
                return false;
            });
            frame = items.empty() ? frames.erase(frame) : std::next(frame);
        }
        record = frames.empty() ? offered.erase(record) : std::next(record);
    }
    loadUpdateData(offered);
}

void dtpDBUpdateModel::writeBackObjects(const dtpWorkspaceID& workspace, bool canWriteInherited) {
    const dtpFrameUpdateDataMap checked = collectCheckedUpdateData(false);
    writeResults.clear();
    const dtpAttribID objectName = dtpAttribID::pseudoObjectNameID();
    std::map<WBFrameKey, PendingWrite> writes;
    LabelIndex labels;
    for (const auto& [pageItem, record] : checked)
        for (const auto& [frameKey, items] : record.frames) {
            WBFrameKey writeKey;
            writeKey.context = frameKey.context;
            writeKey.workspace = workspace.id.empty() ? frameKey.workspace : workspace;
            writeKey.object = frameKey.object;
            writeKey.version = frameKey.version;
            auto [found, added] = writes.try_emplace(writeKey);
            PendingWrite& write = found->second;
            if (added) {
                write.request.workspaceID = writeKey.workspace;
                write.request.contextID = writeKey.context;
                write.request.objectRef = writeKey.object;
                write.request.canWriteInheritedAttribute = canWriteInherited;
            }
            auto& objectLabels = labels[labelKeyOf(write.request)];
            for (const WBItem& item : items) {
                if (item.kind != dtpFrameUpdateData::kAttribute) continue;
                objectLabels.try_emplace(item.attribute, item.dataValue);
                if (item.attribute.id == objectName.id) {
                    if (!write.request.renameExisting) {
                        write.request.renameExisting = true;
                        write.request.name = item.dataValue;
                    }
                    continue;
                }
                auto [slot, isNew] = write.attributeIndex.try_emplace(item.attribute, write.attributes.size());
                if (isNew) write.attributes.push_back({item.attribute, {}});
                write.attributes[slot->second].second.push_back(&item);
            }
        }

    // One run for all writes: a server that keeps failing ends it within one write's retries.
    const dtpUIDBInterface::ServerRun serverRun;
    for (auto& [writeKey, write] : writes) {
        dtpObjectWriteDetail& request = write.request;
        for (const auto& [attribute, items] : write.attributes) {
            if (sameValues(items)) {
                request.attributes.emplace_back(attribute, splitValues(items.front()->dataValue, items.front()->textSeparator));
                continue;
            }
            // Placed differently in several frames: which one the user meant is unknown, so none is
            // written and every placement is reported with its own value.
            DTP_LOG(dtpLog::kWarning, "Not written: %ls of %ls has different values in different frames\n", attribute.id.c_str(),
                            request.objectRef.objectID.c_str());
            for (const WBItem* item : items) recordWriteResult(kValueError, resultLabel(request, attribute, item->dataValue));
        }
        if (request.attributes.empty() && !request.renameExisting) continue;
        const dtpObjectWriteDetail reply = dtpUIDBInterface::writeObject(request);
        // The reply answers this request: its results are labelled with the request's identity.
        // Compared here rather than with isOK, whose alert would stop the user once per refused
        // object: the results dialog shows each of its attributes under system errors instead.
        if (reply.status == dtpUIDBInterface::kStatusOK) {
            for (const dtpObjectWriteDetail::Attrib& attribute : reply.attributes)
                recordWriteResult(attribute.result, indexedLabel(labels, request, attribute.id));
            if (reply.renameExisting)
                recordWriteResult(reply.name.empty() ? kPermissionError : kWritten, indexedLabel(labels, request, objectName));
            continue;
        }
        DTP_LOG(dtpLog::kError, "Not written: %ls (DB Comms result: %ls)\n", request.objectRef.objectID.c_str(),
                reply.status.c_str());
        for (const dtpObjectWriteDetail::Attrib& attribute : request.attributes)
            recordWriteResult(kSystemError, indexedLabel(labels, request, attribute.id));
        if (request.renameExisting) recordWriteResult(kSystemError, indexedLabel(labels, request, objectName));
    }
}

int32_t dtpDBUpdateModel::getWriteResultCount(int32_t group) const {
    const auto found = writeResults.find(writeResultGroupCode(group));
    return found == writeResults.end() ? 0 : static_cast<int32_t>(found->second.size());
}

const std::u16string* dtpDBUpdateModel::getWriteResult(int32_t group, int32_t n) const {
    if (n < 0 || n >= getWriteResultCount(group)) return nullptr;
    return &writeResults.at(writeResultGroupCode(group))[n];
}

std::u16string dtpDBUpdateModel::getWriteResultGroupLabel(int32_t group) const {
    return group >= 0 && group < kWriteResultGroupCount ? wbKeyText(kGroupKeys[group]) : std::u16string();
}

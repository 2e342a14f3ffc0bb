// The node identifier of the plug-in's tree views: order, description and stream form.
#include "inVORNUIIntNodeID.h"

#include "IPMStream.h"
#include "ITreeNodeIDData.h"
#include "InterfacePtr.h"
#include "dtpLog.h"

namespace {

// Identifies a tree node by its type and index path, with one order shared by Compare and the
// sorted-list comparator so that the two agree. Both stream directions run through ReadWrite,
// which keeps the layout in one place. The tree type is not part of that layout, so a node has to
// be constructed with the right type before it is read.
int32_t orderOf(const inVORNUIIntNodeID& a, const inVORNUIIntNodeID& b) {
    // The type outranks the path: type 1 with path 9 sorts before type 2 with path 0.
    if (a.getTreeType() != b.getTreeType()) return a.getTreeType() < b.getTreeType() ? -1 : 1;
    return a.getPath().compare(b.getPath());
}

}  // namespace

NodeID_rv inVORNUIIntNodeID::create(const dtpIntPath& path, int32_t treeType) {
    return NodeID(new inVORNUIIntNodeID(path, treeType));
}

inVORNUIIntNodePtr inVORNUIIntNodeID::ofWidget(const IPMUnknown* nodeWidget) {
    InterfacePtr<ITreeNodeIDData> treeNodeData(nodeWidget, IID_ITREENODEIDDATA);
    if (!DTP_ASSERT(treeNodeData)) return inVORNUIIntNodePtr(kInvalidNodeID);
    inVORNUIIntNodePtr treeNode(treeNodeData->Get());
    DTP_ASSERT(treeNode);
    return treeNode;
}

int32_t inVORNUIIntNodeID::Compare(const NodeIDClass* theNodeID) const {
    if (!DTP_ASSERT(theNodeID)) return 0;
    const auto* other = dynamic_cast<const inVORNUIIntNodeID*>(theNodeID);
    if (!DTP_ASSERT(other)) return 0;
    // The two descriptions are built only when someone reads them.
    DTP_LOG_CATEGORY(dtpLog::kFinest, "inVORNUIIntNodeID", "Compare 'this': %s with: %s\n", GetDescription().c_str(),
                     other->GetDescription().c_str());
    return orderOf(*this, *other);
}

void inVORNUIIntNodeID::ReadWrite(IPMStream* stream) {
    if (stream->IsWriting()) {
        int32_t length = static_cast<int32_t>(path_.size());
        stream->XferInt32(length);
        // XferInt32 takes a reference in either direction, so the loop passes it a copy of the
        // index and not the path's own element.
        for (int32_t index : path_.indexes()) stream->XferInt32(index);
        return;
    }
    // Emptying the path first means that the early returns below need no clean-up of their own.
    path_.clear();
    int32_t length = 0;
    stream->XferInt32(length);
    if (stream->Failed() || length < 0 || length > dtpIntPath::kMaxLength) {
        DTP_LOG(dtpLog::kError, "Node ID with a path length of %d refused (at most %d)\n", length,
                dtpIntPath::kMaxLength);
        return;
    }
    // The indexes collect in a local path that replaces the member after the last one arrives.
    // With a length of 3 and a failure on the third, the log says 2 of 3 and the node's path stays
    // empty, where a path cut short would name a different node.
    dtpIntPath read;
    for (int32_t i = 0; i < length; ++i) {
        int32_t index = 0;
        stream->XferInt32(index);
        if (stream->Failed()) {
            DTP_LOG(dtpLog::kError, "Node ID path ends after %d of %d indexes\n", i, length);
            return;
        }
        read.append(index);
    }
    path_ = std::move(read);
}

std::string inVORNUIIntNodeID::GetDescription() const {
    std::string text = "inVORNUIIntNodeID - tree type: " + std::to_string(treeType_) + " Path: ";
    for (int32_t index : path_.indexes()) text += std::to_string(index) + ", ";
    return text;
}

bool inVORNUIIntNodeID::inVORNUIIntNodeIDCompare::operator()(const NodeID& first, const NodeID& second) const {
    inVORNUIIntNodePtr nodeA(first), nodeB(second);
    if (!DTP_ASSERT(nodeA) || !DTP_ASSERT(nodeB)) return false;
    return orderOf(*nodeA.get(), *nodeB.get()) < 0;
}

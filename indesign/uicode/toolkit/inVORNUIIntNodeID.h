#pragma once
// The node identifier of every tree view of the user-interface plug-in: a tree type and the path of
// child indexes from the root. Only the path is streamed; a node read back keeps its tree type.

#include "NodeID.h"
#include "dtpIntPath.h"

#include <string>

class IPMUnknown;

class inVORNUIIntNodeID : public NodeIDClass {
public:
    static constexpr NodeType kNodeType = 0xa7b11;

    inVORNUIIntNodeID() = default;
    inVORNUIIntNodeID(const dtpIntPath& path, int32_t treeType) : path_(path), treeType_(treeType) {}
    // A NodeID that owns a new node of this class.
    static NodeID_rv create(const dtpIntPath& path, int32_t treeType);
    // The node a tree's node widget shows, asked of the widget or of any interface on its boss (a
    // node observer asks with itself). The node belongs to the widget and lives as long as it does;
    // a widget without node data or with a node of another class is a broken expectation and gives
    // null.
    static TreeNodePtr<inVORNUIIntNodeID> ofWidget(const IPMUnknown* nodeWidget);

    NodeType GetNodeType() const override { return kNodeType; }
    // By tree type, then by path; a null other is a broken expectation and compares equal.
    int32_t Compare(const NodeIDClass* theNodeID) const override;
    NodeIDClass* Clone() const override { return new inVORNUIIntNodeID(path_, treeType_); }
    void Read(IPMStream* stream) override { ReadWrite(stream); }
    void Write(IPMStream* stream) const override { const_cast<inVORNUIIntNodeID*>(this)->ReadWrite(stream); }
    // The path's length, then its indexes. A length from the stream beyond dtpIntPath::kMaxLength,
    // or a stream that fails, leaves the path empty.
    void ReadWrite(IPMStream* stream);
    std::string GetDescription() const;

    const dtpIntPath& getPath() const { return path_; }
    int32_t getTreeType() const { return treeType_; }

    // Strict weak order over host node IDs for sorted lists of the plug-in's nodes; a foreign node
    // is a broken expectation and orders as not less.
    struct inVORNUIIntNodeIDCompare {
        bool operator()(const NodeID& first, const NodeID& second) const;
    };

private:
    dtpIntPath path_;
    int32_t treeType_ = 0;
};

using inVORNUIIntNodePtr = TreeNodePtr<inVORNUIIntNodeID>;

#pragma once
// Node IDs of tree views: a plug-in derives its node class from NodeIDClass; the host holds node IDs
// as NodeID values and only ever orders, copies and streams them through the class's own
// operations, never looking inside.
//
//   class MyNode : public NodeIDClass { ... };           // GetNodeType, Compare, Clone, Read, Write
//   NodeID node(new MyNode(path));                       // the NodeID owns it
//   if (TreeNodePtr<MyNode> mine(node); mine) use(mine->Path());   // node must outlive mine

#include <cstdint>
#include <memory>

class IPMStream;

// The host's identifier of a node-ID class.
using NodeType = int32_t;
constexpr NodeType kInvalidNodeType = 0;

class NodeIDClass {
public:
    virtual ~NodeIDClass() = default;
    virtual NodeType GetNodeType() const = 0;
    // Negative, 0 or positive as this node orders before, with or after the other, which is always
    // of the same node type.
    virtual int32_t Compare(const NodeIDClass* other) const = 0;
    virtual NodeIDClass* Clone() const = 0;
    virtual void Read(IPMStream* stream) = 0;
    virtual void Write(IPMStream* stream) const = 0;
};

// A node ID value: empty is the invalid node ID.
class NodeID {
public:
    NodeID() = default;
    // Takes ownership.
    explicit NodeID(NodeIDClass* node) : node_(node) {}
    NodeID(const NodeID& other) : node_(other.node_ ? other.node_->Clone() : nullptr) {}
    NodeID(NodeID&&) noexcept = default;
    NodeID& operator=(const NodeID& other) {
        if (this != &other) node_.reset(other.node_ ? other.node_->Clone() : nullptr);
        return *this;
    }
    NodeID& operator=(NodeID&&) noexcept = default;

    bool IsValid() const { return node_ != nullptr; }
    NodeType GetNodeType() const { return node_ ? node_->GetNodeType() : kInvalidNodeType; }
    const NodeIDClass* Get() const { return node_.get(); }
    // The invalid node first, then by node type, then by the class's own order.
    int32_t Compare(const NodeID& other) const;
    bool operator==(const NodeID& other) const { return Compare(other) == 0; }
    bool operator<(const NodeID& other) const { return Compare(other) < 0; }

private:
    std::unique_ptr<NodeIDClass> node_;
};

using NodeID_rv = NodeID;
const NodeID kInvalidNodeID{};

// The node's own class when the node ID is one of T (T::kNodeType), else null.
template <class T>
class TreeNodePtr {
public:
    explicit TreeNodePtr(const NodeID& node)
        : node_(node.GetNodeType() == T::kNodeType ? dynamic_cast<const T*>(node.Get()) : nullptr) {}
    // It points into the node ID: one that ends with the statement would leave it dangling.
    explicit TreeNodePtr(const NodeID&&) = delete;
    const T* operator->() const { return node_; }
    const T* get() const { return node_; }
    explicit operator bool() const { return node_ != nullptr; }

private:
    const T* node_;
};

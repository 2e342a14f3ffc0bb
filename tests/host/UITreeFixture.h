#pragma once
// What the tree-view tests know of the fixture plug-in's tree panel: its numbers and widget IDs, the
// fixture's node IDs (a path of child indexes), and the test hook on the tree widget that sets the
// tree's shape and counts what the host asked of the adapter and widget manager.

#include "IPMStream.h"
#include "IPMUnknown.h"
#include "NodeID.h"
#include "PMRect.h"
#include "PlugInResources.h"
#include "UIIDs.h"

#include <map>
#include <vector>

namespace UITreeFixture {

constexpr int32_t kTreePanelView = 300;
constexpr int32_t kNodeView = 301;
// A dialog holding the same tree, for flows that answer a dialog.
constexpr int32_t kTreeDialogView = 302;
constexpr WidgetID kTreeDialog{0x98304};
constexpr WidgetID kDialogTree{0x98305};
constexpr PMRect kTreeDialogFrame{0, 0, 260, 180};
constexpr WidgetID kTreePanel{0x98300};
constexpr WidgetID kTree{0x98301};
constexpr WidgetID kNodeWidgetType{0x98310};
constexpr WidgetID kNodeLabel{0x98311};
constexpr WidgetID kNodeIcon{0x98312};
constexpr WidgetID kNodeCheck{0x98313};
// Beside the tree: an owner-drawn text on interface colour kColouredTextColour, and a custom view
// filled in kSwatchColour with a picture of kSwatchPixels (red and blue columns) at its centre.
constexpr WidgetID kColouredText{0x98302};
constexpr WidgetID kSwatch{0x98303};
constexpr PMRect kColouredTextFrame{5, 105, 235, 125};
constexpr PMRect kSwatchFrame{5, 130, 69, 194};
constexpr int32_t kColouredTextColour = 14;
constexpr int32_t kSwatchColour = 16;
constexpr PMPoint kSwatchPixels{8, 6};

constexpr PMIID IID_IFIXTURETREE{0x98020};
// The flavour the tree's drag offers and the fixture's layout helper takes.
constexpr uint32_t kFixtureFlavor = 0x98400;
constexpr NodeType kFixtureNodeType = 0x98301;

// A node: the child indexes from the root (the root's path is empty).
class FixtureNode : public NodeIDClass {
public:
    static constexpr NodeType kNodeType = kFixtureNodeType;
    explicit FixtureNode(std::vector<int32_t> path = {}) : path_(std::move(path)) {}
    const std::vector<int32_t>& Path() const { return path_; }
    NodeType GetNodeType() const override { return kNodeType; }
    int32_t Compare(const NodeIDClass* other) const override {
        const auto& theirs = static_cast<const FixtureNode*>(other)->path_;
        return path_ < theirs ? -1 : path_ == theirs ? 0 : 1;
    }
    NodeIDClass* Clone() const override { return new FixtureNode(path_); }
    // The length, then the indexes.
    void Read(IPMStream* stream) override {
        int32_t length = 0;
        stream->XferInt32(length);
        path_.clear();
        for (int32_t i = 0; i < length && !stream->Failed(); ++i) {
            int32_t index = 0;
            stream->XferInt32(index);
            path_.push_back(index);
        }
    }
    void Write(IPMStream* stream) const override {
        int32_t length = static_cast<int32_t>(path_.size());
        stream->XferInt32(length);
        for (int32_t index : path_) stream->XferInt32(index);
    }

private:
    std::vector<int32_t> path_;
};

inline NodeID Node(std::vector<int32_t> path) { return NodeID(new FixtureNode(std::move(path))); }

// The tree's shape and what was asked of it, on the tree widget's boss.
class IFixtureTree : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IFIXTURETREE.value };
    // The number of children at each depth (the root's first); deeper nodes are leaves.
    virtual void SetShape(const std::vector<int32_t>& counts) = 0;
    virtual const std::vector<int32_t>& Shape() const = 0;
    // Appended to every label, so that a row filled again shows it.
    virtual void SetSuffix(const std::u16string& suffix) = 0;
    // How often the adapter was asked for a node's child count, and a node's widget filled.
    virtual std::map<std::vector<int32_t>, int32_t> CountQueries() const = 0;
    virtual std::map<std::vector<int32_t>, int32_t> Fills() const = 0;
    virtual void ResetCounts() = 0;
};

// The classes, implementations and views of the tree panel, for the fixture plug-in's resources.
const PlugInResources& Resources();

}  // namespace UITreeFixture

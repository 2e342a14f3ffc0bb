// The paragraph styles' group tree on a workspace, made anew from its style list at each query.
#include "CPMUnknown.h"
#include "IDataBase.h"
#include "IParaStyleGroupManager.h"
#include "IStyleInfo.h"
#include "IStyleList.h"
#include "PlugInRegistration.h"
#include "StoryText.h"

#include <memory>
#include <vector>

namespace {

// A node that lives as long as someone holds it (the root holds its children).
class StyleGroupNode final : public IStyleGroupHierarchy {
public:
    // The count begins at one, and whoever calls new owns that reference: Held takes it over for a
    // child, QueryRootHierarchy passes it to its caller. The database is kept as a plain pointer,
    // so it has to outlive nodes that are asked for style info.
    StyleGroupNode(std::u16string name, IDataBase* db, UID style) : name_(std::move(name)), db_(db), style_(style) {}

    // Only a leaf has a valid style_, and it answers IID_ISTYLEINFO with the interface of the
    // style in the database, not with itself. Groups and the root return null there. A pointer
    // returned here carries a reference for the caller to release.
    IPMUnknown* QueryInterface(PMIID iid) const override {
        if (iid == IID_ISTYLEGROUPHIERARCHY) {
            AddRef();
            return const_cast<StyleGroupNode*>(this);
        }
        if (iid == IID_ISTYLEINFO && style_ != kInvalidUID) {
            InterfacePtr<IStyleInfo> info(db_, style_, IID_ISTYLEINFO);
            return info.forget();
        }
        return nullptr;
    }
    void AddRef() const override { ++refs_; }
    void Release() const override {
        if (--refs_ == 0) delete this;
    }
    std::u16string GetName() const override { return name_; }
    int32_t GetChildCount() const override { return static_cast<int32_t>(children_.size()); }
    // The child comes with a reference of its own, so it stays usable after the root has been
    // released.
    IStyleGroupHierarchy* QueryChild(int32_t index) const override {
        if (index < 0 || index >= GetChildCount()) return nullptr;
        children_[index]->AddRef();
        return children_[index].get();
    }

    // Places the style under the groups of its full name, making the groups it needs.
    void Add(const std::u16string& fullName, UID style) {
        // For a name of the parts Heads, Big and Red, the loop finds or makes Heads here and Big
        // under Heads, leaving start at Red, which becomes the leaf. A name without a separator
        // becomes a leaf of this node.
        StyleGroupNode* group = this;
        size_t start = 0;
        for (size_t end; (end = fullName.find(TextChars::kStyleGroupSeparator, start)) != std::u16string::npos; start = end + 1)
            group = group->groupNamed(fullName.substr(start, end - start));
        group->children_.push_back(Held(new StyleGroupNode(fullName.substr(start), db_, style)));
    }

private:
    struct Releaser {
        void operator()(StyleGroupNode* node) const { node->Release(); }
    };
    using Held = std::unique_ptr<StyleGroupNode, Releaser>;
    ~StyleGroupNode() override = default;

    // Only nodes without a style match, so a style and a group may share a name at one level and a
    // style never gets children.
    StyleGroupNode* groupNamed(const std::u16string& name) {
        for (Held& child : children_)
            if (child->style_ == kInvalidUID && child->name_ == name) return child.get();
        children_.push_back(Held(new StyleGroupNode(name, db_, kInvalidUID)));
        return children_.back().get();
    }

    const std::u16string name_;
    IDataBase* const db_;
    const UID style_;
    std::vector<Held> children_;
    mutable int32_t refs_ = 1;
};

class ParaStyleGroupManager : public CPMUnknown<IParaStyleGroupManager> {
public:
    explicit ParaStyleGroupManager(Boss* boss) : CPMUnknown<IParaStyleGroupManager>(boss) {}
    // The caller owns the returned root. Without a style list the root has no children, and a
    // style without info is left out.
    IStyleGroupHierarchy* QueryRootHierarchy() const override {
        IDataBase* db = GetBoss()->GetDataBase();
        auto* root = new StyleGroupNode(u"", db, kInvalidUID);
        InterfacePtr<IStyleList> styles(this, IID_ISTYLELIST);
        const int32_t count = styles ? styles->GetStyleCount(IStyleInfo::kParagraph) : 0;
        for (int32_t i = 0; i < count; ++i) {
            const UID style = styles->GetNthStyleUID(IStyleInfo::kParagraph, i);
            InterfacePtr<IStyleInfo> info(db, style, IID_ISTYLEINFO);
            if (info) root->Add(info->GetName(), style);
        }
        return root;
    }
};

}  // namespace

CREATE_PMINTERFACE(ParaStyleGroupManager, kParaStyleGroupManagerImpl);

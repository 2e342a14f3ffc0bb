#pragma once
// A reference that records which version, context and workspace its server data come from, so
// that it reads the right data and can be moved onto another version.

#include "dtpRef.h"

class dtpVORNPageItemDataHolder;

class dtpVersionedRef : public dtpRef {
public:
    static constexpr const char16_t* kContext = u"C";
    static constexpr const char16_t* kVersionObject = u"VO";
    static constexpr const char16_t* kVersionContext = u"VC";
    static constexpr const char16_t* kWorkspace = u"W";

    using dtpRef::dtpRef;
    // Base attributes, then the place data's context and version (version, workspace, context).
    dtpVersionedRef(const dtpPlaceData& data, dtpRef* parent);
    // A page item's own version data held as a reference.
    explicit dtpVersionedRef(const dtpVORNPageItemDataHolder& itemData);

    std::u16string getOpenTagText() const override { return {}; }
    std::u16string getCloseTagText() const override { return {}; }
    // "C", else the version context.
    dtpContextID getContextID() const override;
    // "W"; the main workspace when only "VO" is set.
    dtpWorkspaceID getWorkspaceID() const override;
    // Resets the place data for the data context and sets the version of "VO".
    dtpPlaceData& getPlaceData(dtpPlaceData& data) const override;
    // "VC" when present, else "C".
    dtpContextID getVersionContextID() const override;
    // Each changes its attribute only to a non-empty value that differs from what the reference
    // reports now.
    bool mapContext(const dtpContextID& context) override;
    bool mapVersionContext(const dtpContextID& context) override;
    bool mapWorkspace(const dtpWorkspaceID& workspace) override;
    std::u16string getVersionObject() const override { return getAttribute(kVersionObject); }
    bool mapVersionObject(const std::u16string& versionObject) override;
    // "VO", a workspace and a context are known.
    bool isValid() const override;
    // "C" alone.
    virtual dtpContextID getDataContextID() const;

    // Takes the four version attributes of the other reference, absent ones included.
    void copyVersionAttributes(const dtpRef& other);
};

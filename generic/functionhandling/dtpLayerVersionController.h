#pragma once
// The table of a document's layers with the version each shows: the version object as the server
// describes it (mounted, the initial fields) and the one chosen for it, with their contexts and
// workspaces, the layer's context override, whether it may change and whether the choice is to be
// applied; also the one publication all the layers' versions belong to, the versions of it a layer
// may choose, and a workspace common to every layer. Process-wide, built by refresh from a
// provider; the logic plug-in's layer mapping action and the user-interface plug-in's layer version
// dialog read and change it.
//
//   dtpObjectDetail publication = dtpLayerVersionController::refresh(provider);
//   for (size_t i = 0; i < dtpLayerVersionController::getLayerCount(); ++i) ...getLayer(i).name...
//   dtpLayerVersionController::setAppliedVersion(0, u"English edition", provider);  // a selectable one

#include "dtpContextID.h"
#include "dtpObjectDetail.h"
#include "dtpWorkspaceID.h"

#include <string>
#include <vector>

class dtpLayerVersionInit;

class dtpLayerVersionController {
public:
    struct Layer {
        std::u16string name;
        dtpObjectDetail version;  // the chosen version
        dtpContextID contextID;
        dtpWorkspaceID workspaceID;
        dtpObjectDetail initialVersion;  // the mounted version
        dtpContextID initialContextID;
        dtpWorkspaceID initialWorkspaceID;
        bool locked = true;
        // The apply flag: the chosen version is to be applied. Recomputed whenever a version,
        // context, workspace or the lock changes: set when not locked, a version is chosen, and it
        // differs from the mounted one in identifier, context or workspace (the common workspace
        // standing in for the chosen one while the table uses it). setApply sets it at will.
        bool modified = false;
        bool contextOverride = false;
        // Applying drops the layer's context override.
        bool clearContextOverride = false;
    };

    static dtpLayerVersionController& getInstance();
    // Rebuilds the table from the provider; the publication of all the layers' versions, empty when
    // there is none or they belong to different ones.
    static dtpObjectDetail refresh(dtpLayerVersionInit& provider);
    static void reset();
    static size_t addLayer();

    // Rows are 0-based positions below getLayerCount().
    static size_t getLayerCount();
    static const Layer& getLayer(size_t index);
    static const dtpContextID& getContextID(size_t index);
    static const dtpWorkspaceID& getWorkspaceID(size_t index);
    static const dtpVORNObjectRef& getObjectRef(size_t index);
    static bool isLocked(size_t index);
    static bool hasContextOverride(size_t index);
    static const std::u16string& getPublicationName();
    static const dtpObjectDetail& getPublication();
    // The publication of the layers' mounted versions, as the last refresh found it.
    static const dtpObjectDetail& getInitialPublication();
    static bool isValidIndex(size_t index);
    // Not locked and a version chosen.
    static bool isChangeable(size_t index);
    static const std::u16string& getVersionID(size_t index);
    static const std::u16string& getMountedVersionName(size_t index);
    // The workspace the choice applies: the common one while the table uses it.
    static const dtpWorkspaceID& getAppliedWorkspaceID(size_t index);
    static bool isApply(size_t index);
    static bool hasClearContextOverride(size_t index);
    static std::vector<std::u16string> getSelectableVersionNames();
    static const std::vector<dtpObjectDetail>& getSelectableVersions();
    static const dtpWorkspaceID& getCommonWorkspace();
    static bool usesCommonWorkspace();

    static void setLayerName(size_t index, const std::u16string& name);
    static void setContextID(size_t index, const dtpContextID& context);
    static void setWorkspaceID(size_t index, const dtpWorkspaceID& workspace);
    static void setAppliedVersionDetail(size_t index, const dtpObjectDetail& version);
    static void setInitialVersion(size_t index, const dtpObjectDetail& version);
    static void setInitialContextID(size_t index, const dtpContextID& context);
    static void setInitialWorkspaceID(size_t index, const dtpWorkspaceID& workspace);
    static void setCanUpdate(size_t index, bool canUpdate);
    static void setContextOverride(size_t index, bool contextOverride);
    static void setPublication(const dtpObjectDetail& publication);
    static void setInitialPublication(const dtpObjectDetail& publication);
    static void setSelectableVersions(const std::vector<dtpObjectDetail>& versions);

    // The choices of the layer version dialog. Each refuses, with an error message and no change,
    // an index outside the table and a layer that is locked (or, for the flags, has no version
    // chosen).
    // The selectable version of that name becomes the layer's choice, with the context and
    // workspace of its version detail (asked of the provider); the empty name clears the choice.
    static void setAppliedVersion(size_t index, const std::u16string& versionName, dtpLayerVersionInit& provider);
    static void setApply(size_t index, bool apply);
    // Also marks the layer to apply.
    static void setClearContextOverride(size_t index, bool clear);
    // A workspace other than the common one replaces it and, with switchOn, is used from now on;
    // the same workspace changes nothing.
    static void setCommonWorkspace(const dtpWorkspaceID& workspace, bool switchOn);
    static void setUseCommonWorkspace(bool use);

private:
    static Layer& row(size_t index);
    static void updateApply(Layer& layer);
};

#pragma once
// The table of a document's layers with the version each shows: the version object as the server
// describes it, the layer's context and workspace, its context override, and whether it may change;
// also the one publication all the layers' versions belong to. Process-wide, built by refresh from
// a provider; the logic plug-in's layer mapping action and the user-interface plug-in's layer
// version dialog read and change it.
//
//   dtpObjectDetail publication = dtpLayerVersionController::refresh(provider);
//   for (size_t i = 0; i < dtpLayerVersionController::getLayerCount(); ++i) ...getLayer(i).name...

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
        dtpObjectDetail version;  // the applied version
        dtpContextID contextID;
        dtpWorkspaceID workspaceID;
        dtpObjectDetail initialVersion;
        dtpContextID initialContextID;
        dtpWorkspaceID initialWorkspaceID;
        bool locked = true;
        bool modified = false;
        bool contextOverride = false;

        // Modified when not locked, built with a version, and the version, context or workspace
        // differs from what it was built with.
        void updateModified();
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

private:
    static Layer& row(size_t index);
};

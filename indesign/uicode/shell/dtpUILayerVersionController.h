#pragma once
// The user-interface plug-in's provider of the layer version table: it fills the table from the
// front document (through dtpUIDTPAdaptor) and the server (through dtpUIDBInterface), decides
// whether the user is to be asked about the layers' versions, takes a publication's versions as the
// choices, and hands the chosen versions to the logic plug-in. The table itself, and the dialog's
// choices in it, are dtpLayerVersionController's.
//
// @code
//   dtpUILayerVersionController& controller = dtpUILayerVersionController::getInstance();
//   controller.checkLayerVersions(true);  // the layer version dialog only when a layer differs
//   if (!controller.applyVersionsOf(publication)) ...;  // the server did not answer: nothing changed
// @endcode

#include "dtpLayerVersionInit.h"

class dtpUILayerVersionController : public dtpLayerVersionInit {
public:
    static dtpUILayerVersionController& getInstance();

    bool canUpdateLayer(const std::u16string& layerName) override;
    dtpLayerVersionMap getLayerMap() override;
    std::vector<std::vector<dtpObjectDetail>> getPathsToObject(const dtpContextID& context,
                                                               const dtpVORNObjectRef& object) override;
    dtpVersionDetail getVersionDetail(const std::u16string& versionID) override;

    // Rebuilds the table for the front document, with the versions of its publication as choices.
    void update();
    // update, then the layer version dialog: always, or with onlyWhenChanged only when a layer's
    // chosen version, workspace or context is not the mounted one.
    void checkLayerVersions(bool onlyWhenChanged);
    // Applies the versions of the layers marked to apply, with the dialog's three options, after the
    // publication's plans were checked; true when there was nothing to apply.
    bool applyLayerVersions(bool option1, int32_t selection, bool option2);
    // Takes the source's versions as the choices and chooses for each layer the one named as its
    // mounted version (none when the source has no such version). False, reported, with the table
    // unchanged when the source's versions could not be fetched.
    bool applyVersionsOf(const dtpVORNObjectRef& source);
    // The valid details of the detail's referenced objects that are versions become the choices.
    void collectVersions(const dtpObjectDetail& detail);

private:
    // The object with its children and version list, in the main workspace; false (reported)
    // when the server gave no valid detail of it.
    bool fetchWithVersions(const dtpVORNObjectRef& object, dtpObjectDetail& detail);
};

// The asset utilities that ask the server client for its asset folder: a file of its own, so that
// the user-interface plug-in, which links no client, can use the others.
#include "dtpObjectRetrievalClient.h"
#include "dtpVORNAssetUtils.h"

std::u16string dtpVORNAssetUtils::getAssetLocationRoot() {
    return dtpObjectRetrievalClient::getInstance().getAssetPath();
}

std::u16string dtpVORNAssetUtils::getAssetDetailIncID(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                      const dtpAssetDetail& asset, bool lowResolution) {
    return getAssetDetailIncID(context, workspace, asset, lowResolution,
                               asset.relativePath.empty() ? std::u16string() : getAssetLocationRoot());
}

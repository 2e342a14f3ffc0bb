#pragma once
// The identifiers of import previews: the import-provider service and its previewer, the
// session's service registry, and the stand-in's PNG and JPEG providers (its own numbers in the
// block 0xf5ac0-0xf5acf of the graphics range).

#include "HostTypes.h"

constexpr ServiceID kImportProviderService{0x7301};
constexpr PMIID IID_IIMPORTPREVIEW{0x730e};
constexpr PMIID IID_IK2SERVICEREGISTRY{0x120};

constexpr ClassID kPNGImportProviderBoss{0xf5ac0};
constexpr ClassID kJPEGImportProviderBoss{0xf5ac1};

constexpr ImplementationID kImportProviderServiceImpl{0xf5ac0};
constexpr ImplementationID kPNGImportProviderImpl{0xf5ac1};
constexpr ImplementationID kJPEGImportProviderImpl{0xf5ac2};
constexpr ImplementationID kImagePreviewImpl{0xf5ac3};
constexpr ImplementationID kServiceRegistryImpl{0xf5ac4};

#pragma once
// The one list of the logic plug-in's session slots that need no host type: the logic plug-in's
// façade IinVORNLogicCmd declares them, the user-interface models' dtpUILogicSession declares them
// again for its fakes, and the plug-in's backend forwards each to the façade, all from this list, so
// that a slot added here reaches all three. Each entry is SLOT(result, name, (parameters),
// (arguments)); the order is the façade's slot order, which both plug-ins are compiled with.
//
// @code
//   #define DECLARE(result, name, parameters, arguments) virtual result name parameters = 0;
//   DTP_LOGIC_SESSION_SLOTS(DECLARE)
//   #undef DECLARE
// @endcode
//
// Passwords and tokens are narrow: base64 of their UTF-8 form. getContextName and getWorkspaceName
// answer empty for an identifier that is not in the list; getPathsToObject gives each path root
// first; getObjectTypeKind answers "Product" 1, "Asset" 2, "Classification" 3, "Version" 8 and -1
// for any other name; getBuildString answers the plug-in build's own time stamp ("Tue Apr 06
// 09:20:35 UTC 2021"), the same for every call; setServerFaultsToLogOnly(true) sends the server
// faults of this thread's calls to the log only, without an alert, until set back, and answers the
// state it replaces, for the caller to restore on every path; openServerRun(true) opens a run of
// this thread's server calls that spans several slot calls (a write back, object by object), in
// which once one call has used up its retries the later ones fail at once, and
// openServerRun(false) closes it; every opening is followed by one closing.

#include "dtpAttribID.h"
#include "dtpAttributeDetail.h"
#include "dtpAttributeGroupDetail.h"
#include "dtpContextDetail.h"
#include "dtpContextID.h"
#include "dtpFetchResult.h"
#include "dtpObjectDetail.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectTypeDetail.h"
#include "dtpObjectWriteDetail.h"
#include "dtpSearchParameters.h"
#include "dtpTableTypeDetail.h"
#include "dtpTaskInfo.h"
#include "dtpTransformation.h"
#include "dtpTypeAheadParams.h"
#include "dtpTypeAheadResult.h"
#include "dtpUserTypeDetail.h"
#include "dtpVORNObjectRef.h"
#include "dtpVersionDetail.h"
#include "dtpWorkspaceDetail.h"
#include "dtpWorkspaceID.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#define DTP_LOGIC_SESSION_SLOTS(SLOT)                                                                              \
    /* the connection */                                                                                          \
    SLOT(bool, isConnected, (), ())                                                                                \
    SLOT(bool, authenticate, (const std::u16string& server, const std::string& accessToken), (server, accessToken)) \
    SLOT(bool, authenticate,                                                                                      \
         (const std::u16string& server, const std::u16string& user, const std::string& password,                  \
          const std::u16string& proxyHost, int32_t proxyPort, const std::u16string& proxyUser,                    \
          const std::string& proxyPassword),                                                                      \
         (server, user, password, proxyHost, proxyPort, proxyUser, proxyPassword))                                \
    SLOT(bool, updateAccessToken, (const std::string& accessToken), (accessToken))                                \
    SLOT(void, reload, (), ())                                                                                    \
    SLOT(std::vector<dtpWorkspaceDetail>, getWorkspaceDetail, (), ())                                              \
    SLOT(std::vector<dtpContextDetail>, getContextDetail, (), ())                                                  \
    SLOT(std::u16string, getContextName, (const dtpContextID& context), (context))                                \
    SLOT(std::u16string, getWorkspaceName, (const dtpWorkspaceID& workspace), (workspace))                        \
    /* types, references and attributes */                                                                        \
    SLOT(std::vector<dtpObjectTypeDetail>, getObjectTypeDetail,                                                   \
         (const std::vector<std::u16string>& userTypeIDs, bool standardIcons), (userTypeIDs, standardIcons))      \
    SLOT(dtpUserTypeDetail, getUserTypeDetail,                                                                    \
         (const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpUserTypeDetail::ID& userTypeID), \
         (context, workspace, userTypeID))                                                                        \
    SLOT(std::vector<dtpAttributeDetail>, getAssetReferenceList, (const dtpContextID& context), (context))        \
    SLOT(std::vector<dtpAttributeDetail>, getProductReferenceList, (const dtpContextID& context), (context))      \
    SLOT(std::vector<dtpAttributeDetail>, getClassificationReferenceList, (const dtpContextID& context), (context)) \
    SLOT(std::vector<dtpAttributeDetail>, getEntityReferenceList, (const dtpContextID& context), (context))       \
    SLOT(std::vector<dtpAttributeDetail>, getRefAttributes,                                                       \
         (const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpDB_ID& referenceTypeID),         \
         (context, workspace, referenceTypeID))                                                                   \
    /* objects */                                                                                                 \
    SLOT(std::vector<dtpObjectDetail>, getObjectList, (const std::vector<dtpObjectDetailRequest>& requests),      \
         (requests))                                                                                              \
    SLOT(dtpFetchResult<std::vector<dtpObjectDetail>>, search, (const dtpSearchParameters& parameters),           \
         (parameters))                                                                                            \
    SLOT(dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>>, getPathsToObject,                             \
         (const dtpObjectDetailRequest& request), (request))                                                      \
    SLOT(dtpAttributeGroupDetail, getAttributeGroupDetail,                                                        \
         (const dtpDB_ID& groupID, const dtpContextID& context, const dtpWorkspaceID& workspace, bool recurse),    \
         (groupID, context, workspace, recurse))                                                                  \
    SLOT(dtpAttributeGroupDetail, getPathForTemplate,                                                             \
         (const std::u16string& searchID, bool isGroup, const dtpContextID& context,                             \
          const dtpWorkspaceID& workspace),                                                                       \
         (searchID, isGroup, context, workspace))                                                                 \
    SLOT(dtpFetchResult<std::vector<dtpTypeAheadResult>>, typeAheadSearch, (const dtpTypeAheadParams& parameters), \
         (parameters))                                                                                            \
    SLOT(void, cacheAttributeNames,                                                                               \
         (const dtpContextID& context, const dtpWorkspaceID& workspace, const std::set<dtpAttribID>& attributes),  \
         (context, workspace, attributes))                                                                        \
    SLOT(std::u16string, getAttributeName,                                                                        \
         (const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpAttribID& attribute),            \
         (context, workspace, attribute))                                                                         \
    SLOT(std::vector<dtpTransformation>, getTransformations,                                                      \
         (const dtpContextID& context, const dtpWorkspaceID& workspace, const std::u16string& typeID,             \
          bool typeIsAttribute),                                                                                  \
         (context, workspace, typeID, typeIsAttribute))                                                           \
    /* tasks and versions */                                                                                      \
    SLOT(dtpFetchResult<std::vector<dtpTaskInfo>>, getTaskList, (const std::u16string& versionID), (versionID))   \
    SLOT(dtpTaskInfo, lockTask, (const dtpTaskInfo::ID& taskID), (taskID))                                        \
    SLOT(dtpTaskInfo, releaseTask,                                                                                \
         (const dtpTaskInfo::ID& taskID, bool cancel, const std::vector<dtpTaskInfo::Variable>& variables,        \
          const std::u16string& note),                                                                            \
         (taskID, cancel, variables, note))                                                                       \
    SLOT(dtpVersionDetail, getVersionDetail, (const std::u16string& versionID), (versionID))                      \
    /* types of tables and objects, writing, settings */                                                          \
    SLOT(std::vector<dtpTableTypeDetail>, getTableTypeDetail,                                                     \
         (const dtpContextID& context, const dtpWorkspaceID& workspace, const std::u16string& parentID),          \
         (context, workspace, parentID))                                                                          \
    SLOT(int32_t, getObjectTypeKind, (const std::u16string& typeName), (typeName))                                \
    SLOT(std::u16string, getPrefetchedObjectUserType, (const dtpVORNObjectRef& object), (object))                 \
    SLOT(dtpObjectWriteDetail, writeObject, (const dtpObjectWriteDetail& request), (request))                     \
    SLOT(dtpWorkspaceID, getMainWorkspaceID, (), ())                                                              \
    SLOT(std::string, getBuildString, (), ())                                                                     \
    SLOT(std::u16string, getConfigValue, (const std::u16string& name), (name))                                    \
    SLOT(dtpFetchResult<std::vector<std::u16string>>, getNodeFilters, (), ())                                     \
    SLOT(bool, setServerFaultsToLogOnly, (bool logOnly), (logOnly))                                              \
    SLOT(void, openServerRun, (bool open), (open))

// Client of the workflow service: the tasks of a version, locking and releasing a task.
#include "dtpTaskInterface.h"

#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpSoapClientCall.h"

namespace {

// Lists, locks and releases workflow tasks over the web service and turns each reply into the
// program's own task objects. All three operations share one conversion, taskOf, which copies the
// fields and picks the status: the listing passes none, locking and releasing pass the server's.
// The listing reports failure separately from its value, while the other two answer a failure with
// a default task, whose empty status is the caller's only sign of it.
const char kTaskCategory[] = "TASK";

// A missing date becomes a default DateTime, so taskOf can pass start date and deadline on without
// testing them.
dtpTaskInfo::DateTime dateOf(const wfm__Date* date) {
    return date ? dtpTaskInfo::DateTime::fromServer(date->d, date->m, date->y, date->h, date->tm, date->s)
                : dtpTaskInfo::DateTime();
}

// The task of a reply; status: the reply's status text, null for "OK".
dtpTaskInfo taskOf(const wfm__TaskInfo* task, const std::string* status) {
    // The status is stored before the task is tested: a reply with a status but no task still
    // brings the server's status back, with everything else at its default.
    dtpTaskInfo info(status ? dtpVORNStringUtils::fromUTF8(*status) : dtpDBInterface::getOKStatus());
    if (!task) return info;
    info.id = dtpTaskInfo::ID(dtpVORNStringUtils::fromUTF8(task->taskID));
    info.procDescription = dtpVORNStringUtils::fromServerUTF8(task->procDescription);
    info.description = dtpVORNStringUtils::fromServerUTF8(task->description);
    info.vornDescription = dtpVORNStringUtils::fromServerUTF8(task->stepDescription);
    info.startedBy = dtpVORNStringUtils::fromServerUTF8(task->startedBy);
    info.lockedBy = dtpVORNStringUtils::fromServerUTF8Ptr(task->lockedBy);
    info.startDate = dateOf(task->startDate);
    info.deadline = dateOf(task->deadline);
    info.priority = task->priority;
    info.vornFlowSpecifics = task->stepFlowSpecifics;
    info.canRelease = task->canRelease;
    info.nodeURL = dtpVORNStringUtils::fromUTF8Ptr(task->nodeURL);
    info.nodeName = dtpVORNStringUtils::fromServerUTF8Ptr(task->nodeName);
    info.nodeUserObjectType = dtpVORNStringUtils::fromServerUTF8Ptr(task->nodeUserObjectType);
    info.publicationName = dtpVORNStringUtils::fromServerUTF8Ptr(task->publicationName);
    // Without a page number in the reply the default of dtpTaskInfo stays, so the pointer must be
    // tested before it is read.
    if (task->plannedPageNumber) info.plannedPageNumber = *task->plannedPageNumber;
    info.variables.reserve(task->variables.size());
    for (const wfm__Variable* variable : task->variables) {
        if (!variable) continue;
        dtpTaskInfo::Variable& v = info.variables.emplace_back();
        v.name = dtpVORNStringUtils::fromServerUTF8(variable->name);
        v.type = variable->type;
        v.value = dtpVORNStringUtils::fromServerUTF8(variable->value);
        v.description = dtpVORNStringUtils::fromServerUTF8(variable->description);
        // Any negative marking is folded into the one unknown value: -5 becomes kUnknownMarking,
        // while 0 and 3 are kept as they are.
        v.marking = variable->marking < 0 ? dtpTaskInfo::Variable::kUnknownMarking : variable->marking;
    }
    return info;
}

}  // namespace

dtpTaskInterface& dtpTaskInterface::getInstance() {
    static dtpTaskInterface instance;
    return instance;
}

dtpFetchResult<std::vector<dtpTaskInfo>> dtpTaskInterface::getTaskList(const std::u16string& versionID) {
    using Result = dtpFetchResult<std::vector<dtpTaskInfo>>;
    Result tasks;
    dtpSoapClientCall call("WfmWS", "dtpTaskInterface::getTaskList", u"");
    // Tested before anything is converted or sent, so that a missing connection comes back as a
    // failure and not as an empty list.
    if (!call.isReady()) return Result::failure(call.failure());
    _wfm__getTaskListResponse response;
    if (!call.run([&] {
            return soap_call___wfm__getTaskList(call.soap(), call.endpoint(), nullptr,
                                                call.credentials(soap_new_wfm__UserDetail),
                                                dtpVORNStringUtils::toUTF8(versionID), response);
        }))
        return Result::failure(call.failure());
    // A call that succeeded but brought no result counts as a success with no tasks; only the two
    // returns above report a failure.
    if (!response._result) return tasks;
    tasks.value.reserve(response._result->values.size());
    DTP_LOG_CATEGORY(dtpLog::kDebug, kTaskCategory, "getTaskList");
    // Every task listed is a task of the version: the array's own status is not the tasks'.
    for (const wfm__TaskInfo* task : response._result->values) {
        if (!task) continue;
        tasks.value.push_back(taskOf(task, nullptr));
        DTP_LOG_CATEGORY(dtpLog::kDebug, kTaskCategory, "%ls", tasks.value.back().toString().c_str());
    }
    return tasks;
}

// Needs no isReady test of its own because nothing is allocated before run, whose false result
// covers the failure.
dtpTaskInfo dtpTaskInterface::lockTask(const dtpTaskInfo::ID& taskID) {
    dtpSoapClientCall call("WfmWS", "dtpTaskInterface::lockTask", u"");
    _wfm__lockTaskResponse response;
    if (!call.run([&] {
            return soap_call___wfm__lockTask(call.soap(), call.endpoint(), nullptr,
                                             call.credentials(soap_new_wfm__UserDetail),
                                             dtpVORNStringUtils::toUTF8(taskID.id), response);
        }) ||
        !response._result)
        return {};
    dtpTaskInfo task = taskOf(response._result->taskInfo, &response._result->status);
    // taskOf does not fill this flag, so it is set here, whatever status the server gave; a caller
    // has to read the status along with it.
    task.locked = true;
    return task;
}

// Builds the request in the call's gSOAP context, sends it and converts the reply. The task
// returned is filled from the reply alone, not from the variables passed in, and its locked flag
// keeps the default because only lockTask sets it.
dtpTaskInfo dtpTaskInterface::releaseTask(const dtpTaskInfo::ID& taskID, bool cancel,
                                          const std::vector<dtpTaskInfo::Variable>& variables,
                                          const std::u16string& note) {
    dtpSoapClientCall call("WfmWS", "dtpTaskInterface::releaseTask", u"");
    // Has to come before the allocations below, which use the call's context.
    if (!call.isReady()) return {};
    // The -1 asks gSOAP for a single object instead of an array. The context owns it, so the early
    // returns have nothing to delete.
    wfm__VariableArray* sent = soap_new_wfm__VariableArray(call.soap(), -1);
    if (!sent) return {};
    sent->note = call.text(dtpVORNStringUtils::toUTF8(note));
    // The server takes name, type and value; description and marking stay empty and 0.
    for (const dtpTaskInfo::Variable& variable : variables) {
        wfm__Variable* v = soap_new_wfm__Variable(call.soap(), -1);
        // Gives up before the call is made, so the server never receives a release with only some
        // of the variables.
        if (!v) return {};
        v->name = dtpVORNStringUtils::toUTF8(variable.name);
        v->type = variable.type;
        v->value = dtpVORNStringUtils::toUTF8(variable.value);
        sent->array.push_back(v);
    }
    _wfm__releaseTaskResponse response;
    if (!call.run([&] {
            return soap_call___wfm__releaseTask(call.soap(), call.endpoint(), nullptr,
                                                call.credentials(soap_new_wfm__UserDetail),
                                                dtpVORNStringUtils::toUTF8(taskID.id), cancel, sent, response);
        }) ||
        !response._result)
        return {};
    return taskOf(response._result->taskInfo, &response._result->status);
}

// The workflow service of the test server, answered from "WfmWS.xml". Locks are not kept: a lock
// or release answers the task as it would be afterwards, so tests find what was sent in the
// server's journal.

#include "Credentials.h"
#include "SampleValues.h"
#include "soapH.h"

namespace {

// Lists workflow tasks and answers locks and releases by building a fresh reply from the task's
// data element. Each handler checks the user first, then opens the data, and returns the context's
// error if either step fails. Lock and release share one lookup that sets the status, and they
// adjust the reply only when it is "OK". These changes touch the reply's objects, not the data
// nodes, so the next call starts from the file's state again.
const char* const kWfmFile = "WfmWS.xml";

// A missing element gives null, so the task has no such date at all; a missing attribute of an
// existing element gives 0.
wfm__Date* date(struct soap* soap, pugi::xml_node node) {
    if (!node) return nullptr;
    wfm__Date* d = soap_new_wfm__Date(soap);
    d->d = node.attribute("d").as_int();
    d->m = node.attribute("m").as_int();
    d->y = node.attribute("y").as_int();
    d->h = node.attribute("h").as_int();
    d->tm = node.attribute("tm").as_int();
    d->s = node.attribute("s").as_int();
    return d;
}

// Attributes read through the optional helpers stay null when absent, while the others fall back
// to an empty text, 0 or false.
wfm__TaskInfo* taskInfo(struct soap* soap, pugi::xml_node task) {
    using vorntest::optionalText;
    wfm__TaskInfo* t = soap_new_wfm__TaskInfo(soap);
    t->priority = task.attribute("priority").as_int();
    t->stepFlowSpecifics = task.attribute("stepFlowSpecifics").as_bool();
    t->canRelease = task.attribute("canRelease").as_bool();
    t->nodeUserObjectType = optionalText(soap, task, "nodeUserObjectType");
    t->plannedPageNumber = vorntest::optionalNumber(soap, task, "plannedPageNumber");
    t->taskID = task.attribute("id").value();
    t->procDescription = task.attribute("procDescription").value();
    t->description = task.attribute("description").value();
    t->stepDescription = task.attribute("stepDescription").value();
    t->startedBy = task.attribute("startedBy").value();
    t->startDate = date(soap, task.child("startDate"));
    t->deadline = date(soap, task.child("deadline"));
    t->lockedBy = optionalText(soap, task, "lockedBy");
    t->nodeURL = optionalText(soap, task, "nodeURL");
    t->nodeName = optionalText(soap, task, "nodeName");
    t->publicationName = optionalText(soap, task, "publicationName");
    for (pugi::xml_node variable : task.children("variable")) {
        wfm__Variable* v = soap_new_wfm__Variable(soap);
        v->name = variable.attribute("name").value();
        v->type = variable.attribute("type").as_int();
        v->value = variable.attribute("value").value();
        v->description = variable.attribute("description").value();
        v->marking = variable.attribute("marking").as_int();
        t->variables.push_back(v);
    }
    return t;
}

// A missing user or user name counts as the empty name.
std::string userName(const wfm__UserDetail* user) { return user && user->userName ? *user->userName : ""; }

// The task asked for with the status of a lock or release by `user`: refused while another user
// holds it. The task's data when there is one, else null.
wfm__TaskInfoStatus* lockable(struct soap* soap, pugi::xml_node data, const std::string& taskID,
                              const std::string& user, pugi::xml_node& task) {
    wfm__TaskInfoStatus* s = soap_new_wfm__TaskInfoStatus(soap);
    task = data.find_child_by_attribute("task", "id", taskID.c_str());
    // Here taskInfo is not filled in, so callers must check the status before they use it.
    if (!task) {
        s->status = "Unknown task " + taskID;
        return s;
    }
    s->taskInfo = taskInfo(soap, task);
    const pugi::xml_attribute holder = task.attribute("lockedBy");
    // The holder may lock or release again. With lockedBy="A", user A gets "OK" and user B gets
    // "Locked by A"; without the attribute, every user gets "OK". The task's data is filled in
    // even when the status is a refusal.
    s->status = holder && user != holder.value() ? std::string("Locked by ") + holder.value() : "OK";
    return s;
}

}  // namespace

int _wfm__getTaskList(struct soap* soap, wfm__UserDetail* userDetail, std::string versionID,
                      _wfm__getTaskListResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    vorntest::SampleDocument document;
    const pugi::xml_node data = vorntest::serviceData(soap, document, kWfmFile, "workflow");
    if (!data) return soap->error;
    wfm__TaskInfoArray* tasks = response._result = soap_new_wfm__TaskInfoArray(soap);
    // The status stays "OK" when no task matches the version, and the list is then empty.
    tasks->status = "OK";
    // Without a version: the tasks of every version.
    for (pugi::xml_node task : data.children("task"))
        if (versionID.empty() || versionID == task.attribute("version").value())
            tasks->values.push_back(taskInfo(soap, task));
    return SOAP_OK;
}

int _wfm__lockTask(struct soap* soap, wfm__UserDetail* userDetail, std::string taskID,
                   _wfm__lockTaskResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    vorntest::SampleDocument document;
    const pugi::xml_node data = vorntest::serviceData(soap, document, kWfmFile, "workflow");
    if (!data) return soap->error;
    pugi::xml_node task;
    wfm__TaskInfoStatus* s = response._result = lockable(soap, data, taskID, userName(userDetail), task);
    // An "OK" status implies that the task was found, so taskInfo is set here. The name is copied
    // into the context because the reply needs a text that outlives this handler.
    if (s->status == "OK") s->taskInfo->lockedBy = vorntest::newText(soap, userName(userDetail));
    return SOAP_OK;
}

int _wfm__releaseTask(struct soap* soap, wfm__UserDetail* userDetail, std::string taskID, bool isCancel,
                      wfm__VariableArray* variables, _wfm__releaseTaskResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    vorntest::SampleDocument document;
    const pugi::xml_node data = vorntest::serviceData(soap, document, kWfmFile, "workflow");
    if (!data) return soap->error;
    pugi::xml_node task;
    wfm__TaskInfoStatus* s = response._result = lockable(soap, data, taskID, userName(userDetail), task);
    if (s->status != "OK") return SOAP_OK;
    // Checked after the lock, so a task held by another user reports its holder rather than this
    // refusal. A task without the attribute counts as not releasable.
    if (!task.attribute("canRelease").as_bool()) {
        s->status = "Task " + taskID + " cannot be released";
        return SOAP_OK;
    }
    // A null pointer marks the task as free, just as when the data has no holder.
    s->taskInfo->lockedBy = nullptr;
    // A cancelled release still frees the task in the reply but leaves its variables as they are
    // in the data. Otherwise, sent names that the task lacks are ignored, null entries are
    // skipped, and the last of several equal names wins.
    if (isCancel || !variables) return SOAP_OK;
    // The values sent replace those of the task's variables of the same name.
    for (const wfm__Variable* sent : variables->array)
        for (wfm__Variable* held : s->taskInfo->variables)
            if (sent && held->name == sent->name) held->value = sent->value;
    return SOAP_OK;
}

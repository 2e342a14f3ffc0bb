// Workflow service: the tasks of a version, and locking and releasing a task.
//
// Elements are declared in wire order, then the attributes in wire order. A required nillable
// item ("T* x nullptr 1") is written as xsi:nil when absent.
//
// Request items are read by their element names. The response's result has a leading underscore:
// it is read from the response's first child whatever its name, and written without the underscore.

//gsoap wfm schema namespace: urn:WfmWS
//gsoap wfm schema form: unqualified
//gsoap wfm service name: WfmWS
//gsoap wfm service style: document
//gsoap wfm service encoding: literal
//gsoap wfm service location: http://serverip:80/IntegrationAPI/WfmWS

class wfm__UserDetail {
public:
    std::string* password 0;
    std::string* userName 0;
    struct soap* soap;
};

// A date and time of day: day, month counted from 1, year in full, hour, minute ("tm", since "m"
// is the month) and second.
class wfm__Date {
public:
    @int d 1;
    @int m 1;
    @int y 1;
    @int h 1;
    @int tm 1;
    @int s 1;
    struct soap* soap;
};

class wfm__Variable {
public:
    std::string name 1;
    int type 1;
    std::string value 1;
    std::string description 1;
    int marking 1;
    struct soap* soap;
};

// The variables handed back with a released task, with a note.
class wfm__VariableArray {
public:
    std::string* note 0;
    std::vector<wfm__Variable*> array 0;
    struct soap* soap;
};

class wfm__TaskInfo {
public:
    std::string taskID 1;
    std::string procDescription 1;
    std::string description 1;
    std::string stepDescription 1;
    std::string startedBy 1;
    wfm__Date* startDate nullptr 1;
    wfm__Date* deadline nullptr 1;
    std::string* lockedBy 0;
    std::string* nodeURL 0;
    std::string* nodeName 0;
    std::string* publicationName 0;
    std::vector<wfm__Variable*> variables 0;
    @int priority 1;
    @bool stepFlowSpecifics 1;
    @bool canRelease 1;
    @std::string* nodeUserObjectType 0;
    @int* plannedPageNumber 0;
    struct soap* soap;
};

class wfm__TaskInfoArray {
public:
    std::string status 1;
    std::vector<wfm__TaskInfo*> values 0;
    struct soap* soap;
};

// The answer of lockTask and releaseTask: a status and the task after the call.
class wfm__TaskInfoStatus {
public:
    std::string status 1;
    wfm__TaskInfo* taskInfo 0;
    struct soap* soap;
};

// ---- operations, in the order in which the service declares them

struct _wfm__getTaskListResponse {
    wfm__TaskInfoArray* _result 0;
};
int _wfm__getTaskList(wfm__UserDetail* userDetail 0, std::string versionID,
                      struct _wfm__getTaskListResponse& response);

struct _wfm__lockTaskResponse {
    wfm__TaskInfoStatus* _result 0;
};
int _wfm__lockTask(wfm__UserDetail* userDetail 0, std::string taskID, struct _wfm__lockTaskResponse& response);

struct _wfm__releaseTaskResponse {
    wfm__TaskInfoStatus* _result 0;
};
int _wfm__releaseTask(wfm__UserDetail* userDetail 0, std::string taskID, bool isCancel,
                      wfm__VariableArray* variables 0, struct _wfm__releaseTaskResponse& response);

// The stand-in host: registry, fixed bosses, databases, open documents and loaded plug-ins.
#include "HostApp.h"

#include "ActionResources.h"
#include "DocumentFile.h"
#include "DocumentResources.h"
#include "HostResources.h"
#include "HostSession.h"
#include "ButtonResources.h"
#include "GraphicResources.h"
#include "PageItemResources.h"
#include "SelectionResources.h"
#include "TableResources.h"
#include "TextResources.h"
#include "UIResources.h"
#include "IK2ServiceProvider.h"
#include "IPlugIn.h"
#include "ISelectionManager.h"
#include "ISelectionUtils.h"
#include "IStartupShutdownService.h"
#include "HostLog.h"
#include "ScriptObjects.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>

namespace {
// Builds and tears down the host object and joins libraries to it. AddLibrary spreads a library's
// registration list and resources over the registry, strings, views, actions and scripting; the
// constructor calls it for the host's own, LoadPlugIn for a shared object. ServiceProviders
// creates the service bosses from the registry on demand and caches them until another library is
// added; Startup and Shutdown walk its answer in opposite directions. Teardown releases the
// objects before closing the libraries that may hold their code. gCurrent is how the free
// functions at the end reach the host.
HostApp* gCurrent = nullptr;

// Takes the pointer by reference to null it, so a second call on the same slot does nothing.
void releaseBoss(IPMUnknown*& boss) {
    if (boss) boss->Release();
    boss = nullptr;
}
}  // namespace

HostApp* HostApp::Current() { return gCurrent; }

HostApp::HostApp() {
    if (gCurrent) HostLog(0, "a second host starts while one runs\n");
    gCurrent = this;
    // These two come before AddLibrary, which dereferences both.
    ui_ = std::make_unique<HostUI>(context_);
    actions_ = std::make_unique<HostActions>(context_);
    AddLibrary(PluginID(), PlugInRegistrationList(), HostResources());
    registry_.AddResources(TextResources());
    registry_.AddResources(GraphicResources());
    registry_.AddResources(DocumentResources());
    registry_.AddResources(PageItemResources());
    registry_.AddResources(TableResources());
    registry_.AddResources(ButtonResources());
    registry_.AddResources(UIResources());
    registry_.AddResources(ScriptingResources());
    registry_.AddResources(ActionResources());
    registry_.AddResources(SelectionResources());
    actions_->Add(PluginID(), ActionResources().actions);
    utils_ = Boss::Create(context_, kUtilsBoss);
    session_ = Boss::Create(context_, kSessionBoss);
    application_ = Boss::Create(context_, kAppBoss);
    appDB_ = newWorkspaceDataBase();
    // A command (or sequence) that changed the selected story tells the active selection's
    // observers once, as a change of what is selected.
    journal_.SetCommitListener([](const Journal::ChangedObjects& changed) {
        // The lambda captures nothing and looks the selection up at each commit, as the active one
        // may have changed. A missing utility, selection or story ends in a null reference and
        // tells nobody.
        Utils<ISelectionUtils> selectionUtils;
        ISelectionManager* selection = selectionUtils ? selectionUtils->GetActiveSelection() : nullptr;
        const UIDRef story = selection ? selection->GetTextStory() : UIDRef::gNull;
        if (story.GetDataBase() && changed.Contains(story.GetDataBase()->GetSerial(), story.GetUID()))
            selection->AttributeChanged();
    });
}

HostApp::~HostApp() {
    if (started_) Shutdown();
    // Objects of plug-in classes go before their libraries.
    events_.ReleaseTasks();
    actions_->ReleaseComponents();
    ui_->CloseAll();
    ui_.reset();
    scripting_.ReleaseObjects();
    commands_.ClearScheduled();
    lazy_.clear();
    // The raw pointers go before the databases they point to.
    documentList_.clear();
    documents_.clear();
    appDB_.reset();
    for (auto& [service, bosses] : providers_)
        for (IPMUnknown*& boss : bosses) releaseBoss(boss);
    providers_.clear();
    releaseBoss(utils_);
    releaseBoss(session_);
    releaseBoss(application_);
    // Closed in reverse load order, after the objects above are released.
    for (auto it = libraries_.rbegin(); it != libraries_.rend(); ++it) dlclose(*it);
    gCurrent = nullptr;
}

void HostApp::AddLibrary(PluginID owner, const ImplementationNode* list, const PlugInResources& resources) {
    // Makes the next ServiceProviders call rebuild its cache, so that the new library's providers
    // are found.
    providersFound_ = false;
    registry_.AddImplementations(list, owner);
    registry_.AddResources(resources);
    strings_.Add(resources.strings);
    ui_->AddViews(owner, resources.views);
    actions_->Add(owner, resources.actions);
    // Keyed by owner and resource ID, so two libraries may use the same resource ID. The map keeps
    // the key pointers, not copies of the text, so a library's tables must stay in memory as long
    // as the host uses them.
    for (const ErrorStringTable& table : resources.errorStrings)
        for (const auto& [code, key] : table.entries) errorStrings_[{owner, table.resourceID}][code] = key;
    scripting_.AddTable(resources.scripting);
}

bool HostApp::LoadPlugIn(const std::string& path) {
    // A plug-in stays mapped until the process ends: its process-wide objects (the log among them)
    // outlive the host object, as they do in a real host.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        HostLog(0, "cannot load the plug-in %s: %s\n", path.c_str(), dlerror());
        return false;
    }
    // Looked up through this library's own handle, since every plug-in exports the same name.
    auto getPlugIn = reinterpret_cast<GetPlugInFunction>(dlsym(library, "GetPlugIn"));
    IPlugIn* plugIn = getPlugIn ? getPlugIn() : nullptr;
    if (!plugIn) {
        HostLog(0, "%s has no plug-in (export GetPlugIn)\n", path.c_str());
        dlclose(library);
        return false;
    }
    libraries_.push_back(library);
    plugIns_.push_back(plugIn);
    AddLibrary(plugIn->GetPluginID(), plugIn->GetRegistrationList(), plugIn->GetResources());
    return true;
}

int HostApp::LoadPlugIns(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // Stepped with an error code: a folder that fails while being read throws nothing.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code: a file that cannot be examined is skipped, while an error in ec
        // would end the whole listing.
        std::error_code kind;
        if (it->path().extension() == ".so" && it->is_regular_file(kind)) files.push_back(it->path());
    }
    if (ec) {
        HostLog(0, "cannot read the plug-in folder %s: %s\n", folder.c_str(), ec.message().c_str());
        return -1;
    }
    // Directory order is unspecified; sorting makes the load order, and with it the order of
    // PlugIns(), repeatable. A plug-in that fails to load is not counted and does not stop the
    // others.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files) loaded += LoadPlugIn(file.string()) ? 1 : 0;
    return loaded;
}

// Answers a copy of the cached list without adding references. A rebuild releases the old bosses,
// so a caller that keeps one across it needs its own reference.
std::vector<IPMUnknown*> HostApp::ServiceProviders(ServiceID service) {
    if (!providersFound_) {
        for (auto& [id, bosses] : providers_)
            for (IPMUnknown*& boss : bosses) releaseBoss(boss);
        providers_.clear();
        for (ClassID cls : registry_.ClassesWith(IID_IK2SERVICEPROVIDER)) {
            IPMUnknown* boss = Boss::Create(context_, cls);
            InterfacePtr<IK2ServiceProvider> provider(boss, IID_IK2SERVICEPROVIDER);
            std::vector<ServiceID> ids;
            if (provider && provider->HasMultipleIDs())
                provider->GetServiceIDs(ids);
            else if (provider)
                ids.push_back(provider->GetServiceID());
            for (ServiceID id : ids) {
                // Each list entry holds its own reference, which releaseBoss later gives back. A
                // boss with two service IDs gets two here and loses the creating one below; a boss
                // that names no service is let go at once.
                boss->AddRef();
                providers_[id].push_back(boss);
            }
            boss->Release();
        }
        providersFound_ = true;
    }
    auto it = providers_.find(service);
    return it == providers_.end() ? std::vector<IPMUnknown*>() : it->second;
}

void HostApp::Startup() {
    if (started_) return;
    // Set before the services run, so a service that calls Startup again returns at once.
    started_ = true;
    for (IPMUnknown* provider : ServiceProviders(kStartupShutdownService)) {
        InterfacePtr<IStartupShutdownService> service(provider, IID_ISTARTUPSHUTDOWN);
        if (service) service->Startup();
    }
}

void HostApp::Shutdown() {
    if (!started_) return;
    started_ = false;
    // Waiting idle task bodies are told to stop, so that each returns before its library goes.
    events_.Stop();
    auto providers = ServiceProviders(kStartupShutdownService);
    // The reverse of the startup order, so a service stops before those that started ahead of it.
    for (auto it = providers.rbegin(); it != providers.rend(); ++it) {
        InterfacePtr<IStartupShutdownService> service(*it, IID_ISTARTUPSHUTDOWN);
        if (service) service->Shutdown();
    }
}

// Answers the string key, not the text; null when either the table or the code is unknown.
const char* HostApp::ErrorStringKey(PluginID plugin, int32_t resourceID, ErrorCode code) const {
    auto table = errorStrings_.find({plugin, resourceID});
    if (table == errorStrings_.end()) return nullptr;
    auto entry = table->second.find(code);
    return entry == table->second.end() ? nullptr : entry->second;
}

std::unique_ptr<IDataBase> HostApp::newWorkspaceDataBase() {
    auto db = std::make_unique<IDataBase>(context_, u"Workspace");
    db->SetLoading(true);
    db->SetRootUID(db->NewUID(kWorkspaceBoss));
    db->SetLoading(false);
    // Creating the root is not a change to save, so a new workspace starts unmodified.
    db->SetModified(false);
    return db;
}

bool HostApp::SaveWorkspace(const std::string& path) {
    // A failed write leaves the journal and the modified flag alone, so the changes still count as
    // unsaved.
    if (!DocumentFile::Write(appDB_.get(), path)) return false;
    journal_.NoteSaved(appDB_.get());
    appDB_->SetModified(false);
    return true;
}

bool HostApp::OpenWorkspace(const std::string& path) {
    std::unique_ptr<IDataBase> db = DocumentFile::Read(context_, path);
    if (!db || db->GetClass(db->GetRootUID()) != kWorkspaceBoss) {
        HostLog(0, "%s holds no workspace\n", path.c_str());
        return false;
    }
    db->SetName(u"Workspace");
    // Replaced only after the root class was checked, so a failed open keeps the current
    // workspace. The old database is destroyed here; pointers taken from AppDataBase() before are
    // no longer valid.
    appDB_ = std::move(db);
    return true;
}

IDataBase* HostApp::AddDocument(std::unique_ptr<IDataBase> db) {
    // Taken before the move empties db. documents_ owns the database and documentList_ gives the
    // public order, so both must change together.
    IDataBase* raw = db.get();
    documents_.push_back(std::move(db));
    documentList_.push_back(raw);
    return raw;
}

void HostApp::CloseDocument(IDataBase* db) {
    std::erase(documentList_, db);
    std::erase_if(documents_, [db](const std::unique_ptr<IDataBase>& d) { return d.get() == db; });
}

std::u16string HostApp::NextUntitledName() {
    // The counter only goes up, so closing a document does not free its number. The name is plain
    // ASCII, so widening it char by char is exact.
    std::string name = "Untitled-" + std::to_string(++untitled_);
    return std::u16string(name.begin(), name.end());
}

size_t HostApp::DeliverLazyNotifications() {
    // Observers that change what they observe while told would otherwise be told for ever.
    constexpr int kMaxRounds = 16;
    size_t delivered = 0;
    for (int round = 0; !lazy_.empty(); ++round) {
        if (round == kMaxRounds) {
            HostLog(0, "lazy notifications keep causing new ones; %zu stay waiting\n", lazy_.size());
            break;
        }
        // The batch is moved out first, so a notification queued during delivery lands in lazy_
        // for the next round and does not disturb this loop. With three waiting, one of which
        // queues another, the rounds deliver 3 and 1 and the answer is 4. One that always queues
        // itself again runs 16 times and then stays queued for the next call.
        auto waiting = std::move(lazy_);
        lazy_.clear();
        for (auto& deliver : waiting) deliver();
        delivered += waiting.size();
    }
    return delivered;
}

void HostApp::SetServerEdition(bool server) {
    // The flag and the session class's registry entry change together.
    server_ = server;
    if (server)
        registry_.AddInterface(kSessionBoss, IID_ISERVERSESSIONSERVICE, kServerSessionServiceImpl);
    else
        registry_.RemoveInterface(kSessionBoss, IID_ISERVERSESSIONSERVICE);
}

// The pointer carries no reference: the caller must not release it or keep it beyond the host.
ISession* GetExecutionContextSession() {
    HostApp* app = HostApp::Current();
    if (!app) return nullptr;
    IPMUnknown* session = app->SessionBoss()->QueryInterface(IID_ISESSION);
    if (session) session->Release();  // the host keeps the session alive
    return static_cast<ISession*>(session);
}

IPMUnknown* GetUtilsBoss() {
    HostApp* app = HostApp::Current();
    return app ? app->UtilsBoss() : nullptr;
}

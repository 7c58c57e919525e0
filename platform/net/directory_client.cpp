// The directory client's queue, worker thread and hidden result window; see
// directory_client.h.
#include "platform/net/directory_client.h"

#include "platform/core/def_window_proc.h"
#include "platform/core/message_queue.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/net/directory_text.h"

#include <unordered_map>

namespace plat {

namespace {

constexpr const char* resultClassName = "QuorlinDirectoryResults";
// Clicks still unsent when more arrive: the oldest go first. A user does not start
// this many stations while one click waits for an answer.
constexpr size_t maxWaitingClicks = 8;

// Window -> client, UI thread only; a destroyed window's entry goes with it.
std::unordered_map<Hwnd, DirectoryClient*>& clients()
{
    static std::unordered_map<Hwnd, DirectoryClient*> map;
    return map;
}

// Looks the client up by window instead of trusting a stored pointer: a result message for a
// window no longer in the map is swallowed.
Lresult resultWindowProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    if (message == WM_DIRECTORY_RESULT) {
        auto found = clients().find(window);
        if (found != clients().end())
            found->second->deliver(static_cast<uint32_t>(wParam));
        return 0;
    }
    // The host's destruction takes this child window along without the client being asked, so the
    // entry is dropped here too; erasing one already gone does nothing.
    if (message == WM_NCDESTROY)
        clients().erase(window);
    return defWindowProc(window, message, wParam, lParam);
}

// The class is registered once and found again by later clients; false leaves attach() with
// nothing to create.
bool ensureClass()
{
    WindowClass existing;
    if (getClassInfo(resultClassName, existing))
        return true;
    WindowClass windowClass;
    windowClass.className = resultClassName;
    windowClass.windowProc = resultWindowProc;
    return registerClass(windowClass) != 0;
}

} // namespace

DirectoryClient::DirectoryClient(DirectorySettings settings)
    : m_settings(std::move(settings))
{
}

// The worker is joined before the window goes, so nothing posts to it afterwards.
DirectoryClient::~DirectoryClient()
{
    {
        // Set under the mutex, or the worker could test its condition, miss the change and then
        // sleep through the notify.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    Hwnd window = m_window.exchange(0);
    if (window) {
        // Unmapped before it is destroyed, so no message sent during the destruction reaches this
        // client.
        clients().erase(window);
        destroyWindow(window);
    }
}

int32_t DirectoryClient::attach(Hwnd host, uint32_t message)
{
    if (!isWindow(host) || !ensureClass())
        return 0;
    // A child without WS_VISIBLE: never shown, and it ends with its host.
    Hwnd window = createWindow(0, resultClassName, "", WS_CHILD, 0, 0, 1, 1, host, 0, nullptr);
    if (!window)
        return 0;
    Hwnd previous = m_window.exchange(window);
    if (previous) {
        clients().erase(previous);
        destroyWindow(previous);
    }
    clients()[window] = this;
    m_host = host;
    m_message = message;
    return 1;
}

uint32_t DirectoryClient::search(DirectoryQuery query)
{
    // The cleaned name only decides whether there is anything to search for; the job carries the
    // query as given.
    if (cleanDirectoryText(query.name).empty())
        return 0;
    Job job;
    job.kind = DirectoryRequestKind::Search;
    job.query = std::move(query);
    return enqueue(std::move(job));
}

uint32_t DirectoryClient::reportClick(const std::string& stationUuid)
{
    std::string uuid = directoryUuid(stationUuid);
    if (uuid.empty())
        return 0;
    Job job;
    job.kind = DirectoryRequestKind::Click;
    job.stationUuid = uuid;
    return enqueue(std::move(job));
}

// Returns the request's id, or 0 when no live window could receive the result.
uint32_t DirectoryClient::enqueue(Job job)
{
    if (!isWindow(m_window.load()))
        return 0;
    job.id = m_nextId++;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (job.kind == DirectoryRequestKind::Search) {
            // One slot, not a queue: a newer search replaces the waiting one. With search 5
            // running, queuing 6 makes abandoned() true for 5.
            m_latestSearch = job.id; // a running search sees this and gives up
            m_search = std::move(job);
        } else {
            if (m_clicks.size() >= maxWaitingClicks)
                m_clicks.pop_front();
            m_clicks.push_back(std::move(job));
        }
        // Started by the first request and kept until the destructor; later requests only wake it.
        if (!m_worker.joinable())
            m_worker = std::thread([this] { run(); });
    }
    m_wake.notify_one();
    // The job has been moved from, so its id is taken back from the counter.
    return m_nextId - 1;
}

// A click is given up only when the client stops; a search also when a newer one exists.
bool DirectoryClient::abandoned(const Job& job) const
{
    return m_stopping || (job.kind == DirectoryRequestKind::Search && job.id != m_latestSearch.load());
}

void DirectoryClient::run()
{
    DirectoryFetcher fetcher(m_settings);
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || m_search || !m_clicks.empty(); });
            if (m_stopping)
                return;
            // A search goes ahead of waiting clicks, since somebody is waiting for its list.
            if (m_search) {
                job = std::move(*m_search);
                m_search.reset();
            } else {
                job = std::move(m_clicks.front());
                m_clicks.pop_front();
            }
        }
        // Holds the job by reference, so it must not outlive this pass of the loop.
        auto cancelled = [this, &job] { return abandoned(job); };
        DirectoryResult result = job.kind == DirectoryRequestKind::Search
            ? fetcher.search(job.query, cancelled)
            : fetcher.click(job.stationUuid, cancelled);
        // An abandoned request ends silently: no result is stored and no message is posted.
        if (abandoned(job))
            continue;
        result.requestId = job.id;
        {
            // Stored before the message is posted, or deliver() could look for it too early.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished.push_back(std::move(result));
        }
        Hwnd window = m_window.load();
        if (!window || !postMessage(window, WM_DIRECTORY_RESULT, job.id, 0)) {
            // Nobody will take it: the window is gone.
            std::lock_guard<std::mutex> lock(m_mutex);
            std::erase_if(m_finished, [&](const DirectoryResult& r) { return r.requestId == job.id; });
        }
    }
}

// The lock covers only taking the result out. It is released before the host is called, because a
// handler that starts another request takes the same mutex in enqueue().
void DirectoryClient::deliver(uint32_t requestId)
{
    std::optional<DirectoryResult> found;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_finished.begin(); it != m_finished.end(); ++it)
            if (it->requestId == requestId) {
                found = std::move(*it);
                m_finished.erase(it);
                break;
            }
    }
    // A search overtaken between its end and this message is as good as abandoned.
    if (!found || (found->kind == DirectoryRequestKind::Search && found->requestId != m_latestSearch.load()))
        return;
    // The message carries just the id and the failure, so the result itself stays in this member
    // until the next delivery replaces it.
    m_delivered = std::move(*found);
    if (isWindow(m_host))
        sendMessage(m_host, m_message, m_delivered.requestId, static_cast<Lparam>(m_delivered.failure));
}

} // namespace plat

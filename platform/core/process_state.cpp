// The enrolment list behind resetProcessState; see process_state.h.
#include "platform/core/process_state.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace plat {

namespace {

struct Enrolment {
    void* owner;
    void (*reset)(void*);
};

struct Enrolments {
    std::mutex mutex;
    std::vector<Enrolment> list;
};

// Never destroyed: tables that static destruction ends withdraw from it, in any order.
Enrolments& enrolments()
{
    static Enrolments* const instance = new Enrolments;
    return *instance;
}

} // namespace

void enrolProcessState(void* owner, void (*reset)(void*))
{
    Enrolments& all = enrolments();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.list.push_back(Enrolment { owner, reset });
}

void withdrawProcessState(void* owner)
{
    Enrolments& all = enrolments();
    std::lock_guard<std::mutex> lock(all.mutex);
    std::erase_if(all.list, [owner](const Enrolment& e) { return e.owner == owner; });
}

void resetProcessState()
{
    // A copy: a reset may enrol a table it uses for the first time, and must not do so
    // under the lock.
    std::vector<Enrolment> list;
    {
        Enrolments& all = enrolments();
        std::lock_guard<std::mutex> lock(all.mutex);
        list = all.list;
    }
    std::for_each(list.rbegin(), list.rend(), [](const Enrolment& e) { e.reset(e.owner); });
}

size_t enrolledProcessStates()
{
    Enrolments& all = enrolments();
    std::lock_guard<std::mutex> lock(all.mutex);
    return all.list.size();
}

} // namespace plat

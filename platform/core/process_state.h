// The process-wide tables of the platform layer (windows, the posted queue, drawing
// objects, menus, icons, cursors, tray icons, message payloads, procedure tokens, edit
// models) and the one reset that forgets them all. Each table is a function-local
// ProcessState, which enrols itself at its first use, so a table added later is reset
// without a list kept by hand. resetWindowSystem runs the reset; tests call that.
// Enrolment is thread-safe; the reset runs on the UI thread, with no other thread
// drawing or sending.
#pragma once

#include <cstddef>

namespace plat {

// `reset(owner)` runs at every resetProcessState until withdrawProcessState(owner).
void enrolProcessState(void* owner, void (*reset)(void*));
void withdrawProcessState(void* owner);

// Runs every enrolled reset, the latest enrolled first (as static destruction would).
// A reset that makes another table's first use enrols it for the next reset.
void resetProcessState();

// How many tables are enrolled now; for tests.
size_t enrolledProcessStates();

// One process-wide table: a T made at the first use of the function-local instance and
// set back to T {} at every resetProcessState. A table that must do more (take its
// lock, tell the backend) passes its own reset.
template <typename T> class ProcessState {
public:
    using Reset = void (*)(T&);

    explicit ProcessState(Reset reset = [](T& value) { value = T {}; })
        : m_reset(reset)
    {
        enrolProcessState(this, [](void* self) {
            auto* state = static_cast<ProcessState*>(self);
            state->m_reset(state->m_value);
        });
    }
    ~ProcessState() { withdrawProcessState(this); }
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

    T& get() { return m_value; }

private:
    T m_value {};
    Reset m_reset;
};

} // namespace plat

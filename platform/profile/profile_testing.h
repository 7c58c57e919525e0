// Test hooks of the profile functions: lets a test stop a write at its most delicate
// moment. Not for the program itself.
#pragma once

namespace plat {

// Called by every profile write after the new text is written to its temporary file and
// synced, just before that file is renamed over the old one; null: no call.
void setProfileBeforeRenameHook(void (*hook)());

} // namespace plat

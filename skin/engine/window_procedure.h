// The engine's window procedure, installed on every skinned host by skinWindow, and the
// host layout it runs on every size change. Both find their window afresh by handle
// and never keep a record pointer across a call that may send messages, because any
// message to another skinned window may purge and renumber the registry.
#pragma once

#include "platform/core/handles.h"
#include "skin/engine/skin_records.h"

#include <cstdint>

class SkinLookup;

// Purges destroyed records, finds the host's serving record (none: 0, nothing passed
// on), handles the message and passes it on: the message hook first, then the
// procedure the host had before skinning, whose result is returned. The destroyed
// notification (0x90) and colour requests of text boxes skip the hook, and so do keys
// and wheel turns a list took (key_handling.h); the host gets the rest of them.
plat::Lresult skinWindowProcedure(
    plat::Hwnd host, uint32_t message, plat::Wparam wParam, plat::Lparam lParam);

// Places window n's caption buttons against the right edge (a hidden maximise or close
// button's gap closed) and docks every live page window below the caption band.
void hostLayout(int32_t windowNumber);

// The record numbered `windowNumber` while it still belongs to `host`; null when the
// number is out of range or a purge has moved another window onto it.
SkinWindowRecord* skinWindowOf(int32_t windowNumber, plat::Hwnd host);

// Gives back the last whole-window paint's buffer: the displaced object back into the
// memory context, the bitmap deleted, both contexts released; all four handles zeroed.
void releaseBackBuffer(SkinBackBuffer& buffer, plat::Hwnd host);

// The lookups skinGlobals() points at, or a local instance when none is set (the
// lookups keep no state, so either answers the same).
const SkinLookup& skinLookup();

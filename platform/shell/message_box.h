// The modal message box: the application's confirmations (delete a favourite) ask
// it, the backend shows it and returns the button pressed. UI thread only.
#pragma once

#include "platform/core/handles.h"

#include <cstdint>
#include <string>

namespace plat {

// Buttons and icons of the type argument.
constexpr uint32_t MB_OK = 0x00000000;
constexpr uint32_t MB_OKCANCEL = 0x00000001;
constexpr uint32_t MB_YESNOCANCEL = 0x00000003;
constexpr uint32_t MB_YESNO = 0x00000004;
constexpr uint32_t MB_ICONERROR = 0x00000010;
constexpr uint32_t MB_ICONQUESTION = 0x00000020;
constexpr uint32_t MB_ICONWARNING = 0x00000030;
constexpr uint32_t MB_ICONINFORMATION = 0x00000040;

// Results: the button pressed.
constexpr int32_t IDOK = 1;
constexpr int32_t IDCANCEL = 2;
constexpr int32_t IDYES = 6;
constexpr int32_t IDNO = 7;

// Shows `text` under `caption` (both GBK) with the type's buttons and icon, above
// `owner` (0 or a live window), and waits for the answer. Returns the button
// pressed (IDYES, IDNO, ...), or 0 when no box could be shown (no backend, a dead
// owner).
int32_t messageBox(Hwnd owner, const std::string& text, const std::string& caption, uint32_t type);

} // namespace plat

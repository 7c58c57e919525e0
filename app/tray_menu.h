// The tray menu "托盘菜单": built once with the main window, popped up by the tray icon
// and the menu button, and the commands its entries run. The entry "播放" changes its
// caption with playback and "隐藏软件" carries a check mark while the window is hidden.
#pragma once

#include <cstdint>
#include <string>

enum TrayCommand : uint32_t {
    CommandPrevious = 101,
    CommandPlayStop,
    CommandNext,
    CommandChooseStation,
    CommandPlayHistory,
    CommandFavourites,
    CommandAddFavourite,
    CommandHide,
    CommandMinimise,
    CommandWebSite,
    CommandExit,
    CommandSearchStations, // after the others: their ids stay as they were
};

// Builds the menu into appWindows().trayMenu (replacing nothing: call once).
void buildTrayMenu();
void destroyTrayMenu();

// Shows the menu at the pointer and runs the chosen command.
void popUpTrayMenu();
// Runs one command; an unknown id does nothing.
void runTrayCommand(uint32_t command);

// The caption of the play/stop entry.
void setPlayEntryCaption(const std::string& caption);

// "隐藏软件": shows and restores a hidden main window, else minimises and hides it.
void toggleHidden();
// "最小化": minimises a shown main window; a hidden one stays hidden (it is minimised).
void minimiseMainWindow();

// Ends the message loop with exit code 0 (the process then ends and releases the
// globals); the tray icon goes first.
void endProgram();

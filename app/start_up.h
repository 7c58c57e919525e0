// The process entry: globals, their release at exit, the main window, the message
// loop, exit code 0.
#pragma once

// Runs the program on the installed backend with the player component set before
// (setPlayerComponent). Returns the process's exit code: 0 when the user ended it;
// 1 when the main window could not be made or the message loop failed.
int startUp();

// The process entry: globals, their release at exit, the main window, the message
// loop, exit code 0.
#pragma once

// Runs the program; returns the process's exit code (always 0).
int startUp();

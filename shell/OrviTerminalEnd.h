#pragma once
// How the main role ends by its terminal or its session (Ctrl+C where
// `make run` started it, SIGTERM from the session): the first Ctrl+C
// closes every browser window as closing it by hand does, so each changed
// page asks whether to save, and "取消" keeps the client running; a second
// Ctrl+C, or SIGTERM, ends the client and every process of its job at once.
// A client that ends after a Ctrl+C ends by SIGINT, as an interrupted
// program does, so that its shell sees the interrupt.
// Main thread.

// Watched from the first instance's start on.
void WatchTerminalEnd();
// At the very end of the process: ends it by the Ctrl+C that closed it;
// returns when none did.
void EndAsInterrupted();

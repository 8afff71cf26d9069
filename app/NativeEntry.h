#pragma once
// The native entry point the platform shell calls at start: it creates the one
// AppDelegate. Called again in the same process, it destroys the earlier application
// object and keeps the new one; the last one lives until the process ends.

class AppDelegate;

void tuneloreNativeInit();
// The application object the entry point made last (null before the first call).
AppDelegate* tuneloreApplication();
// Destroys it (the end of the process, or of a test).
void tuneloreNativeShutdown();

#pragma once
// The native entry point the platform shell calls at start: it creates the one
// AppDelegate. Called again in the same process, it destroys the earlier application
// object and keeps the new one; the last one lives until the process ends.

class AppDelegate;

void tuneloreNativeInit();

// The same entry point as the Java shell's `static native void nativeInit()` of
// org.tunelore.app.AppActivity calls it. The two parameters are the JNIEnv* and the class,
// unused, taken as plain pointers (their calling convention) so that the JNI headers stay
// in the engine's JNI folder.
extern "C" __attribute__((visibility("default"))) void Java_org_tunelore_app_AppActivity_nativeInit(void* env,
                                                                                                  void* clazz);
// The application object the entry point made last (null before the first call).
AppDelegate* tuneloreApplication();
// Destroys it (the end of the process, or of a test).
void tuneloreNativeShutdown();

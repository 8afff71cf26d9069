#include "app/NativeEntry.h"

#include <memory>

#include "app/AppDelegate.h"
#include "engine/platform/Log.h"

namespace {
std::unique_ptr<AppDelegate>& owner() {
    static std::unique_ptr<AppDelegate> app;
    return app;
}
}  // namespace

void tuneloreNativeInit() {
    engine::logDebug("main", "native entry: creating the application");
    // The earlier object goes before the new one exists: one AppDelegate at a time.
    owner().reset();
    owner() = std::make_unique<AppDelegate>();
}

extern "C" void Java_org_tunelore_app_AppActivity_nativeInit(void*, void*) { tuneloreNativeInit(); }

AppDelegate* tuneloreApplication() { return owner().get(); }

void tuneloreNativeShutdown() { owner().reset(); }

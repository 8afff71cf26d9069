// The Java shell's test hook: AppActivity.runHeadlessScript(String[]) runs the headless
// runner in this process, as the desktop program would with those arguments, so that a
// test on a real JVM drives the whole game while the game's calls into Java go to that
// JVM. Built as its own library (tunelore_script_hook), never into the core.
#include <sstream>
#include <string>
#include <vector>

#include "core/DeploymentSettings.h"
#include "engine/platform/jni/JniJavaBridge.h"
#include "host/CommandLine.h"
#include "host/HeadlessRunner.h"

// The JNI parameters (JNIEnv*, the class, the String[]) and the byte[] result are taken as
// plain pointers: jni.h stays in the engine's JNI folder.
extern "C" __attribute__((visibility("default"))) void* Java_org_tunelore_app_AppActivity_runHeadlessScript(
    void* env, void*, void* argsArray) {
    std::vector<std::string> args = engine::jniStringArray(env, argsArray);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::ostringstream out, err;
    int code = 2;
    const host::CommandLine cl = host::parseCommandLine(int(args.size()), argv.data());
    if (!cl.error.empty()) {
        out << "error " << cl.error << "\n";
    } else {
        for (const auto& [key, value] : cl.settings) DeploymentSettings::setOverride(key, value);
        code = host::runHeadless(cl.runner, out, err);
        DeploymentSettings::reset();  // the next run gives its own settings
    }
    if (!err.str().empty()) out << err.str();
    out << "exit " << code << "\n";
    return engine::jniNewByteArray(env, out.str());
}

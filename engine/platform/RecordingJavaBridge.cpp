#include "engine/platform/RecordingJavaBridge.h"

#include <utility>

namespace engine {

namespace {
// The object every static call answers with; only its address is used.
char gStandInObject;
}  // namespace

RecordingJavaBridge& RecordingJavaBridge::shared() {
    static RecordingJavaBridge bridge;
    return bridge;
}

JavaObject RecordingJavaBridge::callStaticObjectMethod(const std::string& className, const std::string& name,
                                                       const std::string&) {
    if (className.empty() || name.empty()) return JavaObject();
    ++liveObjects_;
    return JavaObject(this, &gStandInObject);
}

bool RecordingJavaBridge::callVoidMethod(const JavaObject& target, const std::string& className,
                                         const std::string& name, const std::string& signature,
                                         std::initializer_list<JavaArg> args) {
    if (!target || className.empty() || name.empty() || !argumentsMatch(signature, args)) return false;
    std::string line = name;
    for (const JavaArg& arg : args) {
        line += ' ';
        line += arg.kind == JavaArg::Kind::BOOLEAN ? (arg.value ? "true" : "false") : std::to_string(arg.value);
    }
    // Bounded, like the audio log: a run that never drains it keeps its first calls.
    if (calls_.size() < 8192) calls_.push_back(std::move(line));
    return true;
}

std::vector<std::string> RecordingJavaBridge::takeCalls() { return std::exchange(calls_, {}); }

void RecordingJavaBridge::releaseObject(void*) { --liveObjects_; }

}  // namespace engine

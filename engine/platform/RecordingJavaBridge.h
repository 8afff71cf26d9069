#pragma once
// RecordingJavaBridge: the Java side of a host without a JVM. Every static object method
// "exists" and answers with a stand-in object; every call of an instance method is
// recorded as a line "NAME ARG..." (booleans as true/false), which the headless runner
// prints as "java NAME ARG..." and tests read back. Main thread only.
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace engine {

class RecordingJavaBridge : public JavaBridge {
public:
    // The stand-in every host without a JVM calls through.
    static RecordingJavaBridge& shared();

    JavaObject callStaticObjectMethod(const std::string& className, const std::string& name,
                                      const std::string& signature) override;
    bool callVoidMethod(const JavaObject& target, const std::string& className, const std::string& name,
                        const std::string& signature, std::initializer_list<JavaArg> args) override;

    // The calls recorded since the last take, oldest first.
    std::vector<std::string> takeCalls();
    // Stand-in objects handed out and not yet released.
    int liveObjects() const { return liveObjects_; }

protected:
    void releaseObject(void* ref) override;

private:
    std::vector<std::string> calls_;
    int liveObjects_ = 0;
};

}  // namespace engine

#pragma once
// JniJavaBridge: the JavaBridge over a real JVM. Built whenever the JDK's jni.h is found;
// this folder is the only place that includes it. When a JVM loads the library, its
// JNI_OnLoad keeps the JavaVM and installs the bridge; calls then run on the calling (the
// engine's main) thread with that thread's environment, attaching the thread once if the
// JVM does not know it yet.
//
// Classes are looked up once and held as global references; objects handed out are global
// references, released with their JavaObject; every local reference is deleted before a
// call returns, and no Java exception is left pending (a failed lookup or a throwing call
// is cleared and reported as an empty result or false).
//
// The helpers below let native methods elsewhere read and make Java strings without
// including jni.h: `env` is the JNIEnv*, the references are the JNI ones.
#include <map>
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace engine {

class JniJavaBridge : public JavaBridge {
public:
    // `vm` is the JavaVM* the library was loaded into.
    explicit JniJavaBridge(void* vm) : vm_(vm) {}
    ~JniJavaBridge() override;

    JavaObject callStaticObjectMethod(const std::string& className, const std::string& name,
                                      const std::string& signature) override;
    bool callVoidMethod(const JavaObject& target, const std::string& className, const std::string& name,
                        const std::string& signature, std::initializer_list<JavaArg> args) override;

    // The JNIEnv* of the calling thread (attached if need be); null when there is none.
    void* environment() const;

protected:
    void releaseObject(void* ref) override;

private:
    // A global reference to the class, looked up on first use; null when it does not exist.
    void* classFor(void* env, const std::string& className);

    void* vm_;
    std::map<std::string, void*> classes_;
};

// The elements of a java.lang.String[] argument as UTF-8 texts (null elements read as "").
std::vector<std::string> jniStringArray(void* env, void* array);
// A new local byte[] holding `bytes` (null when out of memory); Java decodes texts from it,
// which spares UTF-8 the JVM's modified form.
void* jniNewByteArray(void* env, const std::string& bytes);

}  // namespace engine

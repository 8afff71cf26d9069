/*
 * Calls Java methods, named by class, method and signature, through JNI. A call fetches the
 * current thread's environment, finds the class in a cache of global references, looks up the
 * method and invokes it; a Java exception is cleared and shows up as an empty object or false.
 * JNI_OnLoad creates the bridge and installs it as the JavaBridge instance, and JNI_OnUnload takes
 * it down. The class cache is used without a lock.
 */
#include "engine/platform/jni/JniJavaBridge.h"

#include <jni.h>

#include <vector>

namespace engine {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

JNIEnv* asEnv(void* env) { return static_cast<JNIEnv*>(env); }

// True (after clearing it) when a Java exception is pending.
bool clearException(JNIEnv* env) {
    // JNI allows only a few functions while an exception is pending, so it must be cleared before
    // the next lookup or call.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Detaches a thread this bridge attached when the thread ends.
struct AttachedThread {
    // Stays null on threads that were attached already, such as Java's own, which must not be
    // detached here.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread tAttached;

}  // namespace

JniJavaBridge::~JniJavaBridge() {
    JNIEnv* env = asEnv(environment());
    if (!env) return;
    for (auto& entry : classes_)
        if (entry.second) env->DeleteGlobalRef(static_cast<jclass>(entry.second));
}

// An environment is valid only on its own thread, so it is asked for on each use and not stored. A
// thread unknown to the JVM is attached first and noted in tAttached, so that it is detached when
// it ends.
void* JniJavaBridge::environment() const {
    JavaVM* vm = static_cast<JavaVM*>(vm_);
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (got == JNI_OK) return env;
    if (got != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    tAttached.vm = vm;
    return env;
}

// Returns a global reference owned by classes_; callers must not delete it. FindClass wants
// slashes in the name, as in "java/lang/String". On a natively attached thread it searches with
// the system class loader, which may not see the app's classes, whereas a class cached earlier is
// found from there too.
void* JniJavaBridge::classFor(void* envp, const std::string& className) {
    const auto it = classes_.find(className);
    if (it != classes_.end()) return it->second;
    JNIEnv* env = asEnv(envp);
    jclass local = env->FindClass(className.c_str());
    if (clearException(env) || !local) return nullptr;  // not kept: the class may come later
    jclass global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) return nullptr;
    classes_[className] = global;
    return global;
}

JavaObject JniJavaBridge::callStaticObjectMethod(const std::string& className, const std::string& name,
                                                 const std::string& signature) {
    JNIEnv* env = asEnv(environment());
    if (!env) return JavaObject();
    jclass cls = static_cast<jclass>(classFor(env, className));
    if (!cls) return JavaObject();
    jmethodID method = env->GetStaticMethodID(cls, name.c_str(), signature.c_str());
    if (clearException(env) || !method) return JavaObject();
    // No arguments are passed, so the signature must have an empty parameter list and an object as
    // its result.
    jobject local = env->CallStaticObjectMethod(cls, method);
    if (clearException(env) || !local) {
        if (local) env->DeleteLocalRef(local);
        return JavaObject();
    }
    // A local reference is bound to this thread and call; the global one can be kept, and
    // releaseObject() is its counterpart. The local one is deleted at once because on an attached
    // native thread no return to Java would free it.
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    return JavaObject(this, global);
}

bool JniJavaBridge::callVoidMethod(const JavaObject& target, const std::string& className, const std::string& name,
                                   const std::string& signature, std::initializer_list<JavaArg> args) {
    if (!target || !argumentsMatch(signature, args)) return false;
    JNIEnv* env = asEnv(environment());
    if (!env) return false;
    jclass cls = static_cast<jclass>(classFor(env, className));
    if (!cls) return false;
    // The id belongs to className, so target must be an instance of that class or of a subclass.
    jmethodID method = env->GetMethodID(cls, name.c_str(), signature.c_str());
    if (clearException(env) || !method) return false;
    std::vector<jvalue> values;
    for (const JavaArg& arg : args) {
        jvalue v{};
        if (arg.kind == JavaArg::Kind::BOOLEAN)
            v.z = arg.value ? JNI_TRUE : JNI_FALSE;
        else
            v.i = arg.value;
        values.push_back(v);
    }
    // JNI reads the values by the method's signature without checking them, hence the
    // argumentsMatch() test before anything else.
    env->CallVoidMethodA(static_cast<jobject>(target.ref()), method, values.data());
    // False also when the Java method ran and threw; what it did before that remains done.
    return !clearException(env);
}

void JniJavaBridge::releaseObject(void* ref) {
    if (JNIEnv* env = asEnv(environment())) env->DeleteGlobalRef(static_cast<jobject>(ref));
}

// A null element becomes an empty string, so positions match the Java array. The text arrives as
// modified UTF-8, which writes characters above U+FFFF as two three-byte sequences.
std::vector<std::string> jniStringArray(void* envp, void* arrayRef) {
    std::vector<std::string> out;
    JNIEnv* env = asEnv(envp);
    jobjectArray array = static_cast<jobjectArray>(arrayRef);
    if (!env || !array) return out;
    const jsize n = env->GetArrayLength(array);
    for (jsize i = 0; i < n; ++i) {
        jstring s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        if (clearException(env) || !s) {
            out.emplace_back();
            continue;
        }
        const char* chars = env->GetStringUTFChars(s, nullptr);
        out.emplace_back(chars ? chars : "");
        if (chars) env->ReleaseStringUTFChars(s, chars);
        // Freed on each pass, so a long array does not fill the local reference table.
        env->DeleteLocalRef(s);
    }
    return out;
}

// The result is a local reference, valid on this thread until the native method returns to Java.
void* jniNewByteArray(void* envp, const std::string& bytes) {
    JNIEnv* env = asEnv(envp);
    if (!env) return nullptr;
    jbyteArray array = env->NewByteArray(jsize(bytes.size()));
    if (clearException(env) || !array) return nullptr;
    env->SetByteArrayRegion(array, 0, jsize(bytes.size()), reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
}

}  // namespace engine

namespace {
// The bridge of the JVM that loaded the library. It is deleted (its global references
// released) only when the JVM unloads the library; at the end of the process the JVM goes
// first and takes the references with it, so nothing is released after it.
engine::JniJavaBridge* gLoadedBridge = nullptr;
}  // namespace

// The JVM calls this when System.loadLibrary loads the library: from here on the game's
// calls into Java go through this VM.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    delete gLoadedBridge;
    gLoadedBridge = new engine::JniJavaBridge(vm);
    engine::JavaBridge::setInstance(gLoadedBridge);
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    // Uninstalled before it is deleted, so the instance never points to a freed bridge here.
    engine::JavaBridge::setInstance(nullptr);
    delete gLoadedBridge;
    gLoadedBridge = nullptr;
}

#pragma once
// JavaBridge: calls from the native side into the app's Java side, by class name ("org/x/Y",
// slashes), method name and JNI type signature. Two implementations: the JNI bridge
// (engine/platform/jni), which a JVM installs when it loads the library, and the recording
// stand-in (RecordingJavaBridge) that every host without a JVM gets: the desktop program,
// the headless runner and the tests.
//
// Failure is a value: a missing class or method, a null result or a Java exception gives
// an empty JavaObject or false, and the bridge leaves no Java exception pending. Nothing
// is reported to the player.
// Main thread only (the thread the engine runs on; the JNI bridge uses its environment).
#include <initializer_list>
#include <string>

namespace engine {

class JavaBridge;

// A Java object the bridge holds for the caller (a global reference in the JNI bridge),
// released when the handle goes. Move-only; an empty handle is "no object".
class JavaObject {
public:
    JavaObject() = default;
    JavaObject(JavaBridge* owner, void* ref) : owner_(ref ? owner : nullptr), ref_(ref) {}
    JavaObject(JavaObject&& other) noexcept;
    JavaObject& operator=(JavaObject&& other) noexcept;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;
    ~JavaObject();

    explicit operator bool() const { return ref_ != nullptr; }
    void* ref() const { return ref_; }

private:
    void reset();
    JavaBridge* owner_ = nullptr;
    void* ref_ = nullptr;
};

// One argument of a Java call; its kind must match the signature's parameter ('Z' or 'I').
struct JavaArg {
    enum class Kind { BOOLEAN, INT };
    Kind kind;
    int value;
    static JavaArg boolean(bool b) { return {Kind::BOOLEAN, b ? 1 : 0}; }
    static JavaArg integer(int i) { return {Kind::INT, i}; }
};

class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // Calls the static method `name` of `className`, which takes no arguments and returns an
    // object (a signature such as "()Ljava/lang/Object;"). Empty when the class or the method
    // is missing, the call throws, or it returns null.
    [[nodiscard]] virtual JavaObject callStaticObjectMethod(const std::string& className, const std::string& name,
                                                            const std::string& signature) = 0;

    // Calls the instance method `name` of `className` returning void on `target` with `args`.
    // False when `target` is empty, the class or method is missing, the arguments do not match
    // the signature's parameters, or the call throws.
    [[nodiscard]] virtual bool callVoidMethod(const JavaObject& target, const std::string& className,
                                              const std::string& name, const std::string& signature,
                                              std::initializer_list<JavaArg> args) = 0;

    // The bridge calls go through: the one installed last, else the process-wide recording
    // stand-in.
    static JavaBridge* getInstance();
    // Installs `bridge` (not owned; null returns to the stand-in).
    static void setInstance(JavaBridge* bridge);

    // Whether `args` match the parameters of the JNI `signature` one for one ("(ZI)V").
    static bool argumentsMatch(const std::string& signature, std::initializer_list<JavaArg> args);

protected:
    friend class JavaObject;
    // Drops the bridge's hold on an object it handed out.
    virtual void releaseObject(void* ref) = 0;
};

}  // namespace engine

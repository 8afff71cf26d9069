/*
 * Implements the owning handle for Java objects, the choice of the current bridge, and the check
 * of arguments against a signature. A handle gives its reference back through the bridge that made
 * it, so that bridge must outlive its handles.
 */
#include "engine/platform/JavaBridge.h"

#include <utility>

#include "engine/platform/RecordingJavaBridge.h"

namespace engine {

// Emptying the source leaves one handle per reference, so each is released once.
JavaObject::JavaObject(JavaObject&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), ref_(std::exchange(other.ref_, nullptr)) {}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
    if (this != &other) {
        // The object held until now is released before the new one is taken over.
        reset();
        owner_ = std::exchange(other.owner_, nullptr);
        ref_ = std::exchange(other.ref_, nullptr);
    }
    return *this;
}

JavaObject::~JavaObject() { reset(); }

void JavaObject::reset() {
    if (owner_ && ref_) owner_->releaseObject(ref_);
    owner_ = nullptr;
    ref_ = nullptr;
}

namespace {
JavaBridge* gInstalled = nullptr;
}  // namespace

JavaBridge* JavaBridge::getInstance() { return gInstalled ? gInstalled : &RecordingJavaBridge::shared(); }

void JavaBridge::setInstance(JavaBridge* bridge) { gInstalled = bridge; }

bool JavaBridge::argumentsMatch(const std::string& signature, std::initializer_list<JavaArg> args) {
    if (signature.empty() || signature[0] != '(') return false;
    const size_t close = signature.find(')');
    if (close == std::string::npos) return false;
    // For "(ZI)V" the closing bracket is at index 3, so this takes two characters, "ZI".
    const std::string params = signature.substr(1, close - 1);
    if (params.size() != args.size()) return false;  // only one-letter kinds are passed
    size_t i = 0;
    for (const JavaArg& arg : args) {
        const char want = arg.kind == JavaArg::Kind::BOOLEAN ? 'Z' : 'I';
        if (params[i++] != want) return false;
    }
    return true;
}

}  // namespace engine

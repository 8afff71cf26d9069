/*
 * Answers a lookup from two maps in one shared store: overrides first, then the settings file,
 * which is read only once a lookup finds no override. Keeping the maps apart means that loading
 * the file late cannot replace an override.
 */
#include "core/DeploymentSettings.h"

#include <map>

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"

namespace {

struct Store {
    bool loaded = false;
    std::map<std::string, std::string> file;
    std::map<std::string, std::string> overrides;
};

Store& store() {
    static Store s;
    return s;
}

void loadOnce(Store& s) {
    if (s.loaded) return;
    // Set before reading, so a file that yields nothing is not read again on every lookup.
    s.loaded = true;
    const engine::ValueMap root =
        engine::FileUtils::getInstance()->getValueMapFromFile(DeploymentSettings::kFileName);
    for (const auto& [key, value] : root) {
        // Only plain values are settings; a nested dictionary or list is not one.
        const engine::Value::Type type = value.getType();
        if (type == engine::Value::Type::MAP || type == engine::Value::Type::VECTOR) continue;
        s.file[key] = value.asString();
    }
}

}  // namespace

std::string DeploymentSettings::get(const std::string& key) {
    Store& s = store();
    const auto over = s.overrides.find(key);
    if (over != s.overrides.end()) return over->second;
    loadOnce(s);
    const auto it = s.file.find(key);
    return it == s.file.end() ? std::string() : it->second;
}

void DeploymentSettings::setOverride(const std::string& key, const std::string& value) {
    store().overrides[key] = value;
}

// Assigning a new store also clears the loaded flag, which is what makes the file be read again.
void DeploymentSettings::reset() { store() = Store(); }

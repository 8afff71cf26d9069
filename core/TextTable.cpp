/*
 * Copies the entries of a property list into the engine's shared configuration dictionary, where
 * text and integer look them up. load checks both sections before its first write, so a refused
 * file adds nothing.
 */
#include "core/TextTable.h"

#include "engine/base/Value.h"
#include "engine/platform/Configuration.h"
#include "engine/platform/FileUtils.h"

using engine::Value;

bool TextTable::load(const std::string& fileName) {
    const engine::ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(fileName);
    auto metadata = root.find("metadata");
    if (metadata == root.end() || metadata->second.getType() != Value::Type::MAP) return false;
    const engine::ValueMap& meta = metadata->second.asValueMap();
    auto format = meta.find("format");
    if (format == meta.end() || format->second.asInt() != 1) return false;
    auto data = root.find("data");
    if (data == root.end() || data->second.getType() != Value::Type::MAP) return false;
    engine::Configuration* config = engine::Configuration::getInstance();
    // Present keys are skipped, so when two files hold the same key, the one loaded first wins,
    // and loading a file twice changes nothing.
    for (const auto& entry : data->second.asValueMap())
        if (!config->hasKey(entry.first)) config->setValue(entry.first, entry.second);
    return true;
}

std::string TextTable::text(const std::string& key) {
    return engine::Configuration::getInstance()->getValue(key).asString();
}

int TextTable::integer(const std::string& key) { return engine::Configuration::getInstance()->getValue(key).asInt(); }

#pragma once
// DeploymentSettings: the addresses a deployment gives the game: the feedback server the
// forms post to and the host of the policy pages. They come from the content pack's
// "settings.plist" (a dictionary of texts), read through FileUtils once, on the first
// `get`; an override set from the command line (the host's `--setting KEY=VALUE`) wins
// over the file. The code holds no address of its own: an empty value means "not
// configured", and a caller then sends nothing.
// Main thread only.
#include <string>

class DeploymentSettings {
public:
    static constexpr const char* kFeedbackServer = "feedbackServer";
    static constexpr const char* kPolicyHost = "policyHost";
    static constexpr const char* kFileName = "settings.plist";

    // The value of `key`: its override if one was set, else the file's entry as text,
    // else "" (also when the file is missing or is not a dictionary).
    static std::string get(const std::string& key);

    // Makes `key` read as `value` from now on, whatever the file says.
    static void setOverride(const std::string& key, const std::string& value);

    // Forgets the file's values and every override, so the next `get` reads the file
    // again (a test, or a run that switches content packs).
    static void reset();
};

#pragma once
// Speech: spoken words as PCM, made by the `espeak-ng` program (found on PATH; an American
// English voice). The text goes in through a file and the program is started from an
// argument vector, so no text is ever read as an option or by a shell. The same text and
// rate always give the same samples.
// Any thread; each call uses its own temporary files.
#include <string>
#include <vector>

namespace host {

// `text` spoken at `wordsPerMinute`, as samples in [-1, 1] at `sampleRate`, with the
// silence around the words trimmed. False, with a reason in `error`, when the program is
// missing or fails.
[[nodiscard]] bool speak(const std::string& text, int wordsPerMinute, int sampleRate, std::vector<double>* samples,
                         std::string* error);

}  // namespace host

#pragma once
// `tunelore content build DIR`, `tunelore content check DIR` and
// `tunelore content import MUSIC_DIR PACK_DIR [--seed N]`.

namespace host {

// argv[0] is "content"; returns the process exit code.
int runContentCommand(int argc, char** argv);

}  // namespace host

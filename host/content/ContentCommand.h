#pragma once
// `tunelore content build DIR` and `tunelore content check DIR`.

namespace host {

// argv[0] is "content"; returns the process exit code.
int runContentCommand(int argc, char** argv);

}  // namespace host

#pragma once

// The source tree this program was built from: a program run from its build
// folder finds its data files there.
[[nodiscard]] const char *SourceTreeFolder();

// The build folder the program was built in; an installed program lies elsewhere
// and never reads the source tree.
[[nodiscard]] const char *BuildTreeFolder();

#pragma once

// The source tree this program was built from: a program run from its build
// folder finds its data files there.
[[nodiscard]] const char *SourceTreeFolder();

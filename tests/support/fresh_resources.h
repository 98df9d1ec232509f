#pragma once
// A new resource manager with the client's resource types, reading loose
// files only (no archives), for tests and benchmarks that load by name.
// False when the manager could not be made.
bool MakeFreshResourceManager();

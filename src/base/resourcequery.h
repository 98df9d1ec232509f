#pragma once
// Whether the resource manager finds a resource of a name (in its type's
// folder, archives first). The client configuration and the user-interface
// path look-up ask it; the resource manager installs the answer when it is
// made. Without it nothing exists.
#include <string>

using ResourceExistsQuery = bool (*)(const std::string& name);

void SetResourceExistsQuery(ResourceExistsQuery query);
bool ResourceExists(const std::string& name);

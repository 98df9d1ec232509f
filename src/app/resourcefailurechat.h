#pragma once
// A resource that fails to load is reported in a box and, once the window
// manager exists, in three chat lines: the failure, the name and the path.

// Routes the resource manager's failure lines to the window manager's chat
// line message. Called once the window manager is made.
void RouteResourceFailuresToChat();

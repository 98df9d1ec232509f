#pragma once
// Makes the window factory build the windows of the login flow by their ids.
void RegisterLoginFlowWindows();

#pragma once
// Makes the window factory build the windows of the login flow and the
// character windows by their ids.
void RegisterLoginFlowWindows();

#pragma once
// The browser control over the platform's web view: pages shown inside the
// game in a window kept over the host rectangle; addresses converted between
// the client's CP949 and the view's UTF-8.
#include <memory>

class CBrowserControl;

// A control not yet opened; its Open fails when no web view can be made.
std::unique_ptr<CBrowserControl> MakeWebViewControl();

#pragma once
// Which of the deployment's web-service endpoints this client speaks to:
// chosen by the server type of the client configuration and the launch tag,
// the same way for every service that keeps settings on the web.
#include <optional>
#include <string>

// "http://<host>:3000", to which a service adds its path; empty when the
// configuration names no host; nothing for a server type without a web
// service.
std::optional<std::string> ChooseWebServiceEndpoint();

#pragma once
// Which of the deployment's web-service endpoints this client speaks to:
// chosen by the server type of the client configuration and the launch tag,
// the same way for every service that keeps settings on the web.
#include <string>

// Null for a server type without a web service.
const std::string* ChooseWebServiceEndpoint();

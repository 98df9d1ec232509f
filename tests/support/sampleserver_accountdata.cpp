// The sample server's web service for the account-linked settings: the
// client loads them once the player chose the server and saves what changed
// when the player quits. The sample account has none kept there (the
// client's own files keep its key bindings), and every save is taken.
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "support/httpserver.h"
#include "support/sampleserver.h"

namespace sample {

void SampleServer::ServeAccountData(uint16_t port) {
    try {
        accountData_ = std::make_unique<testsupport::HttpLoopbackServer>(port);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("the sample account settings server ") + e.what() +
                                 (std::strstr(e.what(), std::strerror(EADDRINUSE))
                                      ? " (the port is taken: is a sample server already running?)"
                                      : ""));
    }
    // "Type" 2: the reply is good and holds no settings.
    testsupport::HttpReply load;
    load.pieces = {"{\"Type\": 2}"};
    accountData_->SetReply(kAccountDataLoadPath, load);
    testsupport::HttpReply save;
    save.pieces = {"{}"};
    accountData_->SetReply(kAccountDataSavePath, save);
    // Anything else is no page of the service.
    testsupport::HttpReply none;
    none.status = 404;
    none.pieces = {""};
    accountData_->SetReply(none);
}

}  // namespace sample

// The sample server's web pages, shown inside the game: the game's page (with
// a link that opens a window of its own, which the game shows in a pop-up
// browser), and the social link's sign-in. The sign-in takes any account
// id with a token, as the sample takes the sample account's password, and
// ends, through the network's sign-in page, on the link's success page;
// without them it ends on the failure page.
// The posting service takes every upload.
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/httpserver.h"
#include "support/sampleserver.h"

namespace sample {
namespace {

// The value of `name` in the request's query ("" when absent).
std::string QueryValue(const std::string& path, const std::string& name) {
    const size_t query = path.find('?');
    if (query == std::string::npos) return {};
    size_t at = query + 1;
    while (at < path.size()) {
        size_t end = path.find('&', at);
        if (end == std::string::npos) end = path.size();
        const std::string pair = path.substr(at, end - at);
        const size_t eq = pair.find('=');
        if (pair.substr(0, eq) == name) return eq == std::string::npos ? std::string() : pair.substr(eq + 1);
        at = end + 1;
    }
    return {};
}

const testsupport::HttpHeaders kHtml = {{"Content-Type", "text/html; charset=utf-8"}};

testsupport::HttpReply Page(const std::string& title, const std::string& body) {
    testsupport::HttpReply reply;
    reply.pieces = {"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
                    "</title></head><body style=\"font-family: sans-serif; background: #f4efe6\"><h1>" + title +
                    "</h1>" + body + "</body></html>"};
    return reply;
}

testsupport::HttpAnswer Redirect(const std::string& path) {
    testsupport::HttpAnswer answer;
    answer.reply.status = 302;
    answer.reply.pieces = {""};
    answer.headers = {{"Location", path}, {"Content-Type", "text/html"}};
    return answer;
}

// A query value shown in a page: digits and letters only.
std::string HtmlText(const std::string& value) {
    std::string text;
    for (char c : value.substr(0, 32))
        if (std::isalnum(static_cast<unsigned char>(c))) text += c;
    return text;
}

}  // namespace

std::vector<std::string> SampleServer::PageRequests() const {
    std::vector<std::string> paths;
    if (pages_)
        for (const testsupport::HttpRequest& request : pages_->Requests()) paths.push_back(request.path);
    return paths;
}

std::string SampleServer::PagesHost() const { return pages_ ? pages_->Host() : std::string(); }

void SampleServer::ServePages(uint16_t port) {
    try {
        pages_ = options_.pagesAddress ? std::make_unique<testsupport::HttpLoopbackServer>(options_.pagesAddress, port)
                                       : std::make_unique<testsupport::HttpLoopbackServer>(port);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("the sample web pages server ") + e.what() +
                                 (std::strstr(e.what(), std::strerror(EADDRINUSE))
                                      ? " (the port is taken: is a sample server already running?)"
                                      : ""));
    }
    pages_->SetReply(kGamePagePath,
                     Page("Tervalon sample world",
                          "<p>This page is shown inside the game.</p>"
                          "<p><a id=\"news\" href=\"/news\" target=\"_blank\">News</a> opens in a window of its "
                          "own.</p>"));
    pages_->SetReply("/news", Page("Sample world news", "<p>The monster of the sample field is back.</p>"));
    for (const char* path : {kGamePagePath, "/news"}) pages_->SetHeaders(path, kHtml);
    // A signed-in account is sent on to the network's sign-in page, which
    // moves on to the success page by itself (to the failure page when the
    // link is refused); the rest go to the failure page at once.
    pages_->SetHandler(kSignInPath, [](const testsupport::HttpRequest& request) {
        const std::string account = HtmlText(QueryValue(request.path, "AID"));
        if (account.empty() || QueryValue(request.path, "AuthToken").empty()) return Redirect(kLinkFailPath);
        return Redirect(std::string(kNetworkSignInPath) + "?account=" + account);
    });
    pages_->SetHandler(kNetworkSignInPath, [this](const testsupport::HttpRequest& request) {
        const std::string account = HtmlText(QueryValue(request.path, "account"));
        if (account.empty()) return Redirect(kLinkFailPath);
        testsupport::HttpAnswer answer;
        const bool refused = options_.linkRefused;
        answer.reply = Page("Signing in", "<p>" + std::string(refused ? "Not linking" : "Linking") +
                                              " the sample account " + account + ".</p><script>location.replace(\"" +
                                              (refused ? kLinkFailPath : kLinkSuccessPath) + "\");</script>");
        answer.headers = kHtml;
        return answer;
    });
    for (const auto& result : {std::pair{kLinkSuccessPath, Page("Linked", "<p>The account is linked.</p>")},
                               std::pair{kLinkFailPath, Page("Not linked", "<p>The sign-in failed.</p>")}}) {
        pages_->SetHandler(result.first, [this, page = result.second](const testsupport::HttpRequest&) {
            if (options_.beforeLinkResult) options_.beforeLinkResult();
            return testsupport::HttpAnswer{page, kHtml};
        });
    }
    testsupport::HttpReply uploaded;
    uploaded.pieces = {"{}"};
    pages_->SetReply(kUploadPath, uploaded);
    testsupport::HttpReply none = Page("Not found", "<p>No such page.</p>");
    none.status = 404;
    pages_->SetReply(none);
}

}  // namespace sample

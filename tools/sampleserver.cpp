// The sample server for trying the client on the sample world:
//   sampleserver [LOGIN_PORT]
// listens on 127.0.0.1 only (the account server at LOGIN_PORT, 17000 unless
// given, the character and map servers and the account settings' web
// service on the next three ports, the login window's token server on the
// client's own port, the web pages on port 3000) until it is stopped.
#include <signal.h>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <pthread.h>

#include "support/sampleserver.h"

namespace {

bool ParsePort(const char* text, uint16_t& port) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 65532) return false;
    port = static_cast<uint16_t>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    uint16_t loginPort = sample::kLoginPort;
    if (argc > 2 || (argc == 2 && !ParsePort(argv[1], loginPort))) {
        std::fprintf(stderr, "usage: sampleserver [LOGIN_PORT]   (1..65532; the next three ports are used too)\n");
        return 2;
    }
    sample::SampleServer::Options options;
    options.ports = sample::SampleServer::FixedPorts(loginPort);
    options.log = [](const std::string& line) {
        std::printf("sampleserver: %s\n", line.c_str());
        std::fflush(stdout);
    };
    // The servers' threads inherit the blocked signals; the main thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        sample::SampleServer server(options);
        const sample::SampleServer::Ports ports = server.Listening();
        std::printf("sampleserver: listening on %s: account %u, character %u, map %u, account settings %u, "
                    "login token %u, web pages %u; account \"%s\", password \"%s\"\n",
                    sample::kHost, ports.account, ports.character, ports.map, ports.accountData, ports.altLogin, ports.pages,
                    sample::kAccount, sample::kPassword);
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stopSignals, &signal);
        std::printf("sampleserver: stopped\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sampleserver: %s\n", e.what());
        return 1;
    }
    return 0;
}

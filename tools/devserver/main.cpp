/*
 * Runs the development server as a command-line program. The words of the command line become
 * server options and, if asked for, a setup for the next new player. `serve` then blocks the
 * ending signals, starts the server and sleeps until one of them arrives, while the server answers
 * calls and client log records are copied to the error output. Errors travel as exceptions up to
 * `main`, which turns them into exit codes.
 */
#include <csignal>
#include <iostream>

#include "devserver/DevServer.h"
#include "domain/codec.h"
#include "domain/proto/common.pb.h"
#include "platform/core/numbers.h"

namespace {

using devserver::DevServer;

constexpr int HIGHEST_PORT = 65535;
constexpr auto USAGE = R"(Usage: quorbits-devserver [OPTION]...
Stands in for the sign-in, content and game servers of Quorbits, on 127.0.0.1, until it is interrupted.

  --port NUMBER     the port (default 8470; 0 takes any free one)
  --content FOLDER  the built content (default: the folder "content" of this program's build)
  --data FILE       the database of players (default: they are forgotten at the end)
  --player NAME     the next new player starts as newcomer (default), afterTutorial or veteran
  --help            shows this text
)";

// The names are also written out in `USAGE`, which has to be kept in step by hand.
const std::map<std::string, DevServer::Setup> PLAYERS = {{"newcomer", devserver::players::newcomer},
                                                         {"afterTutorial", devserver::players::afterTutorial},
                                                         {"veteran", devserver::players::veteran}};

struct Arguments {
    DevServer::Options options;
    // Stays empty without --player, and then `serve` prepares nobody.
    DevServer::Setup player;
};

int portFrom(const std::string& text) {
    const int port = numbers::intFromText(text);
    // Printing the number again and comparing it with the input accepts only the plain form:
    // "8470" passes, while "08470", "+8470" and "8470x" differ from their printed number and are
    // refused.
    if (text != std::to_string(port) || port < 0 || port > HIGHEST_PORT)
        throw std::invalid_argument("Not a port: " + text);
    return port;
}

Arguments parse(const std::vector<std::string>& words) {
    // The link leads to the running program. Removing the file name and then its folder gives the
    // build folder, so /build/bin/server looks for /build/content.
    const auto buildFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    Arguments arguments{.options = {.content = buildFolder / "content", .port = DevServer::DEFAULT_PORT}};
    // Options come in pairs of name and value, hence the step of 2. If an option is repeated, the
    // last value counts.
    for (size_t index = 0; index < words.size(); index += 2) {
        const std::string& option = words[index];
        // Has to come before the value is read, because the last word has no successor.
        if (index + 1 == words.size()) throw std::invalid_argument("Unknown or incomplete option: " + option);
        const std::string& value = words[index + 1];

        if (option == "--port") {
            arguments.options.port = portFrom(value);
        } else if (option == "--content") {
            arguments.options.content = value;
        } else if (option == "--data") {
            arguments.options.dataFile = value;
        } else if (option == "--player" && PLAYERS.contains(value)) {
            arguments.player = PLAYERS.at(value);
        } else {
            // Also reached by --player with a name that is not in `PLAYERS`, which is why the
            // message includes the value.
            throw std::invalid_argument("Unknown option: " + option + " " + value);
        }
    }
    return arguments;
}

void printClientLog(const DevServer::ReceivedCall& call) {
    if (call.name != "UserService/log") return;
    try {
        // A record that cannot be decoded is reported below and does not throw into the server
        // that called this observer.
        const auto record = domain::decode<domain::LogRequest>(call.request);
        std::cerr << "client " << domain::LogRequest::LogLevel_Name(record.level()) << " " << record.logger_name()
                  << ": " << record.message() << std::endl;
    } catch (const domain::DecodeError& error) {
        std::cerr << "unreadable client log: " << error.what() << std::endl;
    }
}

void serve(const Arguments& arguments) {
    // Blocked before the server's threads exist, so that only the wait below receives them.
    sigset_t endings;
    sigemptyset(&endings);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&endings, signal);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    DevServer server(arguments.options);
    if (arguments.player) server.prepare(arguments.player);
    server.observeCalls(printClientLog);
    // Asks the server for the port, since option 0 leaves the choice open until the server runs.
    // The line comes after the preparation and the observer, so whoever waits for it finds both in
    // place.
    std::cout << "Listening on http://127.0.0.1:" << server.port() << std::endl;

    int received = 0;
    // Waking up here lets the function return normally, so `server` is destroyed in the usual way
    // instead of the signal ending the process at once.
    sigwait(&endings, &received);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    // Looked for before parsing, so that it works in any position, without a value and beside
    // options that would be refused.
    if (std::ranges::count(words, "--help") > 0) {
        std::cout << USAGE;
        return 0;
    }
    try {
        serve(parse(words));
        return 0;
    } catch (const std::invalid_argument& error) {
        // This handler must stay above the one for `std::exception`, its base class, which would
        // otherwise catch bad arguments too and leave out the usage text.
        std::cerr << error.what() << "\n\n" << USAGE;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}

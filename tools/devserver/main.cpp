// devserver: the local content server for running and testing the app (DevServer.h).
#include <pthread.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "Configs/AppSetting.h"
#include "DevServer.h"
#include "SamplePlans.h"
#include "engine/Json.h"
#include "engine/Xxtea.h"

namespace {

constexpr const char* kHelp = R"(usage: devserver --content DIR --data DIR [options]
       devserver --data DIR --add-account PHONE     (the password is the first line of the input)
       devserver --data DIR --certify PHONE:CARSTYLE

Serves the app's API on 127.0.0.1 from a content folder (the sample content that tools/sample-content
writes into the build folder), keeping accounts, sessions and plans in DIR/devserver.sqlite. Every
call's signature is checked as the real server checks it; a call that fails gets the error envelope.

  --content DIR          api/<endpoint path>.json reply data, assets/ asset files
  --data DIR             the SQLite file and uploaded pictures; kept across restarts
  --port N               the port (default: a free one)
  --port-file FILE       writes the port there once the server listens
  --build-settings FILE  the app's build settings, whose storage key enciphers replies
                         (default: the build's resources/Config/AppSetting.json)
  --enciphered-replies   reply data travels enciphered (SaltData)
  --signed-links         the web configuration turns signed asset links on
  --session-hours N      how long a session lasts (default 720)
  --faults-enabled       answers the control address of faults (below)
  --add-account PHONE    adds an account with that phone unless one exists, and ends; with
                         --content, the new account gets the content's sample plans (plans/)
  --certify PHONE:ID     certifies that account as an owner of the car style (its profile's
                         CertifiedCars, the voting screen's owner page), and ends
  --help                 this text

Point the app at it with: quillane --server http://127.0.0.1:PORT/ --mall-server http://127.0.0.1:PORT/mall/

Faults for tests, over HTTP while it runs with --faults-enabled:
  curl -d '{"path":"Api/Config/GetConfig","kind":"status","value":500,"count":1}' http://127.0.0.1:PORT/devserver/faults
  curl -X DELETE http://127.0.0.1:PORT/devserver/faults
  kinds: delay (value ms), slow (an asset file sent in pieces over value ms), status (value: HTTP status, 401 on a download path such as "assets/"),
  cut (no body), truncate (half a body), expire-session (the device's sessions expire);
  path: the start of the request path ("" for all); count: requests hit (default 1, -1 all).
  Verification codes (ApplySMS) are printed on the output.
)";

// Wrong usage ends with status 2, while the exceptions caught in this file end with 1, so a script
// can tell them apart.
int Usage(const std::string& problem) {
    std::cerr << "devserver: " << problem << "\n(devserver --help tells the options)\n";
    return 2;
}

// Adds the account unless the phone has one, and says which happened; the password is never shown.
int AddAccount(const devserver::Options& options, const std::string& phone) {
    // The password comes from the input and not from an argument, which would show in the process
    // list. An empty first line is refused like missing input, before any folder or database is
    // created.
    std::string password;
    if (!std::getline(std::cin, password) || password.empty())
        return Usage("--add-account reads the password from the input");
    try {
        // This mode may be the first to use the data folder, so the folder is made before the
        // database in it is opened.
        std::filesystem::create_directories(options.data);
        devserver::DevStore store(options.data / "devserver.sqlite", options.lifetimes, options.clock);
        const std::optional<int64_t> added = store.CreateAccount(phone, password);
        // Plans go only to an account created by this call and only when a content folder was
        // given. For a phone that already has an account nothing is added, yet the status is still
        // 0.
        const int plans =
            added && !options.content.empty() ? devserver::AddSamplePlans(store, *added, options.content) : 0;
        std::cout << "devserver: account " << phone << (added ? " added" : " exists already") << std::endl;
        if (plans) std::cout << "devserver: sample plans given to " << phone << ": " << plans << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "devserver: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

// Certifies the phone's account as an owner of the car style "PHONE:ID".
int Certify(const devserver::Options& options, const std::string& owner) {
    const size_t colon = owner.find(':');
    // Zero stands for "no valid id". A missing colon, text that is no number and a number too
    // large for int all leave it at 0, so the one check below covers them together with negative
    // ids. "555:42" gives phone 555 and car style 42.
    int carStyle = 0;
    try {
        carStyle = colon == std::string::npos ? 0 : std::stoi(owner.substr(colon + 1));
    } catch (const std::exception&) {
    }
    if (carStyle <= 0) return Usage("--certify needs PHONE:CARSTYLE");
    try {
        // No folder is created here, unlike in AddAccount, because the account has to exist
        // already.
        devserver::DevStore store(options.data / "devserver.sqlite", options.lifetimes, options.clock);
        const std::optional<devserver::Account> account = store.AccountByPhone(owner.substr(0, colon));
        if (!account) return Usage("no account has the phone " + owner.substr(0, colon));
        store.Certify(account->id, carStyle);
        std::cout << "devserver: " << owner.substr(0, colon) << " certified for car style " << carStyle << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "devserver: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    devserver::Options options;
    // The resources macro must expand to a string literal, since it is joined to the path at
    // compile time. An empty portFile, newAccount or certified means that the option was not
    // given.
    std::string buildSettings = QUILLANE_RESOURCES_DIR "/Config/AppSetting.json", portFile, newAccount, certified;
    int port = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Taking a value also advances the loop's index, so the value is not read as an option
        // afterwards: in "--port 8080" the loop goes on behind 8080. At the end of the arguments
        // it gives null and the index stays.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--help") {
            // Help ends the run as soon as it is reached, so options after it are not looked at,
            // while a wrong option before it has already ended the run with the usage error.
            std::cout << kHelp;
            return 0;
        } else if (a == "--enciphered-replies") {
            options.encipheredReplies = true;
        } else if (a == "--signed-links") {
            options.signedLinks = true;
        } else if (a == "--faults-enabled") {
            options.faultsEnabled = true;
        } else if (a == "--content" || a == "--data" || a == "--port" || a == "--port-file" ||
                   a == "--build-settings" || a == "--session-hours" || a == "--add-account" || a == "--certify") {
            const std::string* v = value();
            if (!v) return Usage(a + " needs a value");
            // An option given twice keeps its last value, as each one overwrites the same
            // variable.
            if (a == "--content") options.content = *v;
            if (a == "--data") options.data = *v;
            if (a == "--port-file") portFile = *v;
            if (a == "--build-settings") buildSettings = *v;
            if (a == "--add-account") newAccount = *v;
            if (a == "--certify") certified = *v;
            if (a == "--port" || a == "--session-hours") {
                int number = 0;
                try {
                    // stoi throws both for text that does not start with a number and for a number
                    // outside the range of int; either way the answer is the usage error.
                    number = std::stoi(*v);
                } catch (const std::exception&) {
                    return Usage(a + " needs a number");
                }
                // Hours are stored as seconds, so 720 becomes 2,592,000. The number is widened
                // before the multiplication, because from 596,524 hours on the product no longer
                // fits a 32-bit int.
                if (a == "--port")
                    port = number;
                else
                    options.lifetimes.session = int64_t{number} * 3600;
            }
        } else {
            return Usage("unknown option " + a);
        }
    }
    // The account modes come before the checks for serving because they need the data folder but
    // neither the content's api/ folder nor the build settings. When both are given, adding an
    // account wins and the certification is not carried out.
    if (!newAccount.empty())
        return options.data.empty() ? Usage("--add-account needs --data") : AddAccount(options, newAccount);
    if (!certified.empty()) return options.data.empty() ? Usage("--certify needs --data") : Certify(options, certified);
    if (options.content.empty() || options.data.empty()) return Usage("--content and --data are needed");
    if (!std::filesystem::is_directory(options.content / "api"))
        return Usage(options.content.string() + " holds no api/ folder");

    std::ifstream settingsFile(buildSettings);
    // A file that cannot be opened becomes an error value of the same kind as failed parsing, so
    // the check below handles both with one message.
    const auto setting =
        settingsFile ? engine::json::FromJson<AppSetting>(std::string(std::istreambuf_iterator<char>(settingsFile), {}))
                     : engine::Error{};
    if (!setting) return Usage("cannot read the build settings " + buildSettings);
    // The settings hold the storage key enciphered, with their own Identifier as the key to it. It
    // is deciphered on every start, even without --enciphered-replies, so unusable settings stop
    // the server before it binds a port.
    const std::optional<std::string> key = engine::Xxtea::DecryptFromBase64(setting->Key, setting->Identifier);
    if (!key) return Usage("the build settings' storage key does not decipher");
    // The options must be complete by now, as the server is constructed from them next.
    options.replyKey = *key;

    try {
        devserver::DevServer server(options);
        // Port 0 asks for a free port, so from here on the bound port is the one to report, not
        // the requested one. A result of 0 means that binding failed.
        const int bound = server.Bind(port);
        if (bound == 0) {
            std::cerr << "devserver: cannot listen on 127.0.0.1:" << port << (port ? " (is the port in use?)" : "")
                      << "\n";
            return 1;
        }
        // SIGINT and SIGTERM stop the server from a thread of its own, outside any signal handler.
        sigset_t stopping;
        sigemptyset(&stopping);
        sigaddset(&stopping, SIGINT);
        sigaddset(&stopping, SIGTERM);
        // The mask is set before the stopper thread starts because new threads inherit it. sigwait
        // needs the signals blocked: in a thread that left them unblocked, their default action
        // would end the process without Stop being called.
        pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
        std::thread stopper([&server, stopping] {
            int signal = 0;
            sigwait(&stopping, &signal);
            server.Stop();
        });
        // Without detaching, leaving this block by an exception or after Listen returns would
        // destroy a joinable thread, which calls std::terminate.
        stopper.detach();
        std::cout << "devserver: listening on " << server.Address() << std::endl;
        if (!portFile.empty()) {
            // The port is written under a temporary name and the file closed before it is renamed,
            // so a script waiting for portFile never finds it empty or half written. Both names
            // lie in the same folder, which keeps the rename within one file system.
            std::ofstream out(portFile + ".part");
            out << bound << "\n";
            out.close();
            std::filesystem::rename(portFile + ".part", portFile);
        }
        // The main thread serves from here; a signal reaches it through the stopper's call of
        // Stop, after which the run ends with status 0.
        server.Listen();
    } catch (const std::exception& e) {
        std::cerr << "devserver: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

/*
 * Turns the command line into either a running server or one change to the store, and gives back
 * the exit status. run_command_line separates the general options from the command's own words,
 * settles where the store is, and passes both on. Each command checks its words before it calls
 * open_school, so that bad arguments leave the store untouched. Errors go through fail, which
 * prints to standard error and returns the status its caller passes up. Results go to standard
 * output.
 */
#include "server/commands.h"

#include <grp.h>
#include <malloc.h>
#include <signal.h>
#include <sodium.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <istream>
#include <optional>

#include "core/standard_input.h"
#include "core/words.h"
#include "core/text.h"
#include "records/school.h"
#include "server/api.h"
#include "server/http.h"
#include "server/oneroster.h"

namespace server {

namespace {

// Only marked for translation here: run_command_line puts it through translated() when it prints
// it.
const char* const HELP = N_(
    "Usage: quorvik-server [--listen HOST:PORT] [--records WHERE] [--site DIR]\n"
    "                      [--tls-cert FILE --tls-key FILE] [--public-url URL] [--trusted-proxy ADDR]\n"
    "       quorvik-server teacher add NAME [--password-stdin]\n"
    "       quorvik-server class add NAME --teacher NAME\n"
    "       quorvik-server pupils add CODE NAME...\n"
    "       quorvik-server pupils import CODE FILE\n"
    "       quorvik-server pupils import CODE DIR --oneroster-class SOURCEDID\n"
    "       quorvik-server pupils forget CODE NAME\n"
    "       quorvik-server forget-before YYYY-MM-DD\n"
    "\n"
    "Serves the Quorvik Plus web edition and its API to a school: pupils sign in by\n"
    "their class's code and their name, teachers with a password, and the answers\n"
    "are kept in the pupils' records (an SQLite file, or postgresql://...).\n"
    "\n"
    "  --listen HOST:PORT    where to listen (default 127.0.0.1:8080)\n"
    "  --records WHERE       the store: QUORVIK_RECORDS, else /etc/default/quorvik-server's\n"
    "  --site DIR            the web edition's files (default: the installed site)\n"
    "  --tls-cert FILE, --tls-key FILE   serve HTTPS (else plain HTTP, for the loopback\n"
    "                        or behind a reverse proxy)\n"
    "  --public-url URL      the origin the server is reached at (https://school.example)\n"
    "  --trusted-proxy ADDR  the reverse proxy whose X-Forwarded-For is believed\n"
    "\n"
    "The commands set up the same store: `class add` prints the class's code,\n"
    "which the pupils type (or open /?class=CODE); `teacher add` asks for the\n"
    "password twice on the terminal, or reads one line with --password-stdin.\n"
    "\n"
    "Exit status: 0 done, 1 failed (the store), 2 bad arguments.\n");

// Gives back the status it was handed, so that a caller can print the reason and return in one
// statement.
int fail(const std::string& message, int status) {
    std::fprintf(stderr, _("quorvik-server: %s\n"), message.c_str());
    return status;
}

int bad_arguments(const std::string& message) { return fail(message + _(" (see quorvik-server --help)"), BAD_INPUT); }

// The store's location from a file of NAME=VALUE lines, as /etc/default's are.
std::string location_in(const char* path) {
    // A file that cannot be opened yields no lines, so it gives the same empty result as one
    // without the setting.
    std::ifstream in(path);
    std::string line;
    std::string found;
    while (std::getline(in, line)) {
        // The name must start the line: one that is indented or commented out is passed over. When
        // several lines match, the last one wins.
        if (!line.starts_with("QUORVIK_RECORDS=")) continue;
        // 16 is the length of "QUORVIK_RECORDS=".
        found = line.substr(16);
        // One matching pair of quotes is taken off, so "/a b" in quotes becomes /a b. The size
        // check keeps a lone quote from counting as both the first and the last.
        if (found.size() >= 2 && (found.front() == '"' || found.front() == '\'') && found.back() == found.front())
            found = found.substr(1, found.size() - 2);
    }
    return found;
}

// --records, else QUORVIK_RECORDS, else the service's defaults, else the user's file.
std::string store_location(const std::string& given) {
    // The first place that is not empty wins, so an empty --records or an empty variable counts as
    // not given.
    if (!given.empty()) return given;
    if (!records::environment("QUORVIK_RECORDS").empty()) return records::environment("QUORVIK_RECORDS");
    std::string configured = location_in(QUORVIK_SERVER_DEFAULTS);
    return configured.empty() ? records::records_location() : configured;
}

// Run as root on a file in a folder of another user's (the service's state
// folder), a command writes as that user, so that the service reads it.
bool as_owner_of_folder(const std::string& location, int& status) {
    // Without root there is no right to change user, and a PostgreSQL store has no folder whose
    // owner matters.
    if (geteuid() != 0 || records::is_postgres(location)) return true;
    // The slash is kept: /srv/q/records.db gives /srv/q/. Without a slash, rfind gives npos, npos
    // + 1 wraps to 0 and the folder is empty, which the next check leaves as it is.
    std::string folder = location.substr(0, location.rfind('/') + 1);
    struct stat about {};
    // A folder that cannot be looked at, or that is root's own, leaves the process running as
    // root.
    if (folder.empty() || stat(folder.c_str(), &about) != 0 || about.st_uid == 0) return true;
    // The groups go first and the user last, because after setuid the process no longer has the
    // right to change its groups. Root's setuid also replaces the saved user, so the change holds
    // until the process ends.
    if (setgroups(0, nullptr) == 0 && setgid(about.st_gid) == 0 && setuid(about.st_uid) == 0) return true;
    status = fail(format_text(_("cannot write as the owner of %s"), folder.c_str()), FAILED);
    return false;
}

// Null means that the reason is already printed and status is set: the caller just returns status.
// The user is changed before the store is opened, so that files made by the opening belong to the
// folder's owner.
std::unique_ptr<records::School> open_school(const std::string& location, int& status) {
    if (!as_owner_of_folder(location, status)) return nullptr;
    std::string why_not;
    auto school = records::School::open(location, why_not);
    if (!school) status = fail(records::shown_location(location) + ": " + why_not, FAILED);
    return school;
}

// One line from the terminal, not shown as it is typed.
bool read_hidden(const char* prompt, std::string& line) {
    // The prompt goes to standard error, which keeps it out of output that is piped elsewhere.
    std::fputs(prompt, stderr);
    termios before{};
    // This fails when standard input is no terminal; then there are no settings to change or put
    // back.
    bool terminal = tcgetattr(0, &before) == 0;
    if (terminal) {
        termios quiet = before;
        // Only the echo is turned off. The terminal still hands over whole lines, so correcting
        // with backspace works.
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also throws away what was typed before the prompt, which would otherwise be
        // read as the start of the password.
        tcsetattr(0, TCSAFLUSH, &quiet);
    }
    StandardInput input;
    bool read = static_cast<bool>(std::getline(input.stream(), line));
    // Put back whether or not a line was read, or the shell would be left without echo.
    if (terminal) tcsetattr(0, TCSAFLUSH, &before);
    // The Enter that ended the line was not echoed, so the cursor is moved to a new line here.
    std::fputs("\n", stderr);
    return read;
}

constexpr std::size_t SHORTEST_PASSWORD = 8;

// Takes the name and the option in either order, gets the password and checks it, and only then
// opens the store. The store is handed the hash, not the password.
int teacher_add(const std::vector<std::string>& words, const std::string& location) {
    bool from_stdin = false;
    std::vector<std::string> names;
    for (const std::string& word : words) {
        if (word == "--password-stdin")
            from_stdin = true;
        else if (word.starts_with("-"))
            return bad_arguments(format_text(_("unknown option %s"), word.c_str()));
        else
            names.push_back(word);
    }
    if (names.size() != 1) return bad_arguments(_("teacher add takes one NAME"));
    std::string password, again;
    // From standard input the password is read once, without a repeat: the second reading is there
    // to catch slips in typing that cannot be seen.
    if (from_stdin) {
        StandardInput input;
        if (!std::getline(input.stream(), password)) return bad_arguments(_("no password on standard input"));
    } else {
        // Without the option, a pipe is refused rather than silently read as if someone were
        // typing.
        if (!isatty(0)) return bad_arguments(_("no terminal to type the password on: use --password-stdin"));
        if (!read_hidden(_("Password: "), password) || !read_hidden(_("Password again: "), again))
            return bad_arguments(_("no password typed"));
        if (password != again) return bad_arguments(_("the two passwords differ"));
    }
    if (password.size() < SHORTEST_PASSWORD)
        return bad_arguments(format_text(_("a password of at least %zu characters"), SHORTEST_PASSWORD));
    int status = DONE;
    auto school = open_school(location, status);
    if (!school) return status;
    Passwords passwords;
    std::string hash = passwords.hash(password);
    // sodium_memzero is used because a plain memset of memory that is not read again may be
    // optimized away. With --password-stdin the second string is empty and nothing is cleared in
    // it.
    sodium_memzero(password.data(), password.size());
    sodium_memzero(again.data(), again.size());
    bool added = false;
    // Two outcomes are kept apart: a false return is a failure of the store, while added left
    // false means that the name is taken.
    if (hash.empty() || !school->add_teacher(names[0], hash, added)) return fail(school->why_not(), FAILED);
    if (!added) return fail(format_text(_("there is a teacher named %s already"), names[0].c_str()), FAILED);
    return DONE;
}

// A command's words: the one option it takes with its value, and the rest;
// false with the status said for an option it does not take.
bool option_and_rest(const std::vector<std::string>& words, const char* option, std::string& value,
                     std::vector<std::string>& rest, int& status) {
    // For the option --teacher, the words 7B --teacher Kim give the value Kim and the rest 7B. A
    // repeated option keeps its last value.
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The word after the option is taken as its value even if it starts with a dash. As the
        // last word, the option has no value and falls to the refusal below.
        if (words[i] == option && i + 1 < words.size()) {
            value = words[++i];
        } else if (words[i].starts_with("-")) {
            status = bad_arguments(format_text(_("unknown option %s"), words[i].c_str()));
            return false;
        } else {
            rest.push_back(words[i]);
        }
    }
    return true;
}

// Checks the words, then the teacher, then draws a code until one is free, and adds the class
// under it.
int class_add(const std::vector<std::string>& words, const std::string& location) {
    std::vector<std::string> names;
    std::string teacher;
    int status = DONE;
    if (!option_and_rest(words, "--teacher", teacher, names, status)) return status;
    // An empty teacher means that --teacher was left out or given an empty value.
    if (names.size() != 1 || teacher.empty()) return bad_arguments(_("class add takes one NAME and --teacher NAME"));
    // CLASS/NAME names a pupil of a class in the report.
    if (names[0].find('/') != std::string::npos || names[0].empty()) return bad_arguments(_("a class's name has no /"));
    auto school = open_school(location, status);
    if (!school) return status;
    std::optional<records::Teacher> found;
    // Looked up before a code is drawn, so that a mistyped teacher is reported by name and no
    // class is made.
    if (!school->teacher(teacher, found)) return fail(school->why_not(), FAILED);
    if (!found) return fail(format_text(_("there is no teacher named %s"), teacher.c_str()), FAILED);
    // A code already taken is drawn again; a name taken is the teacher's to change.
    for (int tries = 0; tries < 20; ++tries) {
        // Each round draws a new code and asks the store for it. The limit of 20 rounds ends the
        // loop even when each draw is taken.
        std::string code = new_class_code();
        std::optional<records::SchoolClass> taken;
        bool added = false;
        if (!school->class_by_code(code, taken)) return fail(school->why_not(), FAILED);
        if (taken) continue;
        if (!school->add_class(names[0], code, teacher, added)) return fail(school->why_not(), FAILED);
        // The code was just found free, so a refusal to add is put down to the class's name, and
        // another draw would not help.
        if (!added) return fail(format_text(_("there is a class named %s already"), names[0].c_str()), FAILED);
        // The bare code is all that goes to standard output, so a script can capture it.
        std::printf("%s\n", code.c_str());
        return DONE;
    }
    return fail(_("no free class code found"), FAILED);
}

// The class of a code, or a failure said.
std::optional<records::SchoolClass> class_of(records::School& school, const std::string& code, int& status) {
    // An empty result means that the failure is already printed and status is set, whether the
    // store failed or the code is unknown.
    std::optional<records::SchoolClass> found;
    // The lookup uses the form that class_code_as_kept gives, while the message below shows the
    // code as it was typed.
    if (!school.class_by_code(class_code_as_kept(code), found))
        status = fail(school.why_not(), FAILED);
    else if (!found)
        status = fail(format_text(_("no class has the code %s"), code.c_str()), FAILED);
    return found;
}

// The common end of `pupils add` and both kinds of import. The names are all checked before the
// store is opened, so one bad name refuses the whole list and nobody is added.
int add_names(const std::string& location, const std::string& code, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (name.empty() || name.find('/') != std::string::npos) return bad_arguments(_("a pupil's name is empty or has a /"));
    int status = DONE;
    auto school = open_school(location, status);
    if (!school) return status;
    auto found = class_of(*school, code, status);
    if (!found) return status;
    int added = 0;
    // The number printed is the one add_pupils sets, not the length of the list.
    if (!school->add_pupils(found->id, names, added)) return fail(school->why_not(), FAILED);
    // TRANSLATORS: English says "pupils" for 1 too.
    std::printf(P_("%d pupils added to %s.\n", "%d pupils added to %s.\n", static_cast<unsigned long>(added)), added,
                found->name.c_str());
    return DONE;
}

// Picks the action by the first word. The second is the class's code in each of them, and what the
// remaining words mean depends on the action.
int pupils(const std::vector<std::string>& words, const std::string& location) {
    // This check is what makes words[1] and begin() + 2 below valid.
    if (words.size() < 2) return bad_arguments(_("pupils add|import|forget CODE ..."));
    const std::string& what = words[0];
    const std::string& code = words[1];
    std::vector<std::string> rest(words.begin() + 2, words.end());
    if (what == "add") {
        if (rest.empty()) return bad_arguments(_("pupils add CODE NAME..."));
        return add_names(location, code, rest);
    }
    if (what == "import") {
        std::string roster_class;
        std::vector<std::string> paths;
        int status = DONE;
        // Only import takes an option of its own. With add, the remaining words are handed on as
        // names without a search for options.
        if (!option_and_rest(rest, "--oneroster-class", roster_class, paths, status)) return status;
        if (paths.size() != 1) return bad_arguments(_("pupils import CODE FILE, or CODE DIR --oneroster-class SOURCEDID"));
        rest = paths;
        // With a class's id the path is read as OneRoster data; without it, as plain text with one
        // name on each line.
        if (!roster_class.empty()) {
            std::string error;
            bool unreadable = false;
            std::optional<std::vector<std::string>> names = oneroster_pupils(rest[0], roster_class, error, &unreadable);
            // No list at all is an error: status 1 if the data could not be read, 2 if it was read
            // but is not acceptable. A list without names is a failure too, with status 1.
            if (!names) return fail(error, unreadable ? FAILED : BAD_INPUT);
            if (names->empty()) return fail(error, FAILED);
            return add_names(location, code, *names);
        }
        std::ifstream in(rest[0]);
        if (!in) return fail(format_text(_("%s cannot be read"), rest[0].c_str()), FAILED);
        std::vector<std::string> names;
        for (std::string line; std::getline(in, line);) {
            // A file with Windows line ends leaves a carriage return here. It goes first, since
            // the trimming below stops at anything but spaces and tabs.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // A line of blanks alone is emptied here, as npos erases to the end. The next search
            // then finds nothing, npos + 1 wraps to 0, and erasing from 0 in an empty string is
            // allowed.
            line.erase(0, line.find_first_not_of(" \t"));
            line.erase(line.find_last_not_of(" \t") + 1);
            // Blank lines are skipped, or add_names would refuse the whole file for an empty name.
            if (!line.empty()) names.push_back(line);
        }
        return add_names(location, code, names);
    }
    if (what == "forget") {
        if (rest.size() != 1) return bad_arguments(_("pupils forget CODE NAME"));
        int status = DONE;
        auto school = open_school(location, status);
        if (!school) return status;
        auto found = class_of(*school, code, status);
        if (!found) return status;
        // 0 stands for no such pupil: it is still 0 after a lookup that worked but found nobody.
        std::int64_t pupil = 0;
        if (!school->class_pupil(found->id, rest[0], pupil)) return fail(school->why_not(), FAILED);
        if (!pupil) return fail(format_text(_("there is no %s in %s"), rest[0].c_str(), found->name.c_str()), FAILED);
        records::Forgotten forgotten;
        if (!school->forget_pupil(pupil, forgotten)) return fail(school->why_not(), FAILED);
        // TRANSLATORS: English says "answers" for 1 too.
        std::printf(P_("%s forgotten: %d answers deleted.\n", "%s forgotten: %d answers deleted.\n",
                       static_cast<unsigned long>(forgotten.answers)),
                    rest[0].c_str(), forgotten.answers);
        return DONE;
    }
    return bad_arguments(format_text(_("unknown command pupils %s"), what.c_str()));
}

int forget_before(const std::vector<std::string>& words, const std::string& location) {
    // The date is completed to the first second of its day in UTC: 2024-09-01 is tried as
    // 2024-09-01T00:00:00Z. A result of 0 is taken as not a date.
    if (words.size() != 1 || records::seconds_since_1970(words[0] + "T00:00:00Z") == 0)
        return bad_arguments(_("forget-before takes a date, YYYY-MM-DD"));
    int status = DONE;
    auto school = open_school(location, status);
    if (!school) return status;
    int answers = 0;
    if (!school->forget_before(words[0], answers)) return fail(school->why_not(), FAILED);
    // TRANSLATORS: English says "answers" for 1 too.
    std::printf(P_("%d answers from before %s deleted.\n", "%d answers from before %s deleted.\n",
                   static_cast<unsigned long>(answers)),
                answers, words[0].c_str());
    return DONE;
}

// Runs until a stop signal comes. The order matters: signals are blocked, the store is opened
// once, and only then does the listening start.
int serve(const Options& options) {
    // SIGTERM and SIGINT wait here for the main thread; the library's threads
    // are made with them blocked.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGTERM);
    sigaddset(&stopping, SIGINT);
    // New threads inherit this mask. If one of them had the signals unblocked, it could receive
    // SIGTERM with its default action, and the process would end without http.stop.
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    // Writing to a connection that the client has closed then gives an error for that connection,
    // instead of ending the process.
    signal(SIGPIPE, SIG_IGN);
    // The request threads share the C library's heaps, not one each.
    mallopt(M_ARENA_MAX, 2);
    {
        // The store made or brought up to date before the first request.
        std::string why_not;
        // The opened store is let go at once: what counts is that a store which cannot be used
        // stops the start, before any client can connect.
        if (!records::School::open(options.records, why_not))
            return fail(records::shown_location(options.records) + ": " + why_not, FAILED);
    }
    // Made before Http, which refers to it, and so destroyed after it: the listening has stopped
    // by the time the API goes.
    Api api(options);
    Http http(api);
    std::string why_not;
    if (!http.start(why_not)) return fail(why_not, FAILED);
    std::fprintf(stderr, _("quorvik-server: listening on %s://%s\n"), options.tls_cert.empty() ? "http" : "https",
                 http.listening().c_str());
    int signal_number = 0;
    // The main thread sleeps here for the whole life of the server, while the library's threads
    // answer the requests.
    sigwait(&stopping, &signal_number);
    // The requests under way finish; the service is gone within 5 seconds.
    http.stop(4);
    return DONE;
}

}  // namespace

int run_command_line(const std::vector<std::string>& arguments) {
    // This has to come before other use of libsodium. It gives 1 when already started, so only a
    // negative result is a failure.
    if (sodium_init() < 0) return fail(_("libsodium cannot start"), FAILED);
    Options options;
    options.site = QUORVIK_SITE_DIR;
    std::string records_given;
    std::vector<std::string> words;
    // --help and --version act as soon as they are met, so a mistake after them goes unnoticed.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--help") {
            std::fputs(translated(HELP), stdout);
            return DONE;
        }
        if (a == "--version") {
            std::fputs("quorvik-server (Quorvik Plus) " QUORVIK_VERSION "\n", stdout);
            return DONE;
        }
        // Points at the setting that the next argument fills, or is null for a word of the
        // command. General options may therefore stand anywhere: class add 7B --records x
        // --teacher Kim leaves class add 7B --teacher Kim for the command.
        std::string* value = a == "--listen"          ? &options.listen
                             : a == "--records"       ? &records_given
                             : a == "--site"          ? &options.site
                             : a == "--tls-cert"      ? &options.tls_cert
                             : a == "--tls-key"       ? &options.tls_key
                             : a == "--public-url"    ? &options.public_url
                             : a == "--trusted-proxy" ? &options.trusted_proxy
                                                      : nullptr;
        if (value) {
            if (i + 1 == arguments.size()) return bad_arguments(format_text(_("%s takes a value"), a.c_str()));
            *value = arguments[++i];
        } else {
            words.push_back(a);
        }
    }
    options.records = store_location(records_given);
    // The two differ in being empty exactly when one was given without the other.
    if (options.tls_cert.empty() != options.tls_key.empty()) return bad_arguments(_("--tls-cert and --tls-key go together"));
    if (!options.public_url.empty() && !options.public_url.starts_with("https://") &&
        !options.public_url.starts_with("http://"))
        return bad_arguments(_("--public-url takes https://HOST"));
    // The last colon is the one before the port, also in [::1]:8080.
    std::size_t colon = options.listen.rfind(':');
    // An empty port and one with anything but digits are refused here, for commands as well as for
    // serving. Its range is checked by listen_address when the server starts.
    if (colon == std::string::npos || colon + 1 == options.listen.size() ||
        options.listen.find_first_not_of("0123456789", colon + 1) != std::string::npos)
        return bad_arguments(format_text(_("--listen takes HOST:PORT, not %s"), options.listen.c_str()));
    if (words.empty()) return serve(options);
    std::vector<std::string> rest(words.begin() + 1, words.end());
    // The word add is dropped, so the command gets only its own arguments.
    if (words[0] == "teacher" && !rest.empty() && rest[0] == "add")
        return teacher_add({rest.begin() + 1, rest.end()}, options.records);
    if (words[0] == "class" && !rest.empty() && rest[0] == "add")
        return class_add({rest.begin() + 1, rest.end()}, options.records);
    if (words[0] == "pupils") return pupils(rest, options.records);
    if (words[0] == "forget-before") return forget_before(rest, options.records);
    // Options unknown to the loop above are kept as words, since they may be a command's own. One
    // in the first place belongs to no command.
    if (words[0].starts_with("-")) return bad_arguments(format_text(_("unknown option %s"), words[0].c_str()));
    return bad_arguments(format_text(_("unknown command %s"), words[0].c_str()));
}

}  // namespace server

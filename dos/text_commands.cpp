/*
 * Runs TYPE and ECHO against an output they are handed, and works out from a command line which
 * output that is. split_redirection comes first; open_redirection turns its target into a printer,
 * a file or an output that drops everything, and null means the console stays in use. The commands
 * themselves cannot tell which one they write to.
 */
#include "dos/text_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <optional>

#include "core/text.h"
#include "core/words.h"
#include "dos/drives.h"
#include "dos/printer.h"

namespace {

// Owns the stream, which must not be null. The destructor's fclose writes out what stdio still
// buffers, so the file is complete only once this object is gone.
class FileOutput : public CommandOutput {
public:
    explicit FileOutput(std::FILE* file) : file_(file) {}
    ~FileOutput() override { std::fclose(file_); }
    void write(std::string_view bytes) override { std::fwrite(bytes.data(), 1, bytes.size(), file_); }

private:
    std::FILE* file_;
};

class NoOutput : public CommandOutput {
public:
    void write(std::string_view) override {}
};

}  // namespace

void type_file(std::string_view arguments, CommandOutput& out) {
    std::string_view typed = first_word(trim_blanks(arguments));
    std::optional<std::string> name = typed.empty() ? std::nullopt : host_path(typed);
    // A missing file prints nothing: while a worksheet prints, nothing else
    // may appear on the screen.
    if (!name) return;
    int fd = open(name->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) out.write(std::string_view(buffer, static_cast<std::size_t>(n)));
    close(fd);
}

void echo_text(std::string_view arguments, CommandOutput& out) {
    std::string_view text = trim_blanks(arguments);
    out.write(text.empty() ? std::string_view(_("ECHO is on")) : text);
    out.write("\r\n");
}

Redirection split_redirection(std::string_view line) {
    Redirection redirection;
    std::size_t arrow = line.find('>');
    if (arrow == std::string_view::npos) {
        redirection.command = line;
        return redirection;
    }
    // For "DIR >>LOG /W" the command is first "DIR ", append becomes true, the target is "LOG",
    // and "/W" is put back to give "DIR  /W".
    redirection.command = line.substr(0, arrow);
    std::string_view rest = line.substr(arrow + 1);
    if (!rest.empty() && rest.front() == '>') {
        redirection.append = true;
        rest.remove_prefix(1);
    }
    // The blanks go first so that the target starts at the front of rest, and target.size() below
    // skips exactly that word.
    rest = trim_blanks(rest);
    std::string_view target = first_word(rest);
    redirection.target = target;
    // Words after the target still belong to the command, as in "ECHO A >F B".
    std::string_view after = trim_blanks(rest.substr(target.size()));
    if (!after.empty()) redirection.command += " " + std::string(after);
    return redirection;
}

std::unique_ptr<CommandOutput> open_redirection(const Redirection& redirection, CommandOutput& console, Printer& printer) {
    // A line that ends in a bare ">" also comes here with an empty target and stays on the
    // console.
    if (redirection.target.empty()) return nullptr;
    // Checked before any path is made, so PRN does not create a file of that name. The result
    // refers to the printer, which must outlive it.
    if (is_printer_device(redirection.target)) return std::make_unique<PrinterOutput>(printer);
    std::optional<std::string> name = host_path(redirection.target);
    if (std::FILE* file = name ? std::fopen(name->c_str(), redirection.append ? "ab" : "wb") : nullptr)
        return std::make_unique<FileOutput>(file);
    console.write(_("File creation error\n"));
    return std::make_unique<NoOutput>();
}

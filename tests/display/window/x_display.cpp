/*
 * Runs up to two Xvfb servers as child processes and lets a test see and drive windows on them as
 * an outside X client. start_private_display comes first: it points DISPLAY at its server, and the
 * window functions connect to whatever DISPLAY names at the moment of the call. They share no
 * connection; a Connection object opens one per call and closes it on return. The servers' process
 * ids, names and failure reasons live in one static struct, so a repeated start returns the
 * earlier result and the exit handlers can find what to stop.
 */
#include "display/window/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>

namespace {

constexpr int START_TIMEOUT_MILLISECONDS = 10000;

// The test program's X servers, each started once and stopped at its exit:
// one for the whole program, as the atexit handlers that stop them can
// reach nothing else.
struct XServers {
    // A process id of 0 means that no server is running; stop() puts it back to 0.
    pid_t server = 0, laptop_server = 0;
    bool started = false;
    std::string failure;  // why the private display could not start, once it could not
    std::string laptop_name, laptop_failure;
} servers;

// The test for a positive id matters because kill() with 0 or -1 signals whole groups of
// processes. Waiting after the signal reaps the child, and the reset to 0 makes a second call do
// nothing.
void stop(pid_t& started) {
    if (started > 0) {
        kill(started, SIGTERM);
        waitpid(started, nullptr, 0);
        started = 0;
    }
}
void stop_server() { stop(servers.server); }
void stop_laptop_server() { stop(servers.laptop_server); }

// A failed request (a window gone or moved half off the screen) fails the call, not the test program.
int note_error(Display*, XErrorEvent*) { return 0; }

struct Connection {
    // The comma operator installs the handler before the connection opens, as Xlib's default
    // handler ends the process on a request error. The null name makes Xlib read DISPLAY.
    Display* display = (XSetErrorHandler(note_error), XOpenDisplay(nullptr));
    ~Connection() {
        if (display) XCloseDisplay(display);
    }
};

}  // namespace

namespace {

// Xvfb with one screen of that size on a free display: its number, or "" with the reason.
std::string start_xvfb(const char* size, pid_t& started, std::string& why_not) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
        why_not = "no pipe for Xvfb";
        return "";
    }
    pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives a test program that died
        close(pipe_fds[0]);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        std::string fd = std::to_string(pipe_fds[1]);
        // Xvfb writes the number of the display it picked to the pipe. Without -noreset it would
        // reset itself when its last client leaves, which happens here after a call whose
        // Connection was the only one.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size, "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        // _exit skips the exit handlers inherited through fork. With exit(), a failed start of the
        // second server would run stop_server in the child and end the first server.
        _exit(127);
    }
    // The parent must give up its own write end; otherwise a child that dies early would bring no
    // end of file, and the poll below would sit out its full timeout.
    close(pipe_fds[1]);
    if (child < 0) {
        close(pipe_fds[0]);
        why_not = "cannot start Xvfb";
        return "";
    }
    // Stored before the display number is known, so that the caller can stop a server that runs
    // but never reported one.
    started = child;
    std::string number;
    pollfd waiting{pipe_fds[0], POLLIN, 0};
    // The timeout applies to each character, not to the whole start. The bytes '9', '7', newline
    // give "97"; end of file, a read error or a timeout also ends the loop.
    while (poll(&waiting, 1, START_TIMEOUT_MILLISECONDS) > 0) {
        char ch;
        if (read(pipe_fds[0], &ch, 1) != 1 || ch == '\n') break;
        number += ch;
    }
    close(pipe_fds[0]);
    if (number.empty()) why_not = "Xvfb is not installed or did not start";
    return number;
}

}  // namespace

bool start_private_display(std::string& why_not) {
    // Both outcomes are remembered: a success returns at once, and a failure is reported again
    // without another attempt.
    if (servers.started) return true;
    if (!servers.failure.empty()) {
        why_not = servers.failure;
        return false;
    }
    std::string number = start_xvfb("1600x1200x24", servers.server, servers.failure);
    if (number.empty()) {
        stop_server();
        why_not = servers.failure;
        return false;
    }
    std::atexit(stop_server);
    // Child programs inherit these settings. Removing WAYLAND_DISPLAY and naming SDL's x11 driver
    // keeps their windows off a Wayland desktop the tests may be run from.
    setenv("DISPLAY", (":" + number).c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    servers.started = true;
    return true;
}

std::string start_laptop_display(std::string& why_not) {
    if (!servers.laptop_name.empty()) return servers.laptop_name;
    // The private display is started first if need be, and its reason for failing is written into
    // laptop_failure, so that failure is also kept for later calls.
    if (!servers.laptop_failure.empty() || !start_private_display(servers.laptop_failure)) {
        why_not = servers.laptop_failure;
        return "";
    }
    std::string number = start_xvfb("1366x768x24", servers.laptop_server, servers.laptop_failure);
    if (number.empty()) {
        stop_laptop_server();
        why_not = servers.laptop_failure;
        return "";
    }
    std::atexit(stop_laptop_server);
    return servers.laptop_name = ":" + number;
}

bool capture_window(unsigned long window, Screenshot& shot) {
    Connection x;
    if (!x.display) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x.display, window, &attributes)) return false;
    XImage* image = XGetImage(x.display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    XSync(x.display, False);
    if (!image) return false;
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.pixels.resize(static_cast<std::size_t>(shot.width * shot.height));
    for (int y = 0; y < shot.height; ++y)
        for (int x0 = 0; x0 < shot.width; ++x0) {
            unsigned long p = XGetPixel(image, x0, y);
            // The mask's trailing zero bits give the shift: with a red mask of 0xFF0000 it is 16,
            // and the pixel 0x123456 yields 0x12. Reading the masks from the image avoids assuming
            // a channel order.
            std::uint32_t r = static_cast<std::uint32_t>((p & image->red_mask) >> __builtin_ctzl(image->red_mask));
            std::uint32_t g = static_cast<std::uint32_t>((p & image->green_mask) >> __builtin_ctzl(image->green_mask));
            std::uint32_t b = static_cast<std::uint32_t>((p & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
            shot.pixels[static_cast<std::size_t>(y * shot.width + x0)] = r << 16 | g << 8 | b;
        }
    XDestroyImage(image);
    return true;
}

unsigned long find_window(const std::string& title_prefix) {
    Connection x;
    if (!x.display) return 0;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    unsigned long found = 0;
    // Only direct children of the root are searched, from the bottom of the stacking order up, so
    // of several matches the lowest window wins. A window manager that puts windows into frames
    // would hide their titles from this search.
    if (!XQueryTree(x.display, DefaultRootWindow(x.display), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        char* name = nullptr;
        if (XGetWindowAttributes(x.display, children[i], &attributes) && attributes.map_state == IsViewable &&
            XFetchName(x.display, children[i], &name) && name) {
            // A result of 0 from rfind limited to position 0 means that the title begins with the
            // prefix.
            if (std::string(name).rfind(title_prefix, 0) == 0) found = children[i];
        }
        if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
}

std::string window_class(unsigned long window) {
    Connection x;
    if (!x.display) return "";
    XClassHint hint{};
    if (!XGetClassHint(x.display, window, &hint)) return "";
    std::string name = hint.res_class ? hint.res_class : "";
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return name;
}

std::pair<int, int> window_icon_size(unsigned long window) {
    Connection x;
    if (!x.display) return {0, 0};
    Atom type;
    int format;
    unsigned long count, left;
    unsigned char* data = nullptr;
    std::pair<int, int> size{0, 0};
    // Asks for two 32-bit items from offset 0, the width and height that precede the first icon's
    // pixels. A window without the property gives a count of 0 and so keeps 0 × 0.
    if (XGetWindowProperty(x.display, window, XInternAtom(x.display, "_NET_WM_ICON", False), 0, 2, False,
                           XA_CARDINAL, &type, &format, &count, &left, &data) == Success &&
        data && count == 2) {
        // Xlib hands over format 32 data as an array of long, even where long has 64 bits.
        const long* values = reinterpret_cast<const long*>(data);
        size = {static_cast<int>(values[0]), static_cast<int>(values[1])};
    }
    if (data) XFree(data);
    return size;
}

void type_into(unsigned long window, const std::string& text) {
    Connection x;
    if (!x.display) return;
    // XTEST key events carry no target window; the server delivers them to the one with the focus.
    XSetInputFocus(x.display, window, RevertToParent, CurrentTime);
    for (char ch : text) {
        KeySym symbol = ch == '\n' ? XK_Return : XStringToKeysym(std::string(1, ch).c_str());
        // A capital is typed as its small letter's key with Shift held: 'K' becomes Shift down, k
        // down, k up, Shift up.
        if (ch >= 'A' && ch <= 'Z') symbol = XStringToKeysym(std::string(1, static_cast<char>(ch - 'A' + 'a')).c_str());
        KeyCode code = XKeysymToKeycode(x.display, symbol);
        bool shifted = ch >= 'A' && ch <= 'Z';
        KeyCode shift = XKeysymToKeycode(x.display, XK_Shift_L);
        if (shifted) XTestFakeKeyEvent(x.display, shift, True, CurrentTime);
        XTestFakeKeyEvent(x.display, code, True, CurrentTime);
        XTestFakeKeyEvent(x.display, code, False, CurrentTime);
        if (shifted) XTestFakeKeyEvent(x.display, shift, False, CurrentTime);
        XSync(x.display, False);
    }
}

void ask_to_close(unsigned long window) {
    Connection x;
    if (!x.display) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x.display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x.display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window, which decides
    // itself whether to close; this call does not wait for that.
    XSendEvent(x.display, window, False, NoEventMask, &event);
    XSync(x.display, False);
}

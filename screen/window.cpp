#include "screen/window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "screen/line_editor.h"
#include "screen/virtual_screen.h"
#include "screen/window_icon.h"

namespace {

constexpr std::uint32_t BLINK_MILLISECONDS = 500;
constexpr int POLL_MILLISECONDS = 100;  // how soon a stop signal is seen
constexpr int POLL_SLICE_MILLISECONDS = 10;  // between looks at the event queue
constexpr int TITLE_BAR_ALLOWANCE = 64;
constexpr int CTRL_C = 3;
constexpr int EXTENDED_KEY = 0;  // arrows, function keys: no character, as on the BIOS keyboard
constexpr int NO_KEY = -1;

bool is_extended(SDL_Scancode code) {
    return (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) ||
           (code >= SDL_SCANCODE_INSERT && code <= SDL_SCANCODE_UP);
}

// The character of a key that makes no text event of its own, else NO_KEY.
int key_character(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return '\r';
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return '\t';
        case SDLK_ESCAPE: return 27;
        default: break;
    }
    if ((key.keysym.mod & KMOD_CTRL) && key.keysym.sym >= SDLK_a && key.keysym.sym <= SDLK_z)
        return key.keysym.sym - SDLK_a + 1;
    if (is_extended(key.keysym.scancode)) return EXTENDED_KEY;
    return NO_KEY;
}

// Text events come in UTF-8; the screen knows single bytes only (Latin-1 at most).
void append_text(const char* text, std::deque<int>& keys) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        if (*p < 0x80) {
            keys.push_back(*p++);
        } else if ((*p >> 5) == 0x6 && (p[1] >> 6) == 0x2) {
            unsigned code = (p[0] & 0x1Fu) << 6 | (p[1] & 0x3Fu);
            if (code < 256) keys.push_back(static_cast<int>(code));
            p += 2;
        } else {
            ++p;  // beyond Latin-1, or a stray byte: nothing the screen could show
        }
    }
}

const char* program_name() { return program_invocation_short_name; }

bool named_in_environment(const char* name) {
    const char* value = SDL_getenv(name);
    return value && *value;
}

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::open(std::string& why_not, const std::string& font_directory) {
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    if (!load_console_font(font_directory + "/" + SHORT_CELL_FONT, backend->short_cells_, why_not) ||
        !load_console_font(font_directory + "/" + TALL_CELL_FONT, backend->tall_cells_, why_not))
        return nullptr;
    if (backend->short_cells_.height != 8 || backend->tall_cells_.height != 14) {
        why_not = "the console fonts in " + font_directory + " do not have 8 and 14 pixel rows";
        return nullptr;
    }
    if (!named_in_environment("DISPLAY") && !named_in_environment("WAYLAND_DISPLAY") &&
        !named_in_environment("SDL_VIDEODRIVER")) {
        why_not = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none)";
        return nullptr;
    }
    // The program's own signal handlers stop it; SDL must not take them over.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The picture is drawn in memory: the plain window framebuffer shows it, no GL needed.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The window's class names its desktop entry, quorvik-plus-addition and the like;
    // SDL reads it when the video starts.
    std::string window_class = std::string("quorvik-plus-") + program_name();
    std::transform(window_class.begin(), window_class.end(), window_class.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    setenv("SDL_VIDEO_X11_WMCLASS", window_class.c_str(), 1);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", window_class.c_str(), 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why_not = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Without a display SDL falls back to drawing where nobody sees it.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !named_in_environment("SDL_VIDEODRIVER")) {
        why_not = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none)";
        return nullptr;
    }
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    PictureGeometry tallest = picture_geometry(14);
    backend->scale_ = std::max(1, std::min(usable.w / tallest.width, (usable.h - TITLE_BAR_ALLOWANCE) / tallest.height));
    std::string title = std::string("Quorvik Plus - ") + program_name();
    // Shown at the first picture, at the size of the program's video mode.
    backend->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        tallest.width * backend->scale_, tallest.height * backend->scale_,
                                        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!backend->window_) {
        why_not = std::string("the window cannot be opened (") + SDL_GetError() + ")";
        return nullptr;  // the destructor ends SDL
    }
    if (SDL_Surface* icon = create_window_icon()) {
        SDL_SetWindowIcon(backend->window_, icon);
        SDL_FreeSurface(icon);
    }
    SDL_StartTextInput();
    return backend;
}

WindowBackend::~WindowBackend() {
    if (canvas_) SDL_FreeSurface(canvas_);
    if (window_) SDL_DestroyWindow(window_);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

const ConsoleFont& WindowBackend::font_for(const PictureGeometry& geometry) const {
    return geometry.cell_height == tall_cells_.height ? tall_cells_ : short_cells_;
}

void WindowBackend::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    scale_ = place_picture(event.window.data1, event.window.data2, geometry_).scale;
                    stale_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED: stale_ = true; break;
                default: break;
            }
            break;
        case SDL_KEYDOWN: {
            int character = key_character(event.key);
            if (character == CTRL_C) throw InputEnded{2};  // as in the terminal
            if (character != NO_KEY) keys_.push_back(character);
            break;
        }
        case SDL_TEXTINPUT: append_text(event.text.text, keys_); break;
        default: break;
    }
}

// Window events only: typed keys stay queued for the reads that want them.
void WindowBackend::take_window_events() {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_SYSWMEVENT) > 0) handle(event);
}

bool WindowBackend::cursor_shown(bool typing) const {
    return typing && ((SDL_GetTicks() - typing_since_) / BLINK_MILLISECONDS) % 2 == 0;
}

void WindowBackend::draw(bool typing) {
    take_window_events();
    if (closed_) return;
    const VirtualScreen& screen = virtual_screen();
    // Modes other than the two EGA ones (the -1 of the program's end) keep the picture's size.
    if (screen.video_mode == 14 || screen.video_mode == 16) {
        PictureGeometry wanted = picture_geometry(screen.video_mode);
        if (!(wanted == geometry_) || !visible_) {
            geometry_ = wanted;
            SDL_SetWindowMinimumSize(window_, geometry_.width, geometry_.height);
            SDL_SetWindowSize(window_, geometry_.width * scale_, geometry_.height * scale_);
            stale_ = true;
        }
    }
    if (!visible_) {
        SDL_ShowWindow(window_);
        visible_ = true;
        stale_ = true;
    }
    bool cursor = cursor_shown(typing);
    if (!stale_ && screen.changes == drawn_changes_ && cursor == drawn_cursor_) return;

    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    if (!canvas_ || canvas_->w != surface->w || canvas_->h != surface->h) {
        if (canvas_) SDL_FreeSurface(canvas_);
        canvas_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
        if (!canvas_) return;
    }
    draw_picture(screen, geometry_, font_for(geometry_), cursor ? &screen.console_cursor : nullptr, picture_);

    // Each picture pixel becomes a scale x scale square; black all around.
    SDL_FillRect(canvas_, nullptr, 0);
    Placement place = place_picture(canvas_->w, canvas_->h, geometry_);
    for (int y = 0; y < canvas_->h; ++y) {
        int py = y - place.y;
        if (py < 0 || py >= geometry_.height * place.scale) continue;
        const std::uint32_t* from = &picture_[static_cast<std::size_t>((py / place.scale) * geometry_.width)];
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(canvas_->pixels) + y * canvas_->pitch);
        int from_x = std::max(0, place.x), to_x = std::min(canvas_->w, place.x + geometry_.width * place.scale);
        for (int x = from_x; x < to_x; ++x) to[x] = from[(x - place.x) / place.scale];
    }
    SDL_BlitSurface(canvas_, nullptr, surface, nullptr);
    SDL_UpdateWindowSurface(window_);
    stale_ = false;
    drawn_changes_ = screen.changes;
    drawn_cursor_ = cursor;
}

void WindowBackend::show(FrameReason reason) {
    if (reason == FrameReason::END) return;  // the window goes with the program
    draw(false);
}

int WindowBackend::wait_key(bool typing) {
    for (;;) {
        if (stop_signal) throw InputEnded{stop_signal};
        draw(typing);
        if (closed_) throw InputEnded{};
        if (!keys_.empty()) {
            int key = keys_.front();
            keys_.pop_front();
            typing_since_ = SDL_GetTicks();
            if (typing && key == EXTENDED_KEY) continue;  // nothing to echo in a typed line
            return key;
        }
        int wait = POLL_MILLISECONDS;
        if (typing) {
            std::uint32_t into_phase = (SDL_GetTicks() - typing_since_) % BLINK_MILLISECONDS;
            wait = std::min(wait, static_cast<int>(BLINK_MILLISECONDS - into_phase));
        }
        // Polled, not waited for: SDL's waiting wakes itself through a second
        // X connection, which can name the window before the server has it.
        SDL_Event event;
        if (SDL_PollEvent(&event))
            handle(event);
        else
            SDL_Delay(static_cast<std::uint32_t>(std::clamp(wait, 1, POLL_SLICE_MILLISECONDS)));
    }
}

int WindowBackend::next_key() { return wait_key(false); }

std::string WindowBackend::next_line() {
    typing_since_ = SDL_GetTicks();
    return edit_line([this] {
        int key = wait_key(true);
        return key == '\r' ? '\n' : key;
    });
}

void WindowBackend::suspend() {
    if (window_ && visible_) SDL_HideWindow(window_);
    visible_ = false;
}

void WindowBackend::resume() {
    stale_ = true;
    draw(false);
}

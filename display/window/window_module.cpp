// The window module: the virtual screen drawn in an SDL2 window as the EGA
// showed it. Each picture draws only the cells that changed since the last
// one (on a blink, the cursor's cell), scaled onto the window pixel by pixel.
#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "core/key.h"
#include "display/picture/console_font.h"
#include "display/picture/ega_picture.h"
#include "display/window/window_device.h"
#include "display/window/window_icon.h"
#include "core/words.h"

namespace {

constexpr std::uint32_t BLINK_MILLISECONDS = 500;
constexpr int POLL_MILLISECONDS = 100;  // how soon a stop signal is seen
constexpr int POLL_SLICE_MILLISECONDS = 10;  // between looks at the event queue, where it cannot be waited on
constexpr int TITLE_BAR_ALLOWANCE = 64;
constexpr int CELL_WIDTH = 8;

bool is_extended(SDL_Scancode code) {
    return (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) ||
           (code >= SDL_SCANCODE_INSERT && code <= SDL_SCANCODE_UP);
}

// The character of a key that makes no text event of its own, else Key::NONE.
int key_character(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return key_code(Key::RETURN);
        case SDLK_BACKSPACE: return key_code(Key::BACKSPACE);
        case SDLK_TAB: return key_code(Key::TAB);
        case SDLK_ESCAPE: return key_code(Key::ESCAPE);
        default: break;
    }
    if ((key.keysym.mod & KMOD_CTRL) && key.keysym.sym >= SDLK_a && key.keysym.sym <= SDLK_z)
        return key.keysym.sym - SDLK_a + 1;
    if (is_extended(key.keysym.scancode)) return key_code(Key::EXTENDED);  // no character, as on the BIOS keyboard
    return key_code(Key::NONE);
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

// What a cell of the picture was last drawn with: its character and colour,
// and the colour of the cursor's underline in it (NO_CURSOR for none).
constexpr int NO_CURSOR = -1;
struct DrawnCell {
    char character = 0;
    std::uint8_t color = 0;
    int underline = NO_CURSOR;
    bool operator==(const DrawnCell&) const = default;
};

// SDL opens the X input method in the locale the environment names, and in a
// UTF-8 one that loads its whole table of compose sequences: about a MiB for
// a screen that shows ASCII. In the C locale it loads next to nothing; the
// locale is the environment's again once the video has started.
bool start_video() {
    const char* named = std::getenv("LC_ALL");
    std::string before = named ? named : "";
    setenv("LC_ALL", "C", 1);
    bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (named)
        setenv("LC_ALL", before.c_str(), 1);
    else
        unsetenv("LC_ALL");
    return started;
}

class SdlWindow final : public WindowDevice {
public:
    explicit SdlWindow(const VirtualScreen& screen) : screen_(screen) {}
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool open(const std::string& font_directory, std::string& why_not);
    void draw(bool typing) override;
    int wait_key(bool typing, const volatile int& stop) override;
    void start_typing() override { typing_since_ = SDL_GetTicks(); }
    void suspend() override;
    void resume() override;
    void* sdl_window() override { return window_; }

private:
    const ConsoleFont& font() const { return geometry_.cell_height == tall_cells_.height ? tall_cells_ : short_cells_; }
    void take_window_events();
    void handle(const SDL_Event& event);
    bool cursor_shown(bool typing) const;
    void fit_to_video_mode();
    bool ready_strip();
    struct Run {
        int first = 0, last = 0;  // columns, 0 for none
    };
    Run changed_cells(int row, const ScreenPosition* cursor, bool all);
    // Draws the cells that changed since the last picture, each row's from the first to the last.
    void draw_changed_cells(const ScreenPosition* cursor, SDL_Surface* surface);
    bool scale_run(double scale, int left, int top, int strip_top, int width, int height);
    void wait_for_events(int milliseconds);

    const VirtualScreen& screen_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* strip_ = nullptr;  // one text row of the picture, 640 pixels wide
    SDL_Surface* scaled_ = nullptr;  // a run of its cells as the window shows them
    int x_connection_ = -1;         // the X server's connection, waited on for events
    ConsoleFont short_cells_, tall_cells_;
    PictureGeometry geometry_ = picture_geometry(14);
    double scale_ = 1;
    bool visible_ = false;
    bool closed_ = false;
    bool ctrl_c_ = false;
    bool stale_ = true;  // the window lost its picture (exposed, resized, a new mode)
    std::uint64_t drawn_changes_ = ~std::uint64_t{0};
    bool drawn_cursor_ = false;
    long drawn_background_ = -1;
    DrawnCell drawn_[SCREEN_ROWS][SCREEN_COLUMNS];
    std::vector<SDL_Rect> shown_;     // window pixels drawn anew, a run of changed cells each
    std::vector<int> columns_;        // the picture column each window pixel of a run shows
    std::uint32_t typing_since_ = 0;  // the cursor blinks from the last key typed
    std::deque<int> keys_;           // characters of a text event not yet handed out
};

bool SdlWindow::open(const std::string& font_directory, std::string& why_not) {
    if (!load_console_font(font_directory + "/" + SHORT_CELL_FONT, short_cells_, why_not) ||
        !load_console_font(font_directory + "/" + TALL_CELL_FONT, tall_cells_, why_not))
        return false;
    if (short_cells_.height != 8 || tall_cells_.height != 14) {
        why_not = words_with(_("the console fonts in %s do not have 8 and 14 pixel rows"), {font_directory});
        return false;
    }
    if (!named_in_environment("DISPLAY") && !named_in_environment("WAYLAND_DISPLAY") &&
        !named_in_environment("SDL_VIDEODRIVER")) {
        why_not = _("no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none)");
        return false;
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
    if (!start_video()) {
        why_not = words_with(_("no display to open a window on (%s)"), {SDL_GetError()});
        return false;
    }
    // Without a display SDL falls back to drawing where nobody sees it.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !named_in_environment("SDL_VIDEODRIVER")) {
        why_not = _("no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none)");
        return false;
    }
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    PictureGeometry tallest = picture_geometry(14);
    scale_ = place_picture(usable.w, usable.h - TITLE_BAR_ALLOWANCE, tallest).scale;
    std::string title = words_with(_("Quorvik Plus - %s"), {program_name()});
    // Shown at the first picture, at the size of the program's video mode.
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               placed(scale_, tallest.width), placed(scale_, tallest.height),
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        why_not = words_with(_("the window cannot be opened (%s)"), {SDL_GetError()});
        return false;  // the destructor ends SDL
    }
    if (SDL_Surface* icon = create_window_icon()) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    SDL_SysWMinfo system{};
    SDL_VERSION(&system.version);
    if (SDL_GetWindowWMInfo(window_, &system) && system.subsystem == SDL_SYSWM_X11)
        x_connection_ = ConnectionNumber(system.info.x11.display);
    SDL_StartTextInput();
    return true;
}

SdlWindow::~SdlWindow() {
    if (strip_) SDL_FreeSurface(strip_);
    if (scaled_) SDL_FreeSurface(scaled_);
    if (window_) SDL_DestroyWindow(window_);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

void SdlWindow::handle(const SDL_Event& event) {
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
            if (character == Key::CTRL_C) ctrl_c_ = true;  // as in the terminal
            else if (character != Key::NONE) keys_.push_back(character);
            break;
        }
        case SDL_TEXTINPUT: append_text(event.text.text, keys_); break;
        default: break;
    }
}

// Window events only: typed keys stay queued for the reads that want them.
void SdlWindow::take_window_events() {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_SYSWMEVENT) > 0) handle(event);
}

bool SdlWindow::cursor_shown(bool typing) const {
    return typing && ((SDL_GetTicks() - typing_since_) / BLINK_MILLISECONDS) % 2 == 0;
}

// Modes other than the two EGA ones (the -1 of the program's end) keep the picture's size.
void SdlWindow::fit_to_video_mode() {
    if (screen_.video_mode == 14 || screen_.video_mode == 16) {
        PictureGeometry wanted = picture_geometry(screen_.video_mode);
        if (!(wanted == geometry_) || !visible_) {
            geometry_ = wanted;
            SDL_SetWindowMinimumSize(window_, geometry_.width, geometry_.height);
            SDL_SetWindowSize(window_, placed(scale_, geometry_.width), placed(scale_, geometry_.height));
            stale_ = true;
        }
    }
    if (!visible_) {
        SDL_ShowWindow(window_);
        visible_ = true;
        stale_ = true;
    }
}

// One text row of the picture, in the pixel format cells are drawn in: each
// row's changed cells are drawn into it, then scaled onto the window (scale_run).
bool SdlWindow::ready_strip() {
    int cell_pixel_rows = geometry_.cell_height * geometry_.row_repeat;
    if (strip_ && strip_->w == geometry_.width && strip_->h == cell_pixel_rows) return true;
    if (strip_) SDL_FreeSurface(strip_);
    strip_ = SDL_CreateRGBSurfaceWithFormat(0, geometry_.width, cell_pixel_rows, 32, SDL_PIXELFORMAT_RGB888);
    stale_ = true;
    return strip_ != nullptr;
}

// The columns of the row whose cells differ from what the window shows
// (all of them when the window shows nothing it can keep), marked as drawn.
SdlWindow::Run SdlWindow::changed_cells(int row, const ScreenPosition* cursor, bool all) {
    Run run;
    for (int c = 1; c <= SCREEN_COLUMNS; ++c) {
        bool has_cursor = cursor && cursor->row == row && std::min(cursor->column, SCREEN_COLUMNS) == c;
        const Cell& cell = screen_.at(row, c);
        DrawnCell now{cell.character, cell.color, has_cursor ? screen_.text_color & 15 : NO_CURSOR};
        if (!all && now == drawn_[row - 1][c - 1]) continue;
        drawn_[row - 1][c - 1] = now;
        if (!run.first) run.first = c;
        run.last = c;
    }
    return run;
}

// The strip's pixels as the window shows them, into scaled_ from its corner:
// window pixels [left, left + width) x [top, top + height), counted from the
// picture's corner, of the strip whose first pixel row is the picture's strip_top.
// Each window pixel takes the one picture pixel it lies on, the same wherever a run begins.
bool SdlWindow::scale_run(double scale, int left, int top, int strip_top, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (!scaled_ || scaled_->w < width || scaled_->h < height) {
        int w = std::max(width, scaled_ ? scaled_->w : 0), h = std::max(height, scaled_ ? scaled_->h : 0);
        if (scaled_) SDL_FreeSurface(scaled_);
        scaled_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        if (!scaled_) return false;
    }
    const auto* in = static_cast<const std::uint32_t*>(strip_->pixels);
    auto* out = static_cast<std::uint32_t*>(scaled_->pixels);
    int in_stride = strip_->pitch / static_cast<int>(sizeof(std::uint32_t));
    int out_stride = scaled_->pitch / static_cast<int>(sizeof(std::uint32_t));
    columns_.resize(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns_[static_cast<std::size_t>(x)] = std::min(picture_pixel(scale, left + x), strip_->w - 1);
    for (int y = 0; y < height; ++y) {
        int row = std::clamp(picture_pixel(scale, top + y) - strip_top, 0, strip_->h - 1);
        const std::uint32_t* from = in + row * in_stride;
        std::uint32_t* to = out + y * out_stride;
        for (int x = 0; x < width; ++x) to[x] = from[columns_[static_cast<std::size_t>(x)]];
    }
    return true;
}

void SdlWindow::draw_changed_cells(const ScreenPosition* cursor, SDL_Surface* surface) {
    bool all = stale_ || screen_.background != drawn_background_;
    drawn_background_ = screen_.background;
    Placement place = place_picture(surface->w, surface->h, geometry_);
    if (stale_) SDL_FillRect(surface, nullptr, 0);  // black all around the picture
    auto* pixels = static_cast<std::uint32_t*>(strip_->pixels);
    int stride = strip_->pitch / static_cast<int>(sizeof(std::uint32_t));
    shown_.clear();
    for (int r = 1; r <= SCREEN_ROWS; ++r) {
        Run run = changed_cells(r, cursor, all);
        if (!run.first) continue;
        for (int c = run.first; c <= run.last; ++c) draw_cell(screen_, geometry_, font(), cursor, r, c, pixels, stride);
        int top = placed(place.scale, (r - 1) * strip_->h), left = placed(place.scale, (run.first - 1) * CELL_WIDTH);
        SDL_Rect to{place.x + left, place.y + top, placed(place.scale, run.last * CELL_WIDTH) - left,
                    placed(place.scale, r * strip_->h) - top};
        if (!scale_run(place.scale, left, top, (r - 1) * strip_->h, to.w, to.h)) continue;
        SDL_Rect from{0, 0, to.w, to.h};
        SDL_BlitSurface(scaled_, &from, surface, &to);
        shown_.push_back(to);
    }
    if (stale_)
        SDL_UpdateWindowSurface(window_);
    else if (!shown_.empty())
        SDL_UpdateWindowSurfaceRects(window_, shown_.data(), static_cast<int>(shown_.size()));
}

void SdlWindow::draw(bool typing) {
    take_window_events();
    if (closed_) return;
    fit_to_video_mode();
    bool cursor = cursor_shown(typing);
    if (!stale_ && screen_.changes == drawn_changes_ && cursor == drawn_cursor_) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || !ready_strip()) return;
    draw_changed_cells(cursor ? &screen_.console_cursor : nullptr, surface);
    stale_ = false;
    drawn_changes_ = screen_.changes;
    drawn_cursor_ = cursor;
}

int SdlWindow::wait_key(bool typing, const volatile int& stop) {
    for (;;) {
        if (stop) return WINDOW_STOPPED;
        draw(typing);
        if (closed_) return WINDOW_CLOSED;
        if (ctrl_c_) return WINDOW_CTRL_C;
        if (!keys_.empty()) {
            int key = keys_.front();
            keys_.pop_front();
            typing_since_ = SDL_GetTicks();
            if (typing && key == Key::EXTENDED) continue;  // nothing to echo in a typed line
            return key;
        }
        int wait = POLL_MILLISECONDS;
        if (typing) {
            std::uint32_t into_phase = (SDL_GetTicks() - typing_since_) % BLINK_MILLISECONDS;
            wait = std::min(wait, static_cast<int>(BLINK_MILLISECONDS - into_phase));
        }
        SDL_Event event;
        if (SDL_PollEvent(&event))
            handle(event);
        else
            wait_for_events(wait);
    }
}

// Polled, not waited for through SDL: SDL's waiting wakes itself through a
// second X connection, which can name the window before the server has it.
// On X the program sleeps on the server's connection until something comes
// (a stop signal ends the sleep too), elsewhere it looks again shortly.
void SdlWindow::wait_for_events(int milliseconds) {
    if (x_connection_ >= 0) {
        pollfd connection{x_connection_, POLLIN, 0};
        poll(&connection, 1, std::max(milliseconds, 1));
    } else {
        SDL_Delay(static_cast<std::uint32_t>(std::clamp(milliseconds, 1, POLL_SLICE_MILLISECONDS)));
    }
}

void SdlWindow::suspend() {
    if (window_ && visible_) SDL_HideWindow(window_);
    visible_ = false;
}

void SdlWindow::resume() {
    stale_ = true;
    draw(false);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) WindowDevice* quorvik_open_window(const VirtualScreen* screen,
                                                                                   const char* font_directory,
                                                                                   char* why_not,
                                                                                   std::size_t why_not_size) {
    auto* window = new SdlWindow(*screen);
    std::string reason;
    if (window->open(*font_directory ? font_directory : CONSOLE_FONT_DIRECTORY, reason)) return window;
    delete window;
    std::snprintf(why_not, why_not_size, "%s", reason.c_str());
    return nullptr;
}

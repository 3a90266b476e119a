// Watches a running editor window from outside, as its user would: pings it
// every 10 ms the way a window manager does (_NET_WM_PING, which the toolkit
// answers from its event loop, so a late answer is the interface thread
// held), grabs it 30 times a second to count the distinct pictures it
// shows, and meanwhile runs its steps in order (keys, typed text, clicks,
// waits), opens the stage's context menu and a tooltip (checking that
// neither stays a black box), or runs agent calls through the agent server
// and times each answer. Prints one "name value" line per figure. Run by
// bench/window_outside.sh.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A window the editor closed (its first window gives way to the project's):
// found again rather than fatal.
std::atomic<bool> xFailed{false};
int noteXError(Display*, XErrorEvent*) {
    xFailed = true;
    return 0;
}

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// What the agent's answers and the colours first seen are timed from.
const Clock::time_point kEpoch = Clock::now();

// One step of a phase: "key ctrl+z", "type Some text" (a key every
// typeEveryMs), "wait 500", "click 0.5 0.3" (the left button at those shares
// of the window), "drag 0.4 0.3 0.6 0.5" (the left button held from one
// point to the other), "focus" (the keyboard to the window again), "size
// 2000 1300" (the window moved to the top left and resized to that many
// pixels).
struct Step {
    std::string verb, rest;
};

// Where pictures are counted: shares of the window (the stage, not the clock).
struct Region {
    double x = 0, y = 0, w = 1, h = 1;
};

struct Options {
    std::string name = "Trevanta";
    double seconds = 10;  // measured at least this long, and until the steps and agent calls are done
    std::vector<Step> steps;
    int typeEveryMs = 100;
    bool menu = false;              // opens the stage's context menu and a tooltip
    double tipX = 0.445, tipY = 0.044;  // where the pointer rests for the tooltip (shares of the window)
    std::string mcp;                // the agent server: runs agent edits in a row
    std::string agentCall = "set";  // "set": edit_title set in a row; else the tool of that name on the live project
    std::string agentArgs;          // more members of that tool's arguments, as JSON without braces
    int edits = 50;
    int editSpacingMs = 0;
    int agentDelayMs = 0;  // before the first call
    // Calls made once each, in order, instead (tool, arguments as JSON), their answers timed.
    std::vector<std::pair<std::string, std::string>> agentSequence;
    // Colours (0xRRGGBB) whose first sight in the region is timed: a share of
    // its pixels within 24 levels of one on every channel.
    std::vector<uint32_t> watchColours;
    double colourShare = 0.003;
    double afterAgentSeconds = 0;  // measured this long past the last agent call, its holds reported apart
    Region region;
    std::string shot;    // the last grab written here (PPM)
    bool trace = false;  // prints when each new picture, step and hold over 30 ms came, to stderr
};

// ---- the window

// The toolkit sets a title outside Latin-1 (the project window's "—") only as
// the UTF-8 _NET_WM_NAME, which XFetchName does not read.
std::string windowName(Display* d, Window w) {
    std::string out;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data && type == utf8 && format == 8)
        out.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    if (!out.empty()) return out;
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) out = name;
    if (name) XFree(name);
    return out;
}

std::string windowClass(Display* d, Window w) {
    XClassHint hint{};
    std::string out;
    if (XGetClassHint(d, w, &hint)) {
        if (hint.res_class) out = hint.res_class;
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return out;
}

// The largest mapped top-level window whose title or class holds `name`.
Window findWindow(Display* d, const std::string& name) {
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned n = 0;
    Window best = 0;
    long bestArea = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &n)) return 0;
    for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        if (windowName(d, children[i]).find(name) == std::string::npos &&
            windowClass(d, children[i]).find(name) == std::string::npos)
            continue;
        const long area = long(a.width) * a.height;
        if (area > bestArea) {
            bestArea = area;
            best = children[i];
        }
    }
    if (children) XFree(children);
    return best;
}

// Override-redirect windows mapped now (menus, tooltips).
std::vector<Window> popups(Display* d) {
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned n = 0;
    std::vector<Window> out;
    if (!XQueryTree(d, root, &root, &parent, &children, &n)) return out;
    for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && a.override_redirect &&
            a.width > 4 && a.height > 4)
            out.push_back(children[i]);
    }
    if (children) XFree(children);
    return out;
}

struct Grab {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
};

std::optional<Grab> grab(Display* d, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return std::nullopt;
    XImage* image = XGetImage(d, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    Grab g;
    g.width = a.width;
    g.height = a.height;
    g.pixels.resize(size_t(a.width) * size_t(a.height));
    for (int y = 0; y < a.height; ++y) {
        uint32_t* row = g.pixels.data() + size_t(y) * size_t(a.width);
        if (image->bits_per_pixel == 32) {
            std::memcpy(row, image->data + size_t(y) * size_t(image->bytes_per_line), size_t(a.width) * 4);
            for (int x = 0; x < a.width; ++x) row[x] &= 0xffffffu;
        } else {
            for (int x = 0; x < a.width; ++x) row[x] = uint32_t(XGetPixel(image, x, y)) & 0xffffffu;
        }
    }
    XDestroyImage(image);
    return g;
}

// The grab's part inside `r` (shares of its size).
Grab crop(const Grab& g, const Region& r) {
    const int x0 = std::clamp(int(r.x * g.width), 0, g.width), y0 = std::clamp(int(r.y * g.height), 0, g.height);
    const int w = std::clamp(int(r.w * g.width), 0, g.width - x0), h = std::clamp(int(r.h * g.height), 0, g.height - y0);
    Grab out;
    out.width = w;
    out.height = h;
    out.pixels.reserve(size_t(w) * size_t(h));
    for (int y = y0; y < y0 + h; ++y) {
        const uint32_t* row = g.pixels.data() + size_t(y) * size_t(g.width) + x0;
        out.pixels.insert(out.pixels.end(), row, row + w);
    }
    return out;
}

void writePpm(const Grab& g, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fprintf(f, "P6\n%d %d\n255\n", g.width, g.height);
    for (uint32_t p : g.pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
}

// A share of the pixels nearly black (all channels under 16).
double blackShare(const Grab& g) {
    if (g.pixels.empty()) return 0;
    size_t dark = 0;
    for (uint32_t p : g.pixels)
        if ((p & 0xff) < 16 && ((p >> 8) & 0xff) < 16 && ((p >> 16) & 0xff) < 16) ++dark;
    return double(dark) / double(g.pixels.size());
}

// The share of the pixels within 24 levels of `rgb` on every channel.
double colourShareOf(const Grab& g, uint32_t rgb) {
    const auto near = [](uint32_t a, uint32_t b, int shift) {
        return std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) <= 24;
    };
    size_t close = 0;
    for (uint32_t p : g.pixels)
        if (near(p, rgb, 0) && near(p, rgb, 8) && near(p, rgb, 16)) ++close;
    return double(close) / double(g.pixels.size());
}

// How many pixels differ between two grabs; every one when their sizes differ.
size_t changedPixels(const Grab& a, const Grab& b) {
    if (a.width != b.width || a.height != b.height) return std::max(a.pixels.size(), b.pixels.size());
    size_t changed = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (a.pixels[i] != b.pixels[i]) ++changed;
    return changed;
}

// ---- keys

void pressKey(Display* d, const std::string& spec) {
    std::vector<KeyCode> held;
    size_t from = 0;
    while (true) {
        const size_t plus = spec.find('+', from);
        std::string part = spec.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        KeySym sym = part == "ctrl"    ? XK_Control_L
                     : part == "shift" ? XK_Shift_L
                     : part == "alt"   ? XK_Alt_L
                                       : XStringToKeysym(part.c_str());
        if (sym == NoSymbol && part.size() == 1) sym = KeySym(static_cast<unsigned char>(part[0]));
        const KeyCode code = XKeysymToKeycode(d, sym);
        if (code) {
            XTestFakeKeyEvent(d, code, True, 0);
            held.push_back(code);
        }
        if (plus == std::string::npos) break;
        from = plus + 1;
    }
    for (auto it = held.rbegin(); it != held.rend(); ++it) XTestFakeKeyEvent(d, *it, False, 0);
    XFlush(d);
}

void typeChar(Display* d, char c) {
    if (c == ' ') return pressKey(d, "space");
    const std::string s(1, c);
    const bool upper = c >= 'A' && c <= 'Z';
    pressKey(d, upper ? "shift+" + std::string(1, char(c - 'A' + 'a')) : s);
}

// ---- the agent server, spoken to over its standard input and output

class Agent {
public:
    explicit Agent(const std::string& path) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~Agent() {
        if (to_ >= 0) close(to_);
        if (from_ >= 0) close(from_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Sends one request line and waits for the reply with its id (two minutes at most).
    std::optional<std::string> call(int id, const std::string& method, const std::string& params) {
        const std::string line = R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":")" + method +
                                 R"(","params":)" + params + "}\n";
        if (write(to_, line.data(), line.size()) != ssize_t(line.size())) return std::nullopt;
        const std::string want = "\"id\":" + std::to_string(id);
        const auto deadline = Clock::now() + std::chrono::minutes(2);
        while (Clock::now() < deadline) {
            const size_t nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                std::string reply = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                if (reply.find(want) != std::string::npos) return reply;
                continue;
            }
            pollfd p{from_, POLLIN, 0};
            if (poll(&p, 1, 1000) <= 0) continue;
            char chunk[65536];
            const ssize_t n = read(from_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, size_t(n));
        }
        return std::nullopt;
    }
    void notify(const std::string& method) {
        const std::string line = R"({"jsonrpc":"2.0","method":")" + method + "\"}\n";
        (void)!write(to_, line.data(), line.size());
    }

private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string buffer_;
};

std::string tool(const std::string& name, const std::string& arguments) {
    return R"({"name":")" + name + R"(","arguments":)" + arguments + "}";
}

// Median and longest of the agent's answers, in milliseconds.
struct AgentTimes {
    std::mutex lock;
    std::vector<double> each;
    std::vector<double> answeredAt;  // ms since kEpoch, call by call
    std::string failure;
    std::atomic<bool> done{false};
};

void runAgent(const Options& o, AgentTimes& out) {
    if (o.agentDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(o.agentDelayMs));
    Agent agent(o.mcp);
    int id = 1;
    if (!agent.call(
            id++, "initialize",
            R"({"protocolVersion":"2025-03-26","capabilities":{},"clientInfo":{"name":"probe","version":"1"}})")) {
        out.failure = "the agent server did not answer initialize";
        out.done = true;
        return;
    }
    agent.notify("notifications/initialized");
    if (!o.agentSequence.empty()) {
        for (const auto& [name, arguments] : o.agentSequence) {
            const auto sent = Clock::now();
            const auto reply = agent.call(id++, "tools/call", tool(name, arguments));
            std::lock_guard<std::mutex> l(out.lock);
            out.each.push_back(msSince(sent));
            out.answeredAt.push_back(msSince(kEpoch));
            if (!reply || reply->find("\"isError\":true") != std::string::npos)
                out.failure = name + " failed: " + reply.value_or("no answer").substr(0, 300);
            if (o.editSpacingMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(o.editSpacingMs));
        }
        out.done = true;
        return;
    }
    std::string titleId;
    if (o.agentCall == "set") {
        const auto added =
            agent.call(id++, "tools/call",
                       tool("edit_title", R"({"project":"live","op":"add","text":"Probe 0","time":0.5,"duration":3})"));
        std::smatch m;
        static const std::regex uuid("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}");
        if (added && std::regex_search(*added, m, uuid)) titleId = m.str();
        if (titleId.empty()) {
            out.failure = "edit_title add gave no id: " + added.value_or("no answer").substr(0, 300);
            out.done = true;
            return;
        }
    }
    for (int i = 0; i < o.edits; ++i) {
        std::string params;
        if (o.agentCall == "set") {
            params = tool("edit_title", R"({"project":"live","op":"set","id":")" + titleId + R"(","text":"Probe )" +
                                            std::to_string(i + 1) + "\"}");
        } else {
            // Arguments in braces are the whole of them; otherwise more members beside the live project.
            params = tool(o.agentCall, o.agentArgs.starts_with('{')
                                           ? o.agentArgs
                                           : R"({"project":"live")" + (o.agentArgs.empty() ? "" : "," + o.agentArgs) + "}");
        }
        const auto sent = Clock::now();
        const auto reply = agent.call(id++, "tools/call", params);
        const double took = msSince(sent);
        if (!reply) {
            out.failure = "no answer to call " + std::to_string(i + 1);
            break;
        }
        if (reply->find("\"isError\":true") != std::string::npos && out.failure.empty())
            out.failure = "call " + std::to_string(i + 1) + " failed: " + reply->substr(0, 300);
        {
            std::lock_guard<std::mutex> l(out.lock);
            out.each.push_back(took);
        }
        if (o.editSpacingMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(o.editSpacingMs));
    }
    out.done = true;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--name")
            o.name = next();
        else if (a == "--seconds")
            o.seconds = std::atof(next().c_str());
        else if (a == "--key")
            o.steps.push_back({"key", next()});
        else if (a == "--type")
            o.steps.push_back({"type", next()});
        else if (a == "--do") {
            const std::string step = next();
            const size_t space = step.find(' ');
            o.steps.push_back({step.substr(0, space), space == std::string::npos ? "" : step.substr(space + 1)});
        } else if (a == "--region") {
            const std::string r = next();
            std::sscanf(r.c_str(), "%lf,%lf,%lf,%lf", &o.region.x, &o.region.y, &o.region.w, &o.region.h);
        } else if (a == "--shot")
            o.shot = next();
        else if (a == "--trace")
            o.trace = true;
        else if (a == "--agent-args")
            o.agentArgs = next();
        else if (a == "--after-agent-seconds")
            o.afterAgentSeconds = std::atof(next().c_str());
        else if (a == "--agent-delay-ms")
            o.agentDelayMs = std::atoi(next().c_str());
        else if (a == "--type-every-ms")
            o.typeEveryMs = std::atoi(next().c_str());
        else if (a == "--menu")
            o.menu = true;
        else if (a == "--tip")
            std::sscanf(next().c_str(), "%lf,%lf", &o.tipX, &o.tipY);
        else if (a == "--mcp")
            o.mcp = next();
        else if (a == "--agent-call")
            o.agentCall = next();
        else if (a == "--edits")
            o.edits = std::atoi(next().c_str());
        else if (a == "--agent-sequence") {
            std::string name = next();
            o.agentSequence.emplace_back(std::move(name), next());
        } else if (a == "--watch-colour")
            o.watchColours.push_back(uint32_t(std::strtoul(next().c_str(), nullptr, 16)));
        else if (a == "--colour-share")
            o.colourShare = std::atof(next().c_str());
        else if (a == "--edit-spacing-ms")
            o.editSpacingMs = std::atoi(next().c_str());
    }
    return o;
}

// The keyboard to the editor's window. With no window manager the server's
// focus follows the pointer, and the toolkit ignores focus that only follows
// the pointer, so keys never reached a field: set it on the window itself.
void focusWindow(Display* d, Window w) {
    XRaiseWindow(d, w);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XFlush(d);
}

void dragAcross(Display* d, Window w, double fx0, double fy0, double fx1, double fy1) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return;
    const auto moveTo = [&](double fx, double fy) {
        XTestFakeMotionEvent(d, -1, a.x + int(fx * a.width), a.y + int(fy * a.height), 0);
        XFlush(d);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
    moveTo(fx0, fy0);
    XTestFakeButtonEvent(d, 1, True, 0);
    for (int i = 1; i <= 10; ++i) moveTo(fx0 + (fx1 - fx0) * i / 10, fy0 + (fy1 - fy0) * i / 10);
    XTestFakeButtonEvent(d, 1, False, 0);
    XFlush(d);
}

void clickAt(Display* d, Window w, double fx, double fy, unsigned button) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return;
    XTestFakeMotionEvent(d, -1, a.x + int(fx * a.width), a.y + int(fy * a.height), 0);
    XTestFakeButtonEvent(d, button, True, 0);
    XTestFakeButtonEvent(d, button, False, 0);
    XFlush(d);
}

// What the grabs saw: the distinct pictures in the region and how soon the
// stage changed after the latest input.
struct Pictures {
    int grabs = 0, pictures = 0;
    double longestStill = 0;
    double firstChangeAfter = -1, lastChangeAfter = -1;  // since the start, ms; -1 for none since the input
    std::vector<double> colourSeenAt;  // by Options::watchColours: ms since kEpoch, -1 for not yet
    std::optional<Grab> last, lastWhole;
};

// Grabs the window 30 times a second on a connection of its own until
// `running` turns false.
void watchPictures(const Options& o, Clock::time_point start, const std::atomic<Window>& window,
                   const std::atomic<double>& lastInput, const std::atomic<bool>& running, Pictures& out) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return;
    auto nextGrab = start;
    auto lastPicture = Clock::now();
    double inputSeen = -1;
    while (running) {
        const auto now = Clock::now();
        if (now < nextGrab) {
            std::this_thread::sleep_for(std::min<Clock::duration>(nextGrab - now, std::chrono::milliseconds(5)));
            continue;
        }
        nextGrab += std::chrono::microseconds(33333);
        if (const double input = lastInput; input != inputSeen) {
            inputSeen = input;
            out.firstChangeAfter = out.lastChangeAfter = -1;
        }
        auto whole = grab(d, window);
        if (!whole) continue;
        ++out.grabs;
        Grab g = crop(*whole, o.region);
        out.colourSeenAt.resize(o.watchColours.size(), -1);
        for (size_t c = 0; c < o.watchColours.size(); ++c) {
            if (out.colourSeenAt[c] >= 0 || g.pixels.empty()) continue;
            if (colourShareOf(g, o.watchColours[c]) >= o.colourShare) out.colourSeenAt[c] = msSince(kEpoch);
        }
        if (out.last) {
            const size_t changed = changedPixels(*out.last, g);
            // A new picture changes much of the stage; a caret or a hover changes little.
            if (double(changed) > 0.02 * double(g.pixels.size())) {
                ++out.pictures;
                if (o.trace) std::fprintf(stderr, "picture %.0f ms\n", msSince(start));
                out.longestStill = std::max(out.longestStill, msSince(lastPicture));
                lastPicture = Clock::now();
            }
            if (inputSeen >= 0 && changed > std::max<size_t>(200, g.pixels.size() / 2000)) {
                if (out.firstChangeAfter < 0) out.firstChangeAfter = msSince(start);
                out.lastChangeAfter = msSince(start);
            }
        } else {
            lastPicture = Clock::now();
        }
        out.last = std::move(g);
        out.lastWhole = std::move(whole);
    }
    XCloseDisplay(d);
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    XInitThreads();
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "No X display to watch (DISPLAY unset or unreachable).\n");
        return 2;
    }
    Window w = 0;
    for (int i = 0; i < 600 && !w; ++i) {
        w = findWindow(d, o.name);
        if (!w) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!w) {
        std::fprintf(stderr, "No window titled \"%s\" appeared in a minute.\n", o.name.c_str());
        return 2;
    }
    XSetErrorHandler(noteXError);
    const Window root = DefaultRootWindow(d);
    // The toolkit answers on the root window with StructureNotify (no window manager here takes it).
    XSelectInput(d, root, StructureNotifyMask);
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    focusWindow(d, w);

    AgentTimes agent;
    std::thread agentThread;
    if (!o.mcp.empty()) agentThread = std::thread([&] { runAgent(o, agent); });

    // Pings in flight, by their stamp.
    std::map<long, Clock::time_point> inFlight;
    long stamp = 1;
    std::vector<double> holds;  // each ping's answer, ms
    double longestHold = 0;
    bool menuBlack = false, menuSeen = false, tipSeen = false, tipBlack = false;

    const auto start = Clock::now();
    auto nextPing = start, nextStep = start;
    size_t step = 0, typed = 0;
    // Since the start, ms; -1 for none yet.
    std::atomic<double> lastInput{-1};
    int menuStage = o.menu ? 0 : -1;
    auto menuAt = start + std::chrono::milliseconds(500);

    // Grabs run on their own thread and connection: a grab takes the server
    // and this program for milliseconds, which must not count as the
    // editor's late answer to a ping.
    std::atomic<Window> watched{w};
    std::atomic<bool> grabbing{true};
    Pictures seen;
    std::thread grabThread([&] { watchPictures(o, start, watched, lastInput, grabbing, seen); });
    // Once the agent calls are done: the holds of the pings sent since, apart.
    std::optional<Clock::time_point> agentEnded;
    std::vector<double> holdsAfterAgent;
    while (true) {
        const auto now = Clock::now();
        const bool agentRunning = !o.mcp.empty() && !agent.done;
        if (!o.mcp.empty() && !agentRunning && !agentEnded) agentEnded = now;
        const bool timeUp = now - start > std::chrono::duration<double>(o.seconds) &&
                            (!agentEnded || now - *agentEnded > std::chrono::duration<double>(o.afterAgentSeconds));
        if (timeUp && !agentRunning && step >= o.steps.size() && menuStage < 0) break;
        if (xFailed) {
            XSync(d, False);
            xFailed = false;
            if (const Window again = findWindow(d, o.name)) {
                if (again != w) {
                    inFlight.clear();
                    focusWindow(d, again);
                }
                w = again;
                watched = w;
            }
        }
        if (now >= nextPing) {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = w;
            e.xclient.message_type = protocols;
            e.xclient.format = 32;
            e.xclient.data.l[0] = long(ping);
            e.xclient.data.l[1] = stamp;
            e.xclient.data.l[2] = long(w);
            XSendEvent(d, w, False, NoEventMask, &e);
            XFlush(d);
            inFlight[stamp++] = now;
            nextPing += std::chrono::milliseconds(10);
        }
        if (step < o.steps.size() && now >= nextStep) {
            const Step& s = o.steps[step];
            bool input = true;
            if (o.trace && (s.verb != "type" || typed == 0))
                std::fprintf(stderr, "step %s %.0f ms\n", s.verb.c_str(), msSince(start));
            if (s.verb == "key") {
                pressKey(d, s.rest);
                ++step;
            } else if (s.verb == "type") {
                if (typed < s.rest.size()) typeChar(d, s.rest[typed++]);
                if (typed >= s.rest.size()) {
                    typed = 0;
                    ++step;
                }
                nextStep = now + std::chrono::milliseconds(o.typeEveryMs);
            } else if (s.verb == "click") {
                double fx = 0.5, fy = 0.5;
                std::sscanf(s.rest.c_str(), "%lf %lf", &fx, &fy);
                clickAt(d, w, fx, fy, 1);
                ++step;
            } else if (s.verb == "drag") {
                double f[4] = {0.4, 0.3, 0.6, 0.5};
                std::sscanf(s.rest.c_str(), "%lf %lf %lf %lf", &f[0], &f[1], &f[2], &f[3]);
                dragAcross(d, w, f[0], f[1], f[2], f[3]);
                ++step;
            } else if (s.verb == "wait") {
                nextStep = now + std::chrono::milliseconds(std::atoi(s.rest.c_str()));
                input = false;
                ++step;
            } else if (s.verb == "size") {
                unsigned width = 1440, height = 900;
                std::sscanf(s.rest.c_str(), "%u %u", &width, &height);
                XMoveResizeWindow(d, w, 0, 0, width, height);  // a grab needs the whole window on the screen
                XFlush(d);
                input = false;
                ++step;
            } else if (s.verb == "focus") {
                focusWindow(d, w);
                input = false;
                ++step;
            } else {
                std::fprintf(stderr, "Unknown step \"%s\".\n", s.verb.c_str());
                input = false;
                ++step;
            }
            if (input) lastInput = msSince(start);
        }
        if (menuStage >= 0 && now >= menuAt) {
            XWindowAttributes a;
            XGetWindowAttributes(d, w, &a);
            if (menuStage == 0) {
                // The stage's context menu, on the middle of the window's upper half.
                clickAt(d, w, 0.5, 1.0 / 3, 3);
                menuAt = now + std::chrono::milliseconds(1500);
                menuStage = 1;
            } else if (menuStage == 1) {
                for (Window p : popups(d)) {
                    if (auto g = grab(d, p)) {
                        menuSeen = true;
                        menuBlack = menuBlack || blackShare(*g) > 0.9;
                    }
                }
                pressKey(d, "Escape");
                menuAt = now + std::chrono::milliseconds(500);
                menuStage = 2;
            } else if (menuStage == 2 || menuStage == 3) {
                // A tooltip, once the menu has gone: rest on a toolbar control
                // that has one (the mode switcher's), arriving in two moves
                // so that the control sees the pointer move over it.
                const int x = a.x + int(o.tipX * a.width), y = a.y + int(o.tipY * a.height);
                XTestFakeMotionEvent(d, -1, menuStage == 2 ? x - 4 : x, y, 0);
                XFlush(d);
                menuAt = now + std::chrono::milliseconds(menuStage == 2 ? 50 : 2500);
                ++menuStage;
            } else {
                for (Window p : popups(d)) {
                    if (auto g = grab(d, p)) {
                        tipSeen = true;
                        tipBlack = tipBlack || blackShare(*g) > 0.9;
                    }
                }
                menuStage = -1;
            }
        }
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != ClientMessage || e.xclient.message_type != protocols || Atom(e.xclient.data.l[0]) != ping)
                continue;
            const auto it = inFlight.find(e.xclient.data.l[1]);
            if (it == inFlight.end()) continue;
            const double held = msSince(it->second);
            if (o.trace && held > 30)
                std::fprintf(stderr, "hold %.1f ms from %.0f ms\n", held, msSince(start) - held);
            holds.push_back(held);
            if (agentEnded && it->second >= *agentEnded) holdsAfterAgent.push_back(held);
            longestHold = std::max(longestHold, held);
            inFlight.erase(it);
        }
        // A ping still unanswered counts as held for as long as it waits.
        for (const auto& [s, at] : inFlight) longestHold = std::max(longestHold, msSince(at));
        // Until the server sends something or the next ping is due.
        pollfd fd{ConnectionNumber(d), POLLIN, 0};
        const auto due = std::min(nextPing, step < o.steps.size() ? nextStep : nextPing);
        const int wait = int(std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count());
        if (!XPending(d)) poll(&fd, 1, std::clamp(wait, 0, 1));
    }
    grabbing = false;
    grabThread.join();
    if (agentThread.joinable()) agentThread.join();
    const int grabs = seen.grabs, pictures = seen.pictures;
    const double longestStill = seen.longestStill, firstChangeAfter = seen.firstChangeAfter,
                 lastChangeAfter = seen.lastChangeAfter;
    const std::optional<Grab>& last = seen.last;
    const std::optional<Grab>& lastWhole = seen.lastWhole;
    const double seconds = msSince(start) / 1000;
    int over50 = 0, over100 = 0;
    for (double h : holds) {
        over50 += h > 50;
        over100 += h > 100;
    }
    std::printf("seconds %.1f\n", seconds);
    for (size_t i = 0; i < agent.answeredAt.size(); ++i) std::printf("agent_answer_%zu_at_ms %.0f\n", i + 1, agent.answeredAt[i]);
    for (size_t c = 0; c < o.watchColours.size(); ++c)
        std::printf("colour_%06x_seen_at_ms %.0f\n", o.watchColours[c],
                    c < seen.colourSeenAt.size() ? seen.colourSeenAt[c] : -1.0);
    std::printf("pings_answered %zu\n", holds.size());
    std::printf("pings_unanswered %zu\n", inFlight.size());
    std::printf("longest_hold_ms %.1f\n", longestHold);
    std::printf("median_ping_ms %.2f\n", median(holds));
    std::printf("pings_over_50ms %d\n", over50);
    std::printf("pings_over_100ms %d\n", over100);
    std::printf("grabs %d\n", grabs);
    if (last) std::printf("counted_area %dx%d\n", last->width, last->height);
    std::printf("distinct_pictures_per_second %.1f\n", pictures / std::max(seconds, 0.001));
    std::printf("longest_without_new_picture_ms %.0f\n", longestStill);
    if (lastInput.load() >= 0) {
        // From the last key or click to the first and the last change it brought (-1: none seen).
        std::printf("first_change_after_input_ms %.0f\n", firstChangeAfter < 0 ? -1 : firstChangeAfter - lastInput.load());
        std::printf("last_change_after_input_ms %.0f\n", lastChangeAfter < 0 ? -1 : lastChangeAfter - lastInput.load());
    }
    if (o.menu) {
        std::printf("menu_seen %d\nmenu_black %d\n", int(menuSeen), int(menuBlack));
        std::printf("tooltip_seen %d\ntooltip_black %d\n", int(tipSeen), int(tipBlack));
    }
    if (!o.mcp.empty()) {
        std::printf("agent_calls %zu\n", agent.each.size());
        std::printf("agent_median_ms %.1f\n", median(agent.each));
        std::printf("agent_longest_ms %.1f\n",
                    agent.each.empty() ? 0 : *std::max_element(agent.each.begin(), agent.each.end()));
        if (!agent.failure.empty()) std::printf("agent_failure %s\n", agent.failure.c_str());
        if (o.afterAgentSeconds > 0 && agentEnded) {
            // A ping still unanswered at the end counts as held for as long as it waited.
            for (const auto& [s, at] : inFlight)
                if (at >= *agentEnded) holdsAfterAgent.push_back(msSince(at));
            int after100 = 0;
            for (double h : holdsAfterAgent) after100 += h > 100;
            std::printf("after_agent_pings %zu\n", holdsAfterAgent.size());
            std::printf("after_agent_longest_hold_ms %.1f\n",
                        holdsAfterAgent.empty() ? 0
                                                : *std::max_element(holdsAfterAgent.begin(), holdsAfterAgent.end()));
            std::printf("after_agent_pings_over_100ms %d\n", after100);
        }
    }
    if (!o.shot.empty() && lastWhole) writePpm(*lastWhole, o.shot);
    XCloseDisplay(d);
    return 0;
}

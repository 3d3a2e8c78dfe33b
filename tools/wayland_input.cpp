// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// quorvex_wayland_input: one virtual keyboard and one virtual pointer on a wlroots compositor's
// seat (or KWin's fake input, where that is offered instead), alive for as long as the program
// runs, driven by commands on standard input. A seat has
// keyboard and pointer capability only while some device provides it, and tools that make a
// device per call lose the first events of each call, so a test keeps this one running.
//
// Commands, one per line; each is answered with "ok" once the compositor has handled it:
//   extent W H     the output layout's size, in layout coordinates, for the moves below
//   move X Y       the pointer to X, Y in layout coordinates (fractions allowed)
//   down | up      the left button
//   click [middle] the left (or the middle) button pressed and released
//   key NAME       a key pressed and released; NAME is a character or a name below
//   hold NAME      a modifier (shift, alt, ctrl) held for the keys that follow
//   release NAME   the modifier let go
//   type TEXT      each character of TEXT as a key
//   capabilities   the seat's capabilities as the compositor last told them, on a line of its
//                  own ("capabilities N": 1 pointer, 2 keyboard, 4 touch) before the "ok"
#include <wayland-client.h>

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The two protocols' interfaces, written out here: wayland-protocols does not carry them (they
// come with the compositor library's sources). Only the requests sent here need real signatures.
const wl_interface* no_types[8] = {};
const wl_message virtual_pointer_requests[] = {
    {"motion", "uff", no_types},   {"motion_absolute", "uuuuu", no_types},
    {"button", "uuu", no_types},   {"axis", "uuf", no_types},
    {"frame", "", no_types},       {"axis_source", "u", no_types},
    {"axis_stop", "uu", no_types}, {"axis_discrete", "uufi", no_types},
    {"destroy", "", no_types},
};
const wl_interface virtual_pointer_interface = {"zwlr_virtual_pointer_v1", 1, 9,
                                                virtual_pointer_requests,  0, nullptr};
const wl_interface* pointer_manager_create_types[] = {&wl_seat_interface,
                                                      &virtual_pointer_interface};
const wl_message pointer_manager_requests[] = {
    {"create_virtual_pointer", "?on", pointer_manager_create_types},
    {"destroy", "", no_types},
};
const wl_interface pointer_manager_interface = {"zwlr_virtual_pointer_manager_v1", 1, 2,
                                                pointer_manager_requests,          0, nullptr};

const wl_message virtual_keyboard_requests[] = {
    {"keymap", "uhu", no_types},
    {"key", "uuu", no_types},
    {"modifiers", "uuuu", no_types},
    {"destroy", "", no_types},
};
const wl_interface virtual_keyboard_interface = {"zwp_virtual_keyboard_v1", 1, 4,
                                                 virtual_keyboard_requests, 0, nullptr};
const wl_interface* keyboard_manager_create_types[] = {&wl_seat_interface,
                                                       &virtual_keyboard_interface};
const wl_message keyboard_manager_requests[] = {
    {"create_virtual_keyboard", "on", keyboard_manager_create_types},
};
const wl_interface keyboard_manager_interface = {"zwp_virtual_keyboard_manager_v1", 1, 1,
                                                 keyboard_manager_requests,         0, nullptr};

// KWin's fake input: one object carries the pointer and the keyboard. KWin lets a client use it
// when its desktop file allows it or, in a test, under KWIN_WAYLAND_NO_PERMISSION_CHECKS=1.
const wl_message fake_input_requests[] = {
    {"authenticate", "ss", no_types},  {"pointer_motion", "ff", no_types},
    {"button", "uu", no_types},        {"axis", "uf", no_types},
    {"touch_down", "2uff", no_types},  {"touch_motion", "2uff", no_types},
    {"touch_up", "2u", no_types},      {"touch_cancel", "2", no_types},
    {"touch_frame", "2", no_types},    {"pointer_motion_absolute", "3ff", no_types},
    {"keyboard_key", "4uu", no_types},
};
const wl_interface fake_input_interface = {"org_kde_kwin_fake_input", 4, 11,
                                           fake_input_requests,       0, nullptr};
enum FakeInputRequest : std::uint32_t {
    fake_authenticate = 0,
    fake_button = 2,
    fake_motion_absolute = 9,
    fake_key = 10
};

enum PointerRequest : std::uint32_t { motion_absolute = 1, button = 2, frame = 4 };
enum KeyboardRequest : std::uint32_t { keymap = 0, key = 1, modifiers = 2 };

// The compositor compiles this into the full keymap that it hands to clients.
const char keymap_text[] = "xkb_keymap {\n"
                           "  xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
                           "  xkb_types { include \"complete\" };\n"
                           "  xkb_compat { include \"complete\" };\n"
                           "  xkb_symbols { include \"pc+us+inet(evdev)\" };\n"
                           "};\n";

struct Globals {
    wl_seat* seat = nullptr;
    std::uint32_t seat_capabilities = 0; // as the seat's capabilities event last said
    wl_proxy* pointer_manager = nullptr;
    wl_proxy* keyboard_manager = nullptr;
    wl_proxy* fake_input = nullptr;
    bool virtual_devices() const {
        return seat != nullptr && pointer_manager != nullptr && keyboard_manager != nullptr;
    }
};

void on_seat_capabilities(void* data, wl_seat*, std::uint32_t capabilities) {
    static_cast<Globals*>(data)->seat_capabilities = capabilities;
}
void on_seat_name(void*, wl_seat*, const char*) {}
const wl_seat_listener seat_listener = {on_seat_capabilities, on_seat_name};

void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        wl_seat_add_listener(globals->seat, &seat_listener, globals);
    } else if (std::strcmp(interface, pointer_manager_interface.name) == 0) {
        globals->pointer_manager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &pointer_manager_interface, 1));
    } else if (std::strcmp(interface, keyboard_manager_interface.name) == 0) {
        globals->keyboard_manager = static_cast<wl_proxy*>(
            wl_registry_bind(registry, name, &keyboard_manager_interface, 1));
    } else if (std::strcmp(interface, fake_input_interface.name) == 0) {
        globals->fake_input =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &fake_input_interface, 4));
    }
}
void on_global_remove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener registry_listener = {on_global, on_global_remove};

// Evdev key codes of the US layout, with whether the character needs Shift.
struct KeyCode {
    std::uint32_t code;
    bool shift;
};
std::map<std::string, KeyCode> key_codes() {
    std::map<std::string, KeyCode> keys = {
        {"Tab", {KEY_TAB, false}},
        {"Return", {KEY_ENTER, false}},
        {"space", {KEY_SPACE, false}},
        {" ", {KEY_SPACE, false}},
        {"Left", {KEY_LEFT, false}},
        {"Right", {KEY_RIGHT, false}},
        {"Up", {KEY_UP, false}},
        {"Down", {KEY_DOWN, false}},
        {"Home", {KEY_HOME, false}},
        {"End", {KEY_END, false}},
        {"BackSpace", {KEY_BACKSPACE, false}},
        {".", {KEY_DOT, false}},
        {"shift", {KEY_LEFTSHIFT, false}},
        {"alt", {KEY_LEFTALT, false}},
        {"ctrl", {KEY_LEFTCTRL, false}},
    };
    const std::uint32_t digits[] = {KEY_0, KEY_1, KEY_2, KEY_3, KEY_4,
                                    KEY_5, KEY_6, KEY_7, KEY_8, KEY_9};
    for (int d = 0; d < 10; ++d) {
        keys[std::string(1, static_cast<char>('0' + d))] = {digits[d], false};
    }
    const std::uint32_t letters[] = {KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I,
                                     KEY_J, KEY_K, KEY_L, KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R,
                                     KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
    for (int l = 0; l < 26; ++l) {
        keys[std::string(1, static_cast<char>('a' + l))] = {letters[l], false};
        keys[std::string(1, static_cast<char>('A' + l))] = {letters[l], true};
    }
    return keys;
}

// Modifier masks of the keymap above.
std::uint32_t modifier_mask(const std::string& name) {
    if (name == "shift") {
        return 1;
    }
    if (name == "ctrl") {
        return 4;
    }
    if (name == "alt") {
        return 8;
    }
    return 0;
}

std::uint32_t now_ms() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

class Devices {
public:
    Devices(wl_display* display, const Globals& globals)
        : display_(display)
        , globals_(globals) {
        if (!globals.virtual_devices()) {
            fake_ = globals.fake_input;
            wl_proxy_marshal_flags(fake_, fake_authenticate, nullptr, 4, 0, "quorvex tests",
                                   "end-to-end tests drive the program under test");
            return;
        }
        pointer_ = wl_proxy_marshal_flags(globals.pointer_manager, 0, &virtual_pointer_interface, 1,
                                          0, globals.seat, nullptr);
        keyboard_ = wl_proxy_marshal_flags(globals.keyboard_manager, 0, &virtual_keyboard_interface,
                                           1, 0, globals.seat, nullptr);
        const int fd = memfd_create("quorvex-keymap", MFD_CLOEXEC);
        if (fd < 0 || write(fd, keymap_text, sizeof keymap_text) !=
                          static_cast<ssize_t>(sizeof keymap_text)) {
            std::perror("keymap");
            std::exit(1);
        }
        wl_proxy_marshal_flags(keyboard_, keymap, nullptr, 1, 0, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1,
                               fd, static_cast<std::uint32_t>(sizeof keymap_text));
        close(fd);
    }

    bool run(const std::string& line) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "capabilities") {
            if (wl_display_roundtrip(display_) < 0) {
                return false;
            }
            std::cout << "capabilities " << globals_.seat_capabilities << std::endl;
            return true;
        }
        if (command == "extent") {
            words >> extent_width_ >> extent_height_;
        } else if (command == "move") {
            double x = 0;
            double y = 0;
            words >> x >> y;
            // Hundredths of a layout unit, so that fractional scales land where asked.
            const auto scaled = [](double v) { return static_cast<std::uint32_t>(v * 100 + 0.5); };
            if (fake_ != nullptr) {
                wl_proxy_marshal_flags(fake_, fake_motion_absolute, nullptr, 4, 0,
                                       wl_fixed_from_double(x), wl_fixed_from_double(y));
                return wl_display_roundtrip(display_) >= 0;
            }
            wl_proxy_marshal_flags(pointer_, motion_absolute, nullptr, 1, 0, now_ms(), scaled(x),
                                   scaled(y), scaled(extent_width_), scaled(extent_height_));
            wl_proxy_marshal_flags(pointer_, frame, nullptr, 1, 0);
        } else if (command == "down" || command == "up") {
            press_button(command == "down", BTN_LEFT);
        } else if (command == "click") {
            std::string which;
            words >> which;
            const std::uint32_t code = which == "middle" ? BTN_MIDDLE : BTN_LEFT;
            press_button(true, code);
            press_button(false, code);
        } else if (command == "key") {
            std::string name;
            words >> name;
            if (!tap(name)) {
                return false;
            }
        } else if (command == "type") {
            std::string text;
            std::getline(words >> std::ws, text);
            for (char c : text) {
                if (!tap(std::string(1, c))) {
                    return false;
                }
            }
        } else if (command == "hold" || command == "release") {
            std::string name;
            words >> name;
            const auto found = keys_.find(name);
            if (found == keys_.end() || modifier_mask(name) == 0) {
                return false;
            }
            const bool hold = command == "hold";
            send_key(found->second.code, hold);
            held_ = hold ? (held_ | modifier_mask(name)) : (held_ & ~modifier_mask(name));
            send_modifiers(held_);
        } else {
            return false;
        }
        return wl_display_roundtrip(display_) >= 0;
    }

private:
    void press_button(bool down, std::uint32_t code) {
        if (fake_ != nullptr) {
            wl_proxy_marshal_flags(fake_, fake_button, nullptr, 4, 0, code, down ? 1U : 0U);
            return;
        }
        wl_proxy_marshal_flags(pointer_, button, nullptr, 1, 0, now_ms(), code, down ? 1U : 0U);
        wl_proxy_marshal_flags(pointer_, frame, nullptr, 1, 0);
    }
    void send_key(std::uint32_t code, bool down) {
        if (fake_ != nullptr) {
            wl_proxy_marshal_flags(fake_, fake_key, nullptr, 4, 0, code, down ? 1U : 0U);
            return;
        }
        wl_proxy_marshal_flags(keyboard_, key, nullptr, 1, 0, now_ms(), code, down ? 1U : 0U);
    }
    void send_modifiers(std::uint32_t depressed) {
        // KWin follows the modifier keys of fake input itself.
        if (fake_ != nullptr) {
            return;
        }
        wl_proxy_marshal_flags(keyboard_, modifiers, nullptr, 1, 0, depressed, 0U, 0U, 0U);
    }
    bool tap(const std::string& name) {
        const auto found = keys_.find(name);
        if (found == keys_.end()) {
            return false;
        }
        if (found->second.shift) {
            send_key(KEY_LEFTSHIFT, true);
            send_modifiers(held_ | 1U);
        }
        send_key(found->second.code, true);
        send_key(found->second.code, false);
        if (found->second.shift) {
            send_key(KEY_LEFTSHIFT, false);
            send_modifiers(held_);
        }
        // Each key reaches the client before the next one, as a typist's keys do.
        return wl_display_roundtrip(display_) >= 0;
    }

    wl_display* display_;
    wl_proxy* pointer_ = nullptr;
    wl_proxy* keyboard_ = nullptr;
    wl_proxy* fake_ = nullptr;
    const Globals& globals_;
    double extent_width_ = 1;
    double extent_height_ = 1;
    std::uint32_t held_ = 0;
    std::map<std::string, KeyCode> keys_ = key_codes();
};

} // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "quorvex_wayland_input: cannot connect to the Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &globals);
    wl_display_roundtrip(display);
    if (!globals.virtual_devices() && globals.fake_input == nullptr) {
        std::fprintf(stderr, "quorvex_wayland_input: the compositor offers no seat with virtual "
                             "pointer and keyboard, and no fake input\n");
        return 1;
    }
    Devices devices(display, globals);
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!devices.run(line)) {
            std::cout << "error: " << line << std::endl;
            continue;
        }
        std::cout << "ok" << std::endl;
    }
    wl_display_disconnect(display);
    return 0;
}

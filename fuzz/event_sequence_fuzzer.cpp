// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// Reads the fuzzer's input as a sequence of user actions on the form state with the window's
// handlers installed: typing, pasting and deleting in the octet fields and the report box, moving
// the slider and pressing the buttons, each only where the window would let the user do it.
// After every action it checks what the program promises and aborts when a promise is broken:
// the fields, flags and report against an independent statement of the rules, what the window
// would show when it follows the record's change notifications, and the pages of every job that
// is printed.

#include "input.h"
#include "quorvex/button_actions.h"
#include "quorvex/entry_events.h"
#include "quorvex/form_state.h"
#include "quorvex/line_ends.h"
#include "quorvex/page_layout.h"
#include "quorvex/pasted_address.h"
#include "reference_rules.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvex {
namespace {

// Every action played, over all the runs of this process; told when the process ends.
std::uint64_t actions_played = 0;

// Enough steps to reach every combination of class, slider, report and panels.
constexpr int most_actions = 64;
// The report repeats the first three octets twice in every subnet line, so octets of megabytes
// make a report of gigabytes. The harness presses the report button only while the three octets
// together stay below this length (CONTRIBUTING.md, "Sanitizers and fuzzing": Hardening).
constexpr std::size_t longest_report_prefix = 4096;
// What one input may ask for is bounded, so that every run stays well under a second under both
// sanitizers (fuzz/corpus holds inputs that took 10 to 96 s before this bound). Every action
// copies and compares what the fields hold, and a paste or a print builds its text first: an
// action costs about as many character moves as those texts hold, some 5 ms a mebibyte. An input
// ends once its actions have moved this many characters; without that, pastes into the report
// box pile up to 64 MiB and each action after them takes a second.
constexpr std::size_t most_characters_handled = std::size_t{1} << 24;
// Laying out a job's pages and the reference's costs up to a microsecond a character, on paper of
// one column and one line where each character is a page of its own: as much as moving some 200
// characters. A print whose pages would take the input past its bound is not pressed.
constexpr std::size_t handled_per_character_laid_out = 128;

[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "\nquorvex_fuzz: broken promise: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// A promise and what to say when it is broken. Composed messages come as a function that builds
// them, so that nothing is built while the promise holds: building every message up front was
// about half the time of a short run.
void require(bool holds, const char* what) {
    if (!holds) {
        broken(what);
    }
}
template <std::invocable Describe> void require(bool holds, Describe&& describe) {
    if (!holds) {
        broken(describe());
    }
}

// Whether two texts are equal, by their lengths first and then by their bytes. This library's
// u32string equality walks the common prefix before it looks at the lengths, one traced
// comparison a character.
bool same_text(TextView a, TextView b) {
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), a.size() * sizeof(char32_t)) == 0;
}

std::string name_of(Field field) {
    return std::string(field_name(field));
}

struct Snapshot {
    std::array<Text, field_count> texts;
    std::array<bool, flag_count> flags{};
    int position = 0;
    int maximum = 0;
    int progress = 0;

    explicit Snapshot(const FormState& state)
        : position(state.slider_position())
        , maximum(state.slider_maximum())
        , progress(state.progress_value()) {
        for (std::size_t i = 0; i < field_count; ++i) {
            texts[i] = state.text(static_cast<Field>(i));
        }
        for (std::size_t i = 0; i < flag_count; ++i) {
            flags[i] = state.flag(static_cast<Flag>(i));
        }
    }
    const Text& text(Field field) const { return texts[static_cast<std::size_t>(field)]; }
    bool flag(Flag flag) const { return flags[static_cast<std::size_t>(flag)]; }
};

// What a window shows when it follows the record through its change notifications alone: each
// text as last written or with the appended pieces added, each flag and slider value as last
// told. The report box, which holds LF where the record holds CR LF, takes an appended piece
// converted on its own where piece_may_be_appended allows it, and the whole text anew otherwise.
class Watcher {
public:
    explicit Watcher(FormState& state)
        : state_(state)
        , shown_(state) {
        state.add_observer([this](const Change& change) { told(change); });
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    void require_shows_the_record(const char* after) const {
        auto when = [after](const char* what) { return std::string(what) + " after " + after; };
        for (std::size_t i = 0; i < field_count; ++i) {
            const auto f = static_cast<Field>(i);
            require(same_text(shown_.text(f), state_.text(f)),
                    [&] { return name_of(f) + when(" differs from what its notifications told"); });
        }
        for (std::size_t i = 0; i < flag_count; ++i) {
            const auto f = static_cast<Flag>(i);
            require(shown_.flag(f) == state_.flag(f), [&] {
                return std::string(flag_name(f)) + when(" changed without a notification");
            });
        }
        require(shown_.position == state_.slider_position() &&
                    shown_.maximum == state_.slider_maximum() &&
                    shown_.progress == state_.progress_value(),
                [&] { return when("the slider or the progress bar changed unannounced"); });
        if (box_) {
            require(same_text(*box_, reference::as_box_shows(state_.text(Field::txtList))),
                    [&] { return when("the report box built from appended pieces is wrong"); });
        }
    }

private:
    void told(const Change& change) {
        switch (change.kind) {
        case Change::Kind::text:
            told_text(change.field, change.appended);
            break;
        case Change::Kind::flag:
            shown_.flags[static_cast<std::size_t>(change.flag)] = state_.flag(change.flag);
            break;
        case Change::Kind::slider_position:
            shown_.position = state_.slider_position();
            break;
        case Change::Kind::slider_maximum:
            shown_.maximum = state_.slider_maximum();
            break;
        case Change::Kind::progress_value:
            shown_.progress = state_.progress_value();
            break;
        }
    }

    void told_text(Field field, std::size_t appended) {
        const Text& text = state_.text(field);
        Text& shown = shown_.texts[static_cast<std::size_t>(field)];
        if (appended == 0) {
            shown = text;
            if (field == Field::txtList) {
                box_.reset(); // shown whole: what it shows is the text as the box shows it
            }
            return;
        }
        require(appended <= text.size() && shown.size() + appended == text.size(),
                "an appended piece does not add up to the text");
        const TextView piece = TextView(text).substr(text.size() - appended);
        if (field == Field::txtList) {
            if (piece_may_be_appended(text, appended)) {
                if (!box_) {
                    box_ = reference::as_box_shows(shown);
                }
                box_->append(reference::as_box_shows(piece));
            } else {
                box_.reset();
            }
        }
        shown.append(piece);
    }

    const FormState& state_;
    Snapshot shown_;
    std::optional<Text> box_; // the report box's text, while pieces are being added to it
};

// A printer that keeps the jobs it accepts and refuses with whatever words it is given.
class Printer : public ReportPrinter {
public:
    std::vector<Text> jobs;
    std::optional<std::string> refusal;

    PrintResult print(TextView document) override {
        if (refusal) {
            return {false, *refusal};
        }
        jobs.emplace_back(document);
        return {true, {}};
    }
};

class Beeps : public Beeper {
public:
    int count = 0;
    void beep() override { ++count; }
};

// What an action may change; everything else must stay exactly as it was.
struct Allowed {
    std::bitset<field_count> fields;
    std::bitset<flag_count> flags;
    bool slider = false;
    bool progress = false;

    Allowed& field(Field f) {
        fields.set(static_cast<std::size_t>(f));
        return *this;
    }
    Allowed& flag(Flag f) {
        flags.set(static_cast<std::size_t>(f));
        return *this;
    }
};

void require_only_allowed_changes(const Snapshot& before, const FormState& state,
                                  const Allowed& allowed, const char* action) {
    auto by = [action](std::string what) { return what + " changed by " + action; };
    for (std::size_t i = 0; i < field_count; ++i) {
        const auto f = static_cast<Field>(i);
        require(allowed.fields.test(i) || same_text(state.text(f), before.text(f)),
                [&] { return by(name_of(f)); });
    }
    for (std::size_t i = 0; i < flag_count; ++i) {
        const auto f = static_cast<Flag>(i);
        require(allowed.flags.test(i) || state.flag(f) == before.flag(f),
                [&] { return by(std::string(flag_name(f))); });
    }
    require(allowed.slider || (state.slider_position() == before.position &&
                               state.slider_maximum() == before.maximum),
            [&] { return by("slider"); });
    require(allowed.progress || state.progress_value() == before.progress,
            [&] { return by("progress value"); });
}
// The flags that determining the class, the mask and the counts may set: the slider, the option
// buttons, the read-only octets and the report button.
constexpr Flag classification_flags[] = {
    Flag::Slider1_enabled, Flag::Option1_selected, Flag::Option2_selected,   Flag::Option3_selected,
    Flag::Option1_enabled, Flag::Option2_enabled,  Flag::Option3_enabled,    Flag::ip2_read_only,
    Flag::ip3_read_only,   Flag::ip4_read_only,    Flag::SSCommand1_enabled,
};

Flag read_only_flag(Field octet) {
    switch (octet) {
    case Field::ip2:
        return Flag::ip2_read_only;
    case Field::ip3:
        return Flag::ip3_read_only;
    default:
        return Flag::ip4_read_only;
    }
}

// The jobs whose pages an input has had laid out and checked, with the paper of each.
// lay_out_pages reads nothing but the document and the paper, and keeps nothing between calls, so
// the same job on the same paper gives the same pages every time: once they have been compared
// with the page rules, laying them out again checks nothing more. Each press still checks the job
// it sends; only its pages are not built a second time.
class PagesChecked {
public:
    bool contains(const Text& job, fuzz_input::Paper paper) const {
        return std::any_of(checked_.begin(), checked_.end(), [&](const Entry& done) {
            return done.paper.columns == paper.columns &&
                   done.paper.lines_per_page == paper.lines_per_page && same_text(done.job, job);
        });
    }
    void add(const Text& job, fuzz_input::Paper paper) { checked_.push_back({job, paper}); }

private:
    struct Entry {
        Text job;
        fuzz_input::Paper paper;
    };
    // At most most_characters_handled / handled_per_character_laid_out characters in all.
    std::vector<Entry> checked_;
};

// Pasted addresses up to this length are also typed a key at a time into a second form.
constexpr std::size_t longest_twin_typing = 4096;

// A second form with the window's handlers, holding what another form holds, which takes keys as
// a keyboard delivers them: each goes to the octet box with the focus, where the handlers last
// put it; a read-only box refuses it, and the first key in each box replaces what it held, as a
// key typed over the box's selected text does.
class TypedTwin {
public:
    explicit TypedTwin(const FormState& original) {
        // Everything is written before the handlers are installed, so no handler runs.
        for (std::size_t i = 0; i < flag_count; ++i) {
            state_.set_flag(static_cast<Flag>(i), original.flag(static_cast<Flag>(i)));
        }
        for (Flag f : {Flag::Option1_selected, Flag::Option2_selected, Flag::Option3_selected}) {
            if (original.flag(f)) {
                state_.set_flag(f, true);
            }
        }
        state_.set_slider_maximum(original.slider_maximum());
        state_.set_slider_position(original.slider_position());
        state_.set_progress_value(original.progress_value());
        for (std::size_t i = 0; i < field_count; ++i) {
            state_.set_text(static_cast<Field>(i), original.text(static_cast<Field>(i)));
        }
        install_entry_events(state_, [this](Field f) { moved_to_ = f; });
    }

    void type(Field box, TextView keys) {
        focus_ = box;
        bool first = true;
        for (char32_t key : keys) {
            if (focus_ != Field::ip1 && state_.flag(read_only_flag(focus_))) {
                continue;
            }
            moved_to_.reset();
            Text text = first ? Text() : state_.text(focus_);
            text.push_back(key);
            state_.set_text(focus_, std::move(text));
            first = false;
            if (moved_to_) {
                focus_ = *moved_to_;
                first = true;
            }
        }
    }

    void require_same(const FormState& pasted, std::optional<Field> pasted_focus) const {
        auto differs = [](std::string what) {
            return what + " differs between the pasted address and the same keys typed";
        };
        for (std::size_t i = 0; i < field_count; ++i) {
            const auto f = static_cast<Field>(i);
            require(same_text(pasted.text(f), state_.text(f)), [&] { return differs(name_of(f)); });
        }
        for (std::size_t i = 0; i < flag_count; ++i) {
            const auto f = static_cast<Flag>(i);
            require(pasted.flag(f) == state_.flag(f),
                    [&] { return differs(std::string(flag_name(f))); });
        }
        require(pasted.slider_position() == state_.slider_position() &&
                    pasted.slider_maximum() == state_.slider_maximum(),
                [&] { return differs("the slider"); });
        require(pasted_focus == focus_, [&] { return differs("the focus"); });
    }

private:
    FormState state_;
    Field focus_ = Field::ip1;
    std::optional<Field> moved_to_;
};

class Session {
    using Action = fuzz_input::Action;

public:
    explicit Session(FuzzedDataProvider& in)
        : in_(in)
        , watcher_(state_)
        , entry_(install_entry_events(state_, [this](Field f) {
            focus_moves_.push_back(f);
            focus_ = f;
        })) {
        check_invariants("start");
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void run() {
        for (int step = 0;
             step < most_actions && in_.remaining_bytes() > 0 && handled_ < most_characters_handled;
             ++step) {
            act();
        }
    }

private:
    Field consume_octet() {
        static constexpr Field octets[] = {Field::ip1, Field::ip2, Field::ip3, Field::ip4};
        return octets[fuzz_input::consume_octet_index(in_)];
    }

    void act() {
        const Action action = fuzz_input::consume_action(in_);
        ++actions_played;
        perform(action);
        for (std::size_t i = 0; i < field_count; ++i) {
            handled_ += state_.text(static_cast<Field>(i)).size();
        }
        if (trace_) {
            trace(action);
        }
    }

    // With QUORVEX_FUZZ_TRACE set, each action and the state after it are written to stderr,
    // which shows what a reproducer does.
    void trace(Action action) const {
        auto shown = [this](Field f) {
            const std::string text = to_utf8(state_.text(f));
            return text.size() <= 40 ? text
                                     : text.substr(0, 40) + "...(" +
                                           std::to_string(state_.text(f).size()) + " chars)";
        };
        std::fprintf(stderr,
                     "action %d: ip1 [%s] ip2 [%s] ip3 [%s] ip4 [%s] class [%s] bits %s "
                     "report button %d, box %zu chars, hint [%s]\n",
                     static_cast<int>(action), shown(Field::ip1).c_str(), shown(Field::ip2).c_str(),
                     shown(Field::ip3).c_str(), shown(Field::ip4).c_str(),
                     shown(Field::class_).c_str(), shown(Field::bits).c_str(),
                     state_.flag(Flag::SSCommand1_enabled), state_.text(Field::txtList).size(),
                     shown(Field::Label3).c_str());
    }

    void perform(Action action) {
        switch (action) {
        case Action::type_focused:
            if (focus_ == Field::txtList) {
                edit_box(fuzz_input::with_typed(in_, state_.text(Field::txtList)));
            } else if (focus_) {
                type_into(*focus_);
            }
            break;
        case Action::type_into_octet: {
            type_into(consume_octet());
            break;
        }
        case Action::paste_short_octet: {
            const Field octet = consume_octet();
            paste_octet(octet, fuzz_input::consume_short_text(in_, 16));
            break;
        }
        case Action::paste_long_octet: {
            const Field octet = consume_octet();
            paste_octet(octet, fuzz_input::consume_long_text(in_));
            break;
        }
        case Action::delete_in_octet: {
            const Field octet = consume_octet();
            edit_octet(octet, fuzz_input::with_deleted(in_, state_.text(octet)), Text());
            break;
        }
        case Action::type_into_box:
            edit_box(fuzz_input::with_typed(in_, state_.text(Field::txtList)));
            break;
        case Action::paste_into_box: {
            const Text pasted = in_.ConsumeBool() ? fuzz_input::consume_long_text(in_)
                                                  : fuzz_input::consume_short_text(in_, 16);
            Text box = in_.ConsumeBool() ? Text() : state_.text(Field::txtList);
            box.insert(fuzz_input::consume_position(in_, box), pasted);
            edit_box(std::move(box));
            break;
        }
        case Action::delete_in_box:
            edit_box(fuzz_input::with_deleted(in_, state_.text(Field::txtList)));
            break;
        case Action::move_slider:
            slide(in_.ConsumeIntegral<int>());
            break;
        case Action::press_report:
            report();
            break;
        case Action::press_print:
            print(in_.ConsumeBool());
            break;
        case Action::press_about:
            about();
            break;
        case Action::press_nothing_to_print_ok:
            nothing_to_print_ok();
            break;
        case Action::press_print_failure_ok:
            print_failure_ok();
            break;
        case Action::press_about_ok:
            about_ok();
            break;
        case Action::count:
            break;
        }
    }

    bool editable(Field octet) const {
        return octet == Field::ip1 || !state_.flag(read_only_flag(octet));
    }

    // A paste over the whole of an octet box: an address is typed in, any other text is one edit.
    void paste_octet(Field octet, Text pasted) {
        const bool address = reference::is_pasted_address(pasted);
        require(is_pasted_address(pasted) == address,
                "the program and the rules disagree on whether a paste is an address");
        if (address) {
            paste_address(octet, std::move(pasted));
        } else {
            Text inserted = pasted;
            edit_octet(octet, std::move(pasted), inserted);
        }
    }

    // A keystroke into an octet box, at a caret position.
    void type_into(Field octet) {
        char32_t key = 0;
        Text typed = fuzz_input::with_typed(in_, state_.text(octet), &key);
        edit_octet(octet, std::move(typed), Text(1, key));
    }

    // A pasted address ends where typing its keys one by one ends, which a second form shows:
    // one that starts from everything the first holds and takes the keys as a keyboard delivers
    // them. Typing a key at a time copies the box at every key, so the second form checks
    // addresses of a few thousand characters; longer ones are held to the invariants alone.
    void paste_address(Field octet, Text pasted) {
        handled_ += pasted.size();
        focus_ = octet;
        if (!editable(octet)) {
            check_invariants("a refused paste"); // a read-only box takes no paste
            return;
        }
        if (trace_) {
            std::fprintf(stderr, "an address pasted into %s: [%s]\n", name_of(octet).c_str(),
                         to_utf8(pasted.substr(0, 80)).c_str());
        }
        std::optional<TypedTwin> twin;
        if (pasted.size() <= longest_twin_typing) {
            twin.emplace(state_);
        }
        entry_.take_edit(octet, pasted, pasted);
        if (twin) {
            twin->type(octet, reference::without_edge_blanks(pasted));
            twin->require_same(state_, focus_);
        }
        expected_box_ = state_.text(Field::txtList);
        check_invariants("a pasted address");
    }

    // One user edit of an octet field: a keystroke, a paste over the whole text or a deletion,
    // which leaves it holding `typed` and put in `inserted` (nothing for a deletion).
    void edit_octet(Field octet, Text typed, const Text& inserted) {
        handled_ += typed.size();
        focus_ = octet; // clicking into a field gives it the focus, read-only or not
        const Snapshot before(state_);
        if (!editable(octet)) {
            // A read-only field refuses typing.
            check_invariants("a refused edit");
            return;
        }
        const bool changes = !same_text(typed, state_.text(octet));
        focus_moves_.clear();
        entry_.take_edit(octet, typed, inserted);

        Allowed allowed;
        allowed.field(octet);
        if (!changes) {
            require_only_allowed_changes(before, state_, allowed, "an edit to the same text");
            check_invariants("an edit to the same text");
            return;
        }
        require(same_text(state_.text(octet), reference::without_final_dots(typed)), [&] {
            return name_of(octet) + " does not hold the typed text less its final dots";
        });
        check_focus_after(octet, typed);

        const bool classifies =
            octet == Field::ip1 || (octet == Field::ip4 && reference::is_complete_octet(typed));
        if (octet == Field::ip1) {
            require(state_.text(Field::ip2).empty() && state_.text(Field::ip3).empty(),
                    "a change of ip1 left ip2 or ip3 standing");
            expected_box_.clear();
            for (Field f : {Field::ip2, Field::ip3, Field::txtList}) {
                allowed.field(f);
            }
        }
        if (classifies) {
            check_class_row(before);
            for (Field f : {Field::sub1, Field::sub2, Field::sub3, Field::sub4, Field::bits,
                            Field::class_, Field::networks, Field::hosts, Field::Label3}) {
                allowed.field(f);
            }
            for (Flag f : classification_flags) {
                allowed.flag(f);
            }
            allowed.slider = true;
        }
        require_only_allowed_changes(before, state_, allowed, "an octet edit");
        check_invariants("an octet edit");
    }

    void check_focus_after(Field octet, const Text& typed) {
        if (octet == Field::ip4 || !reference::is_complete_octet(typed)) {
            require(focus_moves_.empty(), "an incomplete octet moved the focus");
            return;
        }
        if (octet != Field::ip1 && !reference::middle_octet_moves_on(typed)) {
            require(focus_moves_.empty(),
                    [&] { return name_of(octet) + " of dots alone moved the focus"; });
            return;
        }
        const Field next = octet == Field::ip1   ? Field::ip2
                           : octet == Field::ip2 ? Field::ip3
                                                 : Field::ip4;
        require(!focus_moves_.empty() && std::all_of(focus_moves_.begin(), focus_moves_.end(),
                                                     [next](Field f) { return f == next; }),
                [&] {
                    return "a complete " + name_of(octet) + " did not move the focus to " +
                           name_of(next);
                });
    }

    // The class table row of the first octet as it now stands, checked against what it set.
    void check_class_row(const Snapshot& before) {
        using reference::ClassRow;
        const ClassRow row = reference::class_row(state_.text(Field::ip1));
        const auto& s = state_;
        auto same = [&](Flag f) { return s.flag(f) == before.flag(f); };
        auto options_unchanged = [&] {
            for (Flag f : {Flag::Option1_selected, Flag::Option2_selected, Flag::Option3_selected,
                           Flag::Option1_enabled, Flag::Option2_enabled, Flag::Option3_enabled}) {
                if (!same(f)) {
                    return false;
                }
            }
            return true;
        };
        auto octets_locked = [&] {
            return s.flag(Flag::ip2_read_only) && s.flag(Flag::ip3_read_only) &&
                   s.flag(Flag::ip4_read_only);
        };
        const Text& hint = s.text(Field::Label3);
        switch (row) {
        case ClassRow::class_a:
        case ClassRow::class_b:
        case ClassRow::class_c: {
            const int k = row == ClassRow::class_a ? 0 : row == ClassRow::class_b ? 1 : 2;
            const Flag selected[] = {Flag::Option1_selected, Flag::Option2_selected,
                                     Flag::Option3_selected};
            const Flag enabled[] = {Flag::Option1_enabled, Flag::Option2_enabled,
                                    Flag::Option3_enabled};
            for (int i = 0; i < 3; ++i) {
                require(s.flag(selected[i]) == (i == k) && s.flag(enabled[i]) == (i == k),
                        "a class row left the option buttons wrong");
            }
            require(s.text(Field::class_) == reference::class_code(row),
                    "a class row wrote the wrong class code");
            require(s.flag(Flag::Slider1_enabled), "a class row left the slider disabled");
            const bool class_a = row == ClassRow::class_a;
            require(s.flag(Flag::ip2_read_only) == class_a &&
                        s.flag(Flag::ip3_read_only) == class_a && s.flag(Flag::ip4_read_only),
                    "a class row left the read-only flags wrong");
            require(same_text(hint, before.text(Field::Label3)), "a class row wrote the hint line");
            break;
        }
        case ClassRow::loopback:
            require(hint == U"Invalid IP address (Used for loopback test)",
                    "127 did not show the loopback message");
            require(options_unchanged() && same(Flag::Slider1_enabled) &&
                        same(Flag::ip2_read_only) && same(Flag::ip3_read_only) &&
                        same(Flag::ip4_read_only) &&
                        same_text(s.text(Field::class_), before.text(Field::class_)),
                    "127 changed more than the hint line");
            break;
        case ClassRow::class_d:
        case ClassRow::class_e:
            require(hint == (row == ClassRow::class_d ? U"Invalid IP address (Class D Address)"
                                                      : U"Invalid IP address (Class E)"),
                    "class D or E did not show its message");
            require(!s.flag(Flag::Slider1_enabled) && octets_locked(),
                    "class D or E left the slider or the octets usable");
            require(!s.flag(Flag::Option2_selected) && !s.flag(Flag::Option1_enabled) &&
                        !s.flag(Flag::Option2_enabled) && !s.flag(Flag::Option3_enabled) &&
                        same(Flag::Option1_selected) && same(Flag::Option3_selected),
                    "class D or E left the option buttons wrong");
            require(same_text(s.text(Field::class_), before.text(Field::class_)),
                    "class D or E changed the class code");
            break;
        case ClassRow::refused:
            require(!s.flag(Flag::Slider1_enabled) && octets_locked(),
                    "a refused first octet left the slider or the octets usable");
            require(options_unchanged() && same_text(hint, before.text(Field::Label3)) &&
                        same_text(s.text(Field::class_), before.text(Field::class_)),
                    "a silent refusal changed more than it may");
            break;
        }
    }

    // One user edit of the report box.
    void edit_box(Text box) {
        handled_ += box.size();
        focus_ = Field::txtList;
        const Snapshot before(state_);
        state_.set_text(Field::txtList, box);
        expected_box_ = std::move(box);
        require_only_allowed_changes(before, state_, Allowed().field(Field::txtList),
                                     "an edit of the report box");
        check_invariants("an edit of the report box");
    }

    void slide(int wanted) {
        if (!state_.flag(Flag::Slider1_enabled)) {
            return; // a disabled slider cannot be moved
        }
        const Snapshot before(state_);
        int expected = std::clamp(wanted, 0, state_.slider_maximum());
        if (expected == 1) {
            expected = 2; // a single subnet bit is never kept
        }
        state_.set_slider_position(wanted);
        require(state_.slider_position() == expected, [&] {
            return "the slider did not end at " + std::to_string(expected) + " after a move to " +
                   std::to_string(wanted);
        });
        Allowed allowed;
        for (Field f :
             {Field::bits, Field::sub2, Field::sub3, Field::sub4, Field::networks, Field::hosts}) {
            allowed.field(f);
        }
        allowed.flag(Flag::SSCommand1_enabled).slider = true;
        require_only_allowed_changes(before, state_, allowed, "a slider move");
        check_invariants("a slider move");
    }

    void report() {
        if (!state_.flag(Flag::SSCommand1_enabled)) {
            return; // a disabled button cannot be pressed
        }
        const auto& s = state_;
        if (s.text(Field::ip1).size() + s.text(Field::ip2).size() + s.text(Field::ip3).size() >
            longest_report_prefix) {
            return;
        }
        const Snapshot before(state_);
        const int bits = state_.slider_position();
        const Text expected = reference::class_c_report(
            s.text(Field::ip1), s.text(Field::ip2), s.text(Field::ip3), s.text(Field::ip4), bits);
        handled_ += expected.size();
        std::vector<std::pair<bool, int>> bar;
        press_report_button(state_, [&] {
            bar.emplace_back(state_.flag(Flag::ProgressBar1_visible), state_.progress_value());
        });
        require(same_text(state_.text(Field::txtList), expected),
                "the report differs from the plan it was built for");
        expected_box_ = expected;

        const long long subnets = (1LL << bits) - 2;
        require(bar.size() == static_cast<std::size_t>(subnets) + 1,
                "the progress bar did not step once per subnet line");
        for (std::size_t i = 0; i < bar.size(); ++i) {
            const long long percent = (100 * static_cast<long long>(i) + subnets / 2) / subnets;
            require(bar[i].first && bar[i].second == percent,
                    "the progress bar did not show the share of lines written");
        }
        require(!state_.flag(Flag::ProgressBar1_visible), "the progress bar stayed visible");
        Allowed allowed;
        allowed.field(Field::txtList).flag(Flag::ProgressBar1_visible).progress = true;
        require_only_allowed_changes(before, state_, allowed, "the report button");
        check_invariants("the report button");
    }

    void print(bool printer_fails) {
        if (printer_fails) {
            printer_.refusal = fuzz_input::consume_refusal(in_);
        } else {
            printer_.refusal.reset();
        }
        const Text box = state_.text(Field::txtList);
        handled_ += box.size();
        // The paper a printed job is laid out on, and whether its pages are to be checked: not
        // when this input has checked that job on that paper already.
        fuzz_input::Paper paper;
        Text expected_job;
        bool lay_out = false;
        if (!printer_fails && !box.empty()) {
            paper = fuzz_input::consume_paper(in_);
            expected_job = reference::without_edge_spaces(box) + U"\r\n";
            lay_out = !pages_checked_.contains(expected_job, paper);
            if (lay_out) {
                const std::size_t cost = expected_job.size() * handled_per_character_laid_out;
                if (handled_ + cost > most_characters_handled) {
                    return; // not pressed: its pages would cost more than an input may ask for
                }
                handled_ += cost;
                pages_checked_.add(expected_job, paper);
            }
        }
        const Snapshot before(state_);
        const int beeps = beeper_.count;
        const PrintAttempt attempt = press_print_button(state_, printer_, beeper_);
        Allowed allowed;
        if (box.empty()) {
            require(attempt.outcome == PrintAttempt::Outcome::nothing_to_print &&
                        state_.flag(Flag::SSPanel1_visible) &&
                        state_.flag(Flag::SSCommand3_visible) && beeper_.count == beeps + 1 &&
                        printer_.jobs.empty(),
                    "an empty box did not show the panel with a beep");
            require(!state_.flag(Flag::printFailurePanel_visible),
                    "an empty box left an earlier failure's panel over the nothing-to-print one");
            allowed.flag(Flag::SSPanel1_visible)
                .flag(Flag::SSCommand3_visible)
                .flag(Flag::printFailurePanel_visible);
        } else if (printer_fails) {
            require(attempt.outcome == PrintAttempt::Outcome::failed && printer_.jobs.empty() &&
                        beeper_.count == beeps + 1,
                    "a refused job was not reported");
            require(state_.flag(Flag::printFailurePanel_visible) &&
                        same_text(state_.text(Field::printFailureMessage),
                                  reference::decoded(*printer_.refusal)),
                    "a refused job did not show the printer's words on the print-failure panel");
            require(same_text(state_.text(Field::txtList), box),
                    "a failed print changed the report box");
            allowed.flag(Flag::printFailurePanel_visible).field(Field::printFailureMessage);
        } else {
            require(attempt.outcome == PrintAttempt::Outcome::printed &&
                        printer_.jobs.size() == 1 && beeper_.count == beeps,
                    "printing a box did not send one job");
            const Text& job = printer_.jobs.front();
            require(same_text(job, expected_job),
                    "the job is not the box trimmed of its edge spaces with a line end");
            if (lay_out) {
                check_pages(job, paper);
            }
        }
        printer_.jobs.clear();
        require_only_allowed_changes(before, state_, allowed, "the print button");
        check_invariants("the print button");
    }

    // The pages the printer is given for a job, against the page rules.
    static void check_pages(const Text& job, fuzz_input::Paper paper) {
        const std::vector<Page> laid_out =
            lay_out_pages(job, PageGrid{paper.columns, paper.lines_per_page});
        const reference::Pages expected =
            reference::pages(job, paper.columns, paper.lines_per_page);
        if (laid_out == expected) {
            return;
        }
        std::size_t page = 0;
        while (page < std::min(laid_out.size(), expected.size()) &&
               laid_out[page] == expected[page]) {
            ++page;
        }
        // Both versions of the first page that differs, one printed line a row, to compare.
        auto show = [page](const char* whose, const auto& pages) {
            std::fprintf(stderr, "%s page %zu:\n", whose, page + 1);
            if (page < pages.size()) {
                for (const Text& line : pages[page]) {
                    std::fprintf(stderr, "  [%s]\n", to_utf8(line).c_str());
                }
            }
        };
        show("laid out", laid_out);
        show("expected", expected);
        broken("the job's pages on paper of " + std::to_string(paper.columns) + " columns and " +
               std::to_string(paper.lines_per_page) + " lines break the page rules from page " +
               std::to_string(page + 1));
    }

    void about() {
        const Snapshot before(state_);
        press_about_button(state_);
        require(state_.flag(Flag::SSPanel2_visible), "About did not show its panel");
        require_only_allowed_changes(before, state_, Allowed().flag(Flag::SSPanel2_visible),
                                     "the About button");
        check_invariants("the About button");
    }

    void nothing_to_print_ok() {
        if (!state_.flag(Flag::SSCommand3_visible)) {
            return; // a hidden button cannot be pressed
        }
        const Snapshot before(state_);
        press_nothing_to_print_ok(state_);
        require(!state_.flag(Flag::SSPanel1_visible) && !state_.flag(Flag::SSCommand3_visible),
                "OK did not hide the nothing-to-print panel");
        require_only_allowed_changes(
            before, state_, Allowed().flag(Flag::SSPanel1_visible).flag(Flag::SSCommand3_visible),
            "the nothing-to-print OK");
        check_invariants("the nothing-to-print OK");
    }

    void print_failure_ok() {
        if (!state_.flag(Flag::printFailurePanel_visible)) {
            return; // a hidden button cannot be pressed
        }
        const Snapshot before(state_);
        press_print_failure_ok(state_);
        require(!state_.flag(Flag::printFailurePanel_visible),
                "OK did not hide the print-failure panel");
        require_only_allowed_changes(before, state_,
                                     Allowed().flag(Flag::printFailurePanel_visible),
                                     "the print-failure OK");
        check_invariants("the print-failure OK");
    }

    void about_ok() {
        if (!state_.flag(Flag::SSPanel2_visible)) {
            return;
        }
        const Snapshot before(state_);
        press_about_ok(state_);
        require(!state_.flag(Flag::SSPanel2_visible), "OK did not hide the About panel");
        require_only_allowed_changes(before, state_, Allowed().flag(Flag::SSPanel2_visible),
                                     "the About OK");
        check_invariants("the About OK");
    }

    void check_invariants(const char* after) {
        auto when = [after](std::string what) { return what + " after " + after; };
        const auto& s = state_;
        const int position = s.slider_position();
        require(0 <= position && position <= s.slider_maximum(),
                [&] { return when("the slider lies outside 0..maximum"); });
        require(same_text(s.text(Field::bits), reference::decimal(position)),
                [&] { return when("bits does not hold the slider position"); });
        require(position != 1, [&] { return when("a single subnet bit was kept"); });

        const Text& code = s.text(Field::class_);
        require(code.empty() || code == U"1" || code == U"2" || code == U"3",
                [&] { return when("class holds no class code"); });
        require(s.flag(Flag::SSCommand1_enabled) ==
                    reference::report_offered(code, position, s.text(Field::ip1)),
                [&] { return when("the report button does not follow its rule"); });
        if (code.empty()) {
            for (Field f : {Field::sub1, Field::sub2, Field::sub3, Field::sub4, Field::hosts}) {
                require(s.text(f).empty(),
                        [&] { return when(name_of(f) + " is written before any class"); });
            }
            require(s.text(Field::networks).empty() || s.text(Field::networks) == U"0",
                    [&] { return when("networks is not 0 before any class"); });
            require(position == 0, [&] { return when("the slider moved before any class"); });
        } else {
            const reference::Counts c = reference::counts(code, position);
            require(s.text(Field::sub1) == c.sub1 && s.text(Field::sub2) == c.sub2 &&
                        s.text(Field::sub3) == c.sub3 && s.text(Field::sub4) == c.sub4,
                    [&] { return when("the mask is not that of the class and bits"); });
            require(s.text(Field::networks) == c.networks,
                    [&] { return when("networks is wrong"); });
            require(s.text(Field::hosts) == c.hosts, [&] { return when("hosts is wrong"); });
            require(s.slider_maximum() == reference::slider_limit(code),
                    [&] { return when("the slider maximum is not that of the class"); });
        }
        const bool a = s.flag(Flag::Option1_selected);
        const bool b = s.flag(Flag::Option2_selected);
        const bool c = s.flag(Flag::Option3_selected);
        require(a + b + c <= 1, [&] { return when("more than one class option is selected"); });
        require((code == U"1") == a && (code == U"3") == c && (!b || code == U"2"),
                [&] { return when("the selected option does not match the class code"); });

        for (Field f : {Field::ip1, Field::ip2, Field::ip3, Field::ip4}) {
            require(s.text(f).empty() || s.text(f).back() != U'.',
                    [&] { return when(name_of(f) + " kept a final dot"); });
        }
        require(same_text(s.text(Field::txtList), expected_box_), [&] {
            return when("the report box changed without the report button, ip1 or the user");
        });
        require(!s.flag(Flag::ProgressBar1_visible),
                [&] { return when("the progress bar is showing"); });
        require(s.flag(Flag::SSPanel1_visible) == s.flag(Flag::SSCommand3_visible),
                [&] { return when("the nothing-to-print panel and its button differ"); });
        watcher_.require_shows_the_record(after);
    }

    FuzzedDataProvider& in_;
    FormState state_;
    Watcher watcher_;
    Printer printer_;
    Beeps beeper_;
    OctetEntry entry_;
    std::optional<Field> focus_ = Field::ip1; // the field with the keyboard focus, if any
    std::vector<Field> focus_moves_;          // asked for by the handlers during one action
    Text expected_box_;
    PagesChecked pages_checked_;
    std::size_t handled_ = 0; // characters moved by the actions so far: see most_characters_handled
    bool trace_ = std::getenv("QUORVEX_FUZZ_TRACE") != nullptr;
};

} // namespace
} // namespace quorvex

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // fuzz/run adds these lines up over its jobs.
    std::atexit([] {
        std::fprintf(stderr, "quorvex_fuzz: %llu actions played\n",
                     static_cast<unsigned long long>(quorvex::actions_played));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    quorvex::Session session(in);
    session.run();
    return 0;
}

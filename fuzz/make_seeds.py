#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""Writes the seed corpus in fuzz/corpus/: a few user sessions spelled as the harness reads them.

The harness takes every choice from the end of its input (FuzzedDataProvider's integers), one
byte for each choice among fewer than 257 values, so a session is written as its choices in order
and the bytes are reversed at the end. The codes of the actions and of the kinds of character,
and the letters, are read from fuzz/input.h, where the harness takes them from.
"""

import base64
import codecs
import pathlib
import re
import struct

INPUT_H = (pathlib.Path(__file__).resolve().parent / "input.h").read_text()


def listed(macro):
    """The names of an X-macro list in input.h, in the order of their codes."""
    body = re.search(r"#define " + macro + r"\(X\)(.*?)\n\n", INPUT_H, re.S).group(1)
    return re.findall(r"X\((\w+)\)", body)


ACTIONS = {name: code for code, name in enumerate(listed("QUORVEX_FUZZ_ACTIONS"))}
KINDS = {name: code for code, name in enumerate(listed("QUORVEX_FUZZ_CHARACTER_KINDS"))}
DIGIT, DOT, LETTER, BLANK = KINDS["digit"], KINDS["dot"], KINDS["letter"], KINDS["blank"]
LETTERS = re.search(r'letters\[\] = U"(\w+)"', INPUT_H).group(1)
BLANKS = codecs.decode(re.search(r'blanks\[\] = U"([^"]*)"', INPUT_H).group(1), "unicode_escape")


class Session:
    def __init__(self):
        self.choices = bytearray()

    def byte(self, value):
        self.choices.append(value)
        return self

    def action(self, name):
        return self.byte(ACTIONS[name])

    def char(self, c):
        if c.isdigit():
            return self.byte(DIGIT).byte(int(c))
        if c == ".":
            return self.byte(DOT)
        if c in BLANKS:
            return self.byte(BLANK).byte(BLANKS.index(c))
        return self.byte(LETTER).byte(LETTERS.index(c))

    def text(self, s):
        self.byte(len(s))
        for c in s:
            self.char(c)
        return self

    def type_focused(self, keys):
        for c in keys:
            self.action("type_focused").byte(1).char(c)  # 1: at the end of the text
        return self

    def type_into(self, octet, keys):
        for c in keys:
            self.action("type_into_octet").byte(octet).byte(1).char(c)
        return self

    def paste_long(self, octet, head, pattern, magnitude=20):
        self.action("paste_long_octet").byte(octet).text(head).text(pattern).byte(magnitude)
        assert magnitude == 20, "only exact 1 Mi pastes are spelled here"
        return self.text("")

    def paste_into_box(self, head, pattern):
        """A mebibyte pasted at the end of what the box holds."""
        self.action("paste_into_box").byte(1).text(head).text(pattern).byte(20).text("")
        return self.byte(0).byte(1)  # 0: the box is kept; 1: pasted at its end

    def slide(self, position):
        self.action("move_slider")
        self.choices += struct.pack(">I", position + 2**31)
        return self

    def print(self, refusal=None, paper=None):
        """Print; a refused job spells the printer's words, a printed one the paper it is laid
        out on (columns, lines a page). A print of an empty box takes neither."""
        self.action("press_print").byte(int(refusal is not None))
        if refusal is not None:
            self.byte(len(refusal))
            for b in refusal:
                self.byte(b)
        if paper is not None:
            columns, lines = paper
            self.byte(columns - 1).byte(lines - 1)
        return self

    def bytes(self):
        return bytes(reversed(self.choices))


# Inputs that once took 10 to 40 s each under the sanitizers, found by fuzzing: a mebibyte pasted
# into the report box, printed 20 to 44 times on paper of one column and one line, where the
# first octet is long too in the third. The harness must play them in well under a second.
SLOW_BEFORE = {
    "slow_box_printed_again_and_again":
        "DsP/IJOA4k1vanNlZQADUQBwJHIgAgJlAaCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCg"
        "oKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoGgUA1R6BgoBBQwA"
        "w/8gk4DiTW9qczEAAAAAOQAAAAwACg==",
    "slow_box_pasted_twice_and_printed":
        "DsP/IJOA4k1vanNlZQADUQBwJHIgAgJlAaCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCg"
        "oKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCg"
        "oKBoFANUegYKAQUMAMP/IJOA4k1vaqCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCg"
        "oGgUA1R6BgoBBQwAw/8gk4DiTW9qczEAAAAAOQAAAAwACg==",
    "slow_long_octet_and_box_printed":
        "Am9vb29vb25vb29vb29vb29vb29vb/r6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6"
        "+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6"
        "+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vpvb29vb29vb29vb29vb29vb29vb29vbwAACpIGLA4AkgYsDvr6"
        "+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+vr6+m9vb29vb29vb29vb29vb29v"
        "b29vb29vAAAKkgYsDgCSBiwOAAMAAw==",
}


def main():
    corpus = pathlib.Path(__file__).resolve().parent / "corpus"
    corpus.mkdir(exist_ok=True)
    seeds = {
        # 192.168.1. typed key by key, 3 subnet bits, the report, a print and the About panel.
        "typical_road": Session().type_focused("192168").type_focused("1.").slide(3)
        .action("press_report").print(paper=(80, 60)).action("press_about")
        .action("press_about_ok"),
        # Class A at 10 bits, then a class C first octet pulls the slider down to 6.
        "class_a_then_class_c": Session().type_focused("10.").slide(10)
        .action("delete_in_octet").byte(0).byte(1).byte(1)
        .action("delete_in_octet").byte(0).byte(1).byte(1).type_into(0, "200").slide(1),
        # An empty box printed (panel and beep), its OK, then text typed into the box, a print
        # the printer refuses twice (its panel shown anew, the second time with words that are
        # not all UTF-8) and that panel's OK.
        "print_empty_then_refused": Session().print().action("press_nothing_to_print_ok")
        .action("type_into_box").byte(1).char("x").print(refusal=b"The printer refused the job.")
        .print(refusal="Drucker: Papier leer \u2013 ".encode() + b"\xff\xc3")
        .action("press_print_failure_ok"),
        # 192 followed by a mebibyte of blanks still reads 192: class C.
        "long_blanks_after_class_c": Session().paste_long(0, "192", " ").slide(2),
        # Refusals: loopback, class D after class C, and three characters in the fourth octet.
        "refusals": Session().type_into(3, "12a").type_into(0, "127").action("paste_short_octet")
        .byte(0).text("200").slide(6).action("paste_short_octet").byte(0).text("230"),
        # Addresses pasted as people copy them: a whole one, the rest of one into the second
        # box, one from a terminal with its line end over a standing plan; then 127 alone and an
        # address into the fourth box, which loopback leaves editable.
        "pasted_addresses": Session().action("paste_short_octet").byte(0).text("192.168.1.0")
        .slide(3).action("press_report").action("paste_short_octet").byte(1).text("16.5.0")
        .action("paste_short_octet").byte(0).text(" 172.16.5.0\n")
        .action("paste_short_octet").byte(0).text("127")
        .action("paste_short_octet").byte(3).text("1.2.3.4"),
        # After 127 alone, a mebibyte of octets into the fourth box, which takes every digit.
        "loopback_then_a_mebibyte_of_octets_in_the_fourth": Session()
        .action("paste_short_octet").byte(0).text("127").paste_long(3, "", "1."),
    }
    # The most work an input can ask for, each way: before the harness bounded it, these took
    # up to 97 s, 4 s, 38 s and 5 s under both sanitizers.
    wide_print = Session().paste_into_box("", "ae i")
    for _ in range(60):
        wide_print.print(paper=(1, 1))
    seeds["mebibyte_box_printed_sixty_times_on_the_narrowest_paper"] = wide_print
    narrow_papers = Session().paste_into_box("", "ae i")
    for paper in [(1, 1), (1, 2), (2, 1), (1, 3), (3, 1), (2, 2)]:
        narrow_papers.print(paper=paper)
    seeds["mebibyte_box_printed_on_six_narrow_papers"] = narrow_papers
    growing_box = Session()
    for _ in range(63):
        growing_box.paste_into_box("", "ae i")
    seeds["mebibyte_pasted_into_the_box_sixty_three_times"] = growing_box.action("press_about")
    four_long = Session().paste_long(0, "192", " ").paste_long(1, "1", " ")
    four_long.paste_long(2, "1", " ").paste_into_box("", "ae i")
    for _ in range(58):
        four_long.action("press_about")
    seeds["four_mebibyte_fields_then_many_actions"] = four_long
    # One job on one paper, then on another: its pages are laid out for each paper, and only a
    # press again on the same paper does without them.
    one_job = Session()
    for c in "ae i":
        one_job.action("type_into_box").byte(1).char(c)
    seeds["one_job_on_two_papers"] = one_job.print(paper=(1, 1)).print(paper=(1, 1)).print(
        paper=(1, 2))
    for name, session in seeds.items():
        (corpus / name).write_bytes(session.bytes())
    for name, spelled in SLOW_BEFORE.items():
        (corpus / name).write_bytes(base64.b64decode(spelled))


if __name__ == "__main__":
    main()

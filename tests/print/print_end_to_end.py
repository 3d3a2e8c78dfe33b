#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""Printing end to end on a real print server of the test's own (quorvex_e2e.cups: a private
cupsd with a cups-pdf queue, the system's scheduler, queues and settings never used or changed).

  print_end_to_end.py report   PROGRAM   prints the class C report, reads the PDF back
  print_end_to_end.py failures PROGRAM   every failure is reported and nothing is printed
  print_end_to_end.py paper    PROGRAM   each page upright on the paper it is printed on, the
                                         destination's or the system's, inside its margins

PROGRAM is quorvex_print_e2e. Exit status: 0 passed, 1 failed, 77 skipped where it cannot run
(not root and no password-less sudo, or the printing tools missing; with CI=true it fails
instead)."""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quorvex_e2e import Failed, Processes, Workspace, become_root, require_tools  # noqa: E402
from quorvex_e2e import cups, pdf, stated  # noqa: E402
from quorvex_e2e.program import environment as program_environment  # noqa: E402

QUEUE = "QuorvexPDF"
# How long a print may take when the server hangs: the printer's own patience plus libcups's
# one-second first wait, with room for a loaded machine. This is the check of a time limit the
# program promises, not a wait for a state.
HUNG_LIMIT_SECONDS = 8

# Paper sizes in points as their standards give them: A4 is 210 x 297 mm (ISO 216), Letter
# 8.5 x 11 in.
A4 = (595.276, 841.890)
LETTER = (612.0, 792.0)
# The blank margins of every printed page, as the manual page states them, in points.
MARGIN_LEFT = MARGIN_RIGHT = 20 * 72 / 25.4
MARGIN_TOP = MARGIN_BOTTOM = 15 * 72 / 25.4
# pdfinfo rounds the page size, and the filters place words to a fraction of a point.
TOLERANCE = 1.0
# Lines added to the report so that it fills a page and starts another on either paper.
EXTRA_LINES = 80
# Which paper each destination prints on, with the system's default paper (PAPERCONF) set
# against it where the destination names its own.
PAPER_CASES = (
    # what, queue, its PPD's default paper (None: the PPD has no paper sizes), PAPERCONF, paper
    ("no paper named, the system's letter", "NoPaper", None, "letter", LETTER),
    ("no paper named, the system's a4", "NoPaper", None, "a4", A4),
    ("the destination's Letter over the system's a4", "LetterPaper", "Letter", "a4", LETTER),
    ("the destination's A4 over the system's letter", "A4Paper", "A4", "letter", A4),
)


class PrintTest:
    def __init__(self, program, work, processes):
        self.program, self.work = program, work
        self.server = cups.PrintServer(processes, work, QUEUE)
        # Every client talks to the private scheduler only, with no personal or system-wide
        # default printer (lpoptions, LPDEST, PRINTER) of the machine in the way: the program's
        # clean environment, without a display.
        self.env = program_environment(work, print_server=self.server,
                                       QT_QPA_PLATFORM="offscreen")

    def run_program(self, *args, **extra):
        errors = open(self.work.path("program.err"), "a")
        result = subprocess.run([self.program, *args], env=dict(self.env, **extra),
                                stdout=subprocess.PIPE, stderr=errors, text=True)
        return result.returncode, result.stdout.rstrip("\n")

    def expect_failure(self, what, message=None, pattern=None):
        status, output = self.run_program()
        if status != 1:
            raise Failed(f"{what}: expected a failed print, got status {status}: {output}")
        if message is not None and output != f"failed: {message} (beeps: 1)":
            raise Failed(f'{what}: expected "failed: {message} (beeps: 1)", got "{output}"')
        if pattern is not None and not re.fullmatch(rf"failed: {pattern} \(beeps: 1\)", output):
            raise Failed(f'{what}: output "{output}" does not match "{pattern}"')
        print(f"ok: {what} -> {output[len('failed: '):]}")

    def expect_nothing_printed(self):
        jobs = self.server.jobs()
        if jobs:
            raise Failed(f"the server holds jobs after refused prints: {jobs}")
        if self.server.pdfs():
            raise Failed(f"a PDF appeared after refused prints: {self.server.pdfs()}")

    def check_report_on_paper(self, text, report):
        lines = text.splitlines()
        previous = -1
        # Every subnet of 192.168.1 with 3 subnet bits, each once, in order.
        for i, first, last in stated.class_c_subnets("192.168.1", 3):
            found = [n for n, line in enumerate(lines) if re.fullmatch(
                rf"SubNet +{i}: +192\.168\.1\.{first} +to +192\.168\.1\.{last} *", line)]
            if len(found) != 1:
                raise Failed(f"subnet {i} (192.168.1.{first} to 192.168.1.{last}) is not printed "
                             "exactly once")
            if found[0] <= previous:
                raise Failed(f"subnet {i} is printed out of order")
            previous = found[0]
        count = sum(1 for line in lines if line.startswith("SubNet "))
        if count != 6:
            raise Failed(f"expected 6 subnet lines, found {count}")
        if not any(re.fullmatch(r"Subnet Mask +255\.255\.255\.224 *", line) for line in lines):
            raise Failed("the mask line is missing")
        # The stars stand whole on their lines: nothing cut or wrapped at the right margin.
        count = sum(1 for line in lines if re.fullmatch(r"\*{72} *", line))
        if count != 5:
            raise Failed(f"expected 5 lines of 72 stars, found {count}")
        # One job, under the program's title, of one sheet.
        with open(os.path.join(self.server.log_folder, "page_log")) as f:
            page_log = f.read()
        totals = [line for line in page_log.splitlines() if "|total|" in line]
        if totals != ["1|Quorvex report|total|1"]:
            raise Failed(f'expected one job "Quorvex report" of one page, the page log says: '
                         f"{page_log}")
        # Not a character lost: the paper holds the report's text, blanks and line ends aside.
        if re.sub(r"\s", "", text) != re.sub(r"\s", "", report):
            raise Failed("the printed text differs from the report")

    def report(self):
        self.server.start()
        self.server.add_queue()
        started = time.monotonic()
        report_file = self.work.path("report.txt")
        status, output = self.run_program(report_file)
        if status != 0 or output != "printed":
            raise Failed(f"the print failed: {output}")
        sent = time.monotonic()
        pdf, text = self.server.wait_for_pdf()
        done = time.monotonic()
        with open(report_file, encoding="utf-8") as f:
            self.check_report_on_paper(text, f.read())
        print(f"ok: printed in {(sent - started) * 1000:.0f} ms, PDF complete after "
              f"{(done - started) * 1000:.0f} ms: {os.path.basename(pdf)}")

        # A box the user made long (the report and 20000 more lines, some 360 pages) reaches
        # paper whole, page after page.
        os.remove(pdf)
        status, output = self.run_program(QUORVEX_E2E_EXTRA_LINES="20000")
        if status != 0 or output != "printed":
            raise Failed(f"the long print failed: {output}")
        _, text = self.server.wait_for_pdf("the long print's PDF complete")
        # pdftotext starts each new page with a form feed.
        extra = [line for line in text.splitlines() if re.fullmatch(r"\f?extra line \d+ *", line)]
        if len(extra) != 20000:
            raise Failed(f"expected 20000 added lines on paper, found {len(extra)}")
        if not any(re.fullmatch(r"\f?extra line 20000 *", line) for line in extra):
            raise Failed("the last added line is missing")
        print("ok: a long document printed whole")

    def check_pages(self, what, pdf_file, paper):
        """Every page upright on `paper`, its text from the top left corner inside the margins,
        the lines in order from top to bottom, and every page but the last full."""
        pages = pdf.read_pages(pdf_file)
        if len(pages) < 2:
            raise Failed(f"{what}: {len(pages)} page(s), expected the report to fill more than one")
        if any(pdf.rotate_entries(pdf_file)):
            raise Failed(f"{what}: the PDF turns its pages: /Rotate {pdf.rotate_entries(pdf_file)}")
        added = []
        line_step = None
        for number, page in enumerate(pages, 1):
            where = f"{what}, page {number}"
            if page.rotation != 0:
                raise Failed(f"{where}: turned by {page.rotation} degrees")
            if abs(page.width - paper[0]) > TOLERANCE or abs(page.height - paper[1]) > TOLERANCE:
                raise Failed(f"{where}: {page.width} x {page.height} pt, expected "
                             f"{paper[0]:.0f} x {paper[1]:.0f} pt upright")
            if not page.words:
                raise Failed(f"{where}: no text")
            left = min(w[1] for w in page.words)
            top = min(w[2] for w in page.words)
            right = max(w[3] for w in page.words)
            bottom = max(w[4] for w in page.words)
            tops = sorted({round(w[2], 1) for w in page.words})
            if line_step is None:
                line_step = min(b - a for a, b in zip(tops, tops[1:]))
            # Every line starts at column 0: the left margin is the blank left of the text.
            if abs(left - MARGIN_LEFT) > TOLERANCE:
                raise Failed(f"{where}: the text starts {left:.1f} pt from the left edge, the "
                             f"left margin is {MARGIN_LEFT:.1f} pt")
            if not MARGIN_TOP - TOLERANCE <= top < MARGIN_TOP + line_step:
                raise Failed(f"{where}: the first line stands {top:.1f} pt below the top edge, "
                             f"the top margin is {MARGIN_TOP:.1f} pt")
            if right > page.width - MARGIN_RIGHT + TOLERANCE:
                raise Failed(f"{where}: text {page.width - right:.1f} pt from the right edge, "
                             f"inside the right margin of {MARGIN_RIGHT:.1f} pt")
            if bottom > page.height - MARGIN_BOTTOM + TOLERANCE:
                raise Failed(f"{where}: text {page.height - bottom:.1f} pt from the bottom "
                             f"edge, inside the bottom margin of {MARGIN_BOTTOM:.1f} pt")
            if number < len(pages) and bottom + line_step < page.height - MARGIN_BOTTOM:
                raise Failed(f"{where}: another line would fit above the bottom margin "
                             f"({page.height - MARGIN_BOTTOM - bottom:.1f} pt left)")
            if number == 1:
                first = min(page.words, key=lambda w: (round(w[2], 1), w[1]))
                if first[0] != "*" * 72:
                    raise Failed(f"{where}: the report's first line is not at the top left: "
                                 f"{first[0]!r} is")
            # The page's lines from top to bottom, each its words from left to right.
            lines = {}
            for text, _, y_min, _, _ in sorted(page.words, key=lambda w: w[1]):
                lines.setdefault(round(y_min, 1), []).append(text)
            added += [int(m.group(1)) for _, words in sorted(lines.items())
                      if (m := re.fullmatch(r"extra line (\d+)", " ".join(words)))]
        if added != list(range(1, EXTRA_LINES + 1)):
            raise Failed(f"{what}: the added lines, read from top to bottom, come as {added}")
        return len(pages), line_step

    def paper(self):
        server = self.server
        server.start()
        for queue, paper in sorted({(case[1], case[2] or "") for case in PAPER_CASES}):
            server.add_queue(make_default=False, name=queue, paper=paper or None)
        for what, queue, _, system_paper, expected in PAPER_CASES:
            server.client("lpadmin", "-d", queue)
            for old in server.pdfs():
                os.remove(old)
            papersize = self.work.path(f"papersize-{system_paper}")
            with open(papersize, "w") as f:
                f.write(f"# the system's default paper, as the test sets it\n{system_paper}\n")
            status, output = self.run_program(PAPERCONF=papersize,
                                              QUORVEX_E2E_EXTRA_LINES=str(EXTRA_LINES))
            if status != 0 or output != "printed":
                raise Failed(f"{what}: the print failed: {output}")
            printed, _ = server.wait_for_pdf(f"{what}: the PDF complete")
            pages, line_step = self.check_pages(what, printed, expected)
            print(f"ok: {what}: {pages} pages of {expected[0]:.0f} x {expected[1]:.0f} pt, "
                  f"upright, lines {line_step:.2f} pt apart inside the margins")

    def failures(self):
        server = self.server
        server.start()
        self.expect_failure("no printer installed", "No printer is installed. Nothing was printed.")
        server.add_queue(make_default=False)
        self.expect_failure("no default printer",
                            "No printer is set as the default. Nothing was printed.")
        server.client("lpadmin", "-d", QUEUE)
        server.client("cupsreject", "-r", "closed for the test", QUEUE)
        self.expect_failure("queue rejecting jobs", f'The printer "{QUEUE}" is not accepting '
                            "jobs (closed for the test). Nothing was printed.")
        server.client("cupsaccept", QUEUE)
        server.client("cupsdisable", "-r", "stopped for the test", QUEUE)
        self.expect_failure("queue stopped", f'The printer "{QUEUE}" is stopped (stopped for '
                            "the test). Nothing was printed.")
        server.client("cupsenable", QUEUE)
        server.client("lpadmin", "-p", QUEUE, "-u", "deny:root")
        self.expect_failure("job refused by the server", pattern=rf'The printer "{QUEUE}" '
                            r"refused the job \(.+\)\. Nothing was printed\.")
        server.client("lpadmin", "-p", QUEUE, "-u", "allow:all")
        self.expect_nothing_printed()

        server.stop()
        self.expect_failure("server not running", "The print server is not running or cannot "
                            "be reached. Nothing was printed.")

        server.start()
        # A server that knows its default printer, then stands still: the print must give up.
        server.wait_for_default()
        server.pause()
        started = time.monotonic()
        self.expect_failure("server hung", "The print server did not answer in time. Nothing "
                            "was printed.")
        waited = time.monotonic() - started
        if waited > HUNG_LIMIT_SECONDS:
            raise Failed(f"a hung server held the print for {waited * 1000:.0f} ms")
        print(f"ok: gave up on the hung server after {waited * 1000:.0f} ms")
        server.resume()
        # The server, running again, has answered a request of its own (lpstat -r only
        # connects), so it has taken in whatever the hung print left: it holds no job.
        server.wait_for_default()
        self.expect_nothing_printed()


def main(part, program):
    if part not in ("report", "failures", "paper"):
        sys.exit(__doc__)
    become_root()
    require_tools(cups.PACKAGES, *cups.TOOLS, *pdf.TOOLS)
    if not os.access(program, os.X_OK):
        print(f"FAILED: no program at {program}")
        return 1
    with Workspace("print") as work, Processes() as processes:
        test = PrintTest(program, work, processes)
        try:
            getattr(test, part)()
        except Failed as failure:
            print(f"FAILED: {failure}")
            print("--- scheduler log (last lines) ---")
            print(test.server.log_tail())
            return 1
    print(f"PASSED: {part}")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))

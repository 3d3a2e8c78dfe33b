# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""A private print server: cupsd with its own configuration, socket, spool, state, cache and logs,
all in one folder of the test's workspace, reached through CUPS_SERVER; the system's scheduler,
queues and settings are never used or changed. Needs root (cupsd and the cups-pdf backend).

cups-pdf reads its own settings only from /etc/cups and cannot be given an absolute directory
through the queue (its PPD values may not hold a "/"), but it takes relative ones, which it
resolves against the working directory it inherits from the scheduler. The scheduler runs in
the private folder, so cups-pdf's output, spool, log and Ghostscript's temporary files stay
private too."""
import os
import re
import shutil
import signal
import subprocess

from .patience import Failed, wait_until
from .processes import state

PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"
TOOLS = ("/usr/sbin/cupsd", "lpadmin", "lpstat", "cupsaccept", "cupsreject", "cupsenable",
         "cupsdisable", "pdftotext", "/usr/lib/cups/backend/cups-pdf", PPD)
PACKAGES = "cups, printer-driver-cups-pdf, poppler-utils"


class PrintServer:
    """`start` runs the scheduler and waits until it answers; `add_queue` adds the cups-pdf
    queue (`make_default` makes it the default; `name` and `paper` add another beside it, with
    the default paper its PPD names, or none at all: `paper_ppd`); `env` is what a client needs
    to reach this server alone; `pdf_folder` where the PDFs land; `wait_for_pdf` waits for a
    finished job's complete PDF; `stop` ends the scheduler by its PID; `pause`/`resume` hold it
    still; `wait_for_default` waits until the queue is loaded as the default."""

    def __init__(self, processes, workspace, queue="QuorvexPDF", folder="print"):
        self.processes, self.queue = processes, queue
        self.work = workspace.mkdir(folder)
        for sub in ("server", "spool", "state", "cache", "log", "client", "run/pdf",
                    "run/cups-pdf-spool", "run/cups-pdf-log", "run/gs-tmp"):
            os.makedirs(os.path.join(self.work, sub), exist_ok=True)
        # The scheduler's own temporary directory, set up as it sets up its default one; its
        # filters run as the user lp.
        tmp = os.path.join(self.work, "tmp")
        os.mkdir(tmp)
        os.chmod(tmp, 0o1770)
        shutil.chown(tmp, group="lp")
        self.pdf_folder = os.path.join(self.work, "run", "pdf")
        self.log_folder = os.path.join(self.work, "log")
        self.socket = os.path.join(self.work, "cups.sock")
        self.env = {"CUPS_SERVER": self.socket,
                    "CUPS_SERVERROOT": os.path.join(self.work, "client")}
        self.server = None
        # Its clients' own environment: this server alone, and no personal default printer
        # (lpoptions in a home, LPDEST, PRINTER) of the machine's in the way.
        self._client_env = dict(os.environ, **workspace.env, **self.env)
        for name in ("LPDEST", "PRINTER"):
            self._client_env.pop(name, None)
        self._write_configuration()

    def path(self, *parts):
        return os.path.join(self.work, *parts)

    def _write_configuration(self):
        w = self.work
        with open(self.path("cups-files.conf"), "w") as f:
            f.write(f"ServerRoot {w}/server\nRequestRoot {w}/spool\nStateDir {w}/state\n"
                    f"CacheDir {w}/cache\nTempDir {w}/tmp\nErrorLog {w}/log/error_log\n"
                    f"AccessLog {w}/log/access_log\nPageLog {w}/log/page_log\n"
                    f"Printcap {w}/printcap\nServerKeychain {w}/server/ssl\n"
                    "CreateSelfSignedCerts no\nFileDevice No\nSystemGroup root\n")
        with open(self.path("cupsd.conf"), "w") as f:
            f.write(f"Listen {self.socket}\nLogLevel debug\nPageLogFormat %j|%{{job-name}}|%P|%C\n"
                    "Browsing No\nBrowseLocalProtocols none\nDefaultShared No\nWebInterface No\n"
                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                    "</Policy>\n")
        # The stock PDF queue, told to keep its files in the scheduler's working directory.
        with open(PPD) as stock, open(self.path("queue.ppd"), "w") as out:
            out.write(stock.read())
            for option, folder in (("Out", "pdf"), ("Spool", "cups-pdf-spool"),
                                   ("Log", "cups-pdf-log"), ("GSTmp", "gs-tmp")):
                out.write(f"\n*OpenUI *{option}/{option}: PickOne\n*Default{option}: {folder}\n"
                          f"*{option} {folder}/Private: \"\"\n*CloseUI: *{option}\n")

    def client(self, *argv, check=True):
        """Runs a CUPS client tool against this server; returns the finished process."""
        result = subprocess.run(argv, env=self._client_env, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise Failed(f"{' '.join(argv)}: {result.stdout}{result.stderr}")
        return result

    def running(self):
        """Whether the scheduler's socket takes connections (lpstat -r only connects: a
        scheduler held still passes too)."""
        return "is running" in self.client("lpstat", "-r", check=False).stdout

    def start(self):
        if os.path.exists(self.socket):
            os.remove(self.socket)
        configuration = ["-c", self.path("cupsd.conf"), "-s", self.path("cups-files.conf")]
        check = subprocess.run(["/usr/sbin/cupsd", "-t", *configuration], capture_output=True,
                               text=True)
        if check.returncode != 0:
            raise Failed("the private print configuration is refused: "
                         f"{check.stdout}{check.stderr}")
        log = open(self.path("log", "cupsd.out"), "a")
        self.server = self.processes.start(
            "print server", ["/usr/sbin/cupsd", "-f", *configuration], cwd=self.path("run"),
            env={"PATH": "/usr/sbin:/usr/bin:/sbin:/bin"}, stdout=log, stderr=log)

        def up():
            if self.server.poll() is not None:
                raise Failed("cupsd exited at start: " + open(self.path("log", "cupsd.out")).read())
            return os.path.exists(self.socket) and self.running()
        wait_until("the print server answers", up)

    def stop(self):
        if self.server is not None:
            self.processes.stop(self.server)
            self.server = None

    def pause(self):
        """Holds the scheduler still (SIGSTOP) and waits until it stands still."""
        os.kill(self.server.pid, signal.SIGSTOP)
        wait_until("the scheduler stands still on SIGSTOP", lambda: state(self.server.pid) == "T",
                   every=0.01)

    def resume(self):
        os.kill(self.server.pid, signal.SIGCONT)

    def paper_ppd(self, paper):
        """The queue's PPD with `paper` (a PPD size name, "Letter") as its default paper, or
        with no paper sizes at all when `paper` is None: a destination that names no paper (its
        media-default is "unknown")."""
        path = self.path(f"queue-{paper or 'no-paper'}.ppd")
        with open(self.path("queue.ppd")) as stock:
            lines = stock.read().splitlines()
        out, in_size_option = [], False
        for line in lines:
            if re.match(r"\*OpenUI \*(PageSize|PageRegion)\b", line):
                in_size_option = paper is None
            paper_line = re.match(r"\*(Default)?(PageSize|PageRegion|ImageableArea|"
                                  r"PaperDimension)\b", line)
            if paper is None and (in_size_option or paper_line):
                pass
            elif paper is not None and re.match(r"\*Default(PageSize|PageRegion|"
                                                r"ImageableArea|PaperDimension):", line):
                out.append(line.split(":")[0] + f": {paper}")
            else:
                out.append(line)
            if in_size_option and line.startswith("*CloseUI"):
                in_size_option = False
        with open(path, "w") as f:
            f.write("\n".join(out) + "\n")
        return path

    def add_queue(self, make_default=True, name=None, paper="stock"):
        name = name or self.queue
        ppd = self.path("queue.ppd") if paper == "stock" else self.paper_ppd(paper)
        self.client("lpadmin", "-p", name, "-E", "-v", "cups-pdf:/", "-P", ppd, "-o",
                    "pdftops-renderer-default=pdftocairo")
        if make_default:
            self.client("lpadmin", "-d", name)

    def default_printer(self):
        """The default destination the server names, or None (lpstat -d)."""
        out = self.client("lpstat", "-d", check=False).stdout
        return out.split(":", 1)[1].strip() if "destination:" in out else None

    def wait_for_default(self):
        """Waits until the server names this queue as its default destination: a scheduler that
        has just started answers before it has loaded its printers."""
        wait_until(f"the print server names {self.queue} its default", lambda:
                   self.default_printer() == self.queue)

    def jobs(self):
        """What lpstat lists of the queue's jobs, every state."""
        return self.client("lpstat", "-W", "all", "-o", check=False).stdout.strip()

    def unfinished_jobs(self):
        """What lpstat lists of every queue's jobs not yet done."""
        return self.client("lpstat", "-o", check=False).stdout.strip()

    def pdfs(self):
        return sorted(os.path.join(self.pdf_folder, f) for f in os.listdir(self.pdf_folder)
                      if f.endswith(".pdf"))

    def pdf_text(self, pdf):
        """pdftotext -layout of a PDF, or None while it is not complete."""
        result = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                                text=True)
        return result.stdout if result.returncode == 0 else None

    def wait_for_pdf(self, what="a printed job's PDF complete"):
        """Waits until the queue holds no unfinished job and a PDF reads whole (cups-pdf writes
        the file before it is complete); returns (path, text)."""
        def complete():
            if self.unfinished_jobs():
                return None
            for pdf in self.pdfs():
                text = self.pdf_text(pdf)
                if text is not None:
                    return pdf, text
            return None
        return wait_until(what, complete, every=0.1)

    def log_tail(self, lines=40):
        out = []
        try:
            with open(self.path("log", "error_log"), errors="replace") as f:
                out.append("".join(f.readlines()[-lines:]))
        except OSError:
            pass
        folder = self.path("run", "cups-pdf-log")
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            with open(os.path.join(folder, name), errors="replace") as f:
                out.append(f.read())
        return "".join(out)

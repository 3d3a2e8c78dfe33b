#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
# Printing end to end on a real print server.
#
#   print_end_to_end.sh report   PROGRAM   prints the class C report, reads the PDF back
#   print_end_to_end.sh failures PROGRAM   every failure is reported and nothing is printed
#
# PROGRAM is quorvex_print_e2e. The script starts a private CUPS scheduler of its own: its own
# cupsd.conf and cups-files.conf, socket, spool, state, cache and logs, all in one temporary
# directory, reached through CUPS_SERVER; the system's scheduler, queues and settings are never
# used or changed. It adds a cups-pdf queue, prints, and stops the scheduler by its PID on exit.
#
# cups-pdf reads its own settings only from /etc/cups and cannot be given an absolute directory
# through the queue (its PPD values may not hold a "/"), but it takes relative ones, which it
# resolves against the working directory that it inherits from the scheduler. The scheduler runs
# in the private directory, so cups-pdf's output, spool, log and Ghostscript's temporary files
# stay private too.
#
# Exit status: 0 passed, 1 failed, 77 skipped. It skips only where it cannot run (not root and
# no password-less sudo, or the printing tools missing); with CI=true it fails instead.
set -euo pipefail

part=${1:?usage: print_end_to_end.sh report|failures PROGRAM}
program=${2:?usage: print_end_to_end.sh report|failures PROGRAM}
queue=QuorvexPDF
# How long a print may take when the server hangs: the printer's patience plus libcups's
# one-second first wait, with room for a loaded machine.
hung_limit_seconds=8

source "$(dirname "$0")/../support/end_to_end.sh"
source "$(dirname "$0")/../../scripts/lib/common.sh"

if [ "$(id -u)" -ne 0 ]; then
    if can_be_root; then
        exec sudo -n env CI="${CI:-}" "$0" "$@"
    fi
    cannot_run "not root and no password-less sudo: cupsd and the cups-pdf backend need root"
fi

ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
require_tools "cups, printer-driver-cups-pdf, poppler-utils" \
    /usr/sbin/cupsd lpadmin lpstat cupsaccept cupsreject cupsenable cupsdisable pdftotext \
    /usr/lib/cups/backend/cups-pdf "$ppd"
[ -x "$program" ] || { echo "FAILED: no program at $program" >&2; exit 1; }

work=$(mktemp -d /tmp/quorvex-print.XXXXXX)
# The scheduler's filters run as the user lp and must reach the directories below.
chmod 755 "$work"
mkdir -p "$work"/{server,spool,state,cache,log,home,xdg,run/pdf,run/cups-pdf-spool,run/cups-pdf-log,run/gs-tmp}
chmod 700 "$work/xdg"
# The scheduler's own temporary directory, set up as it sets up its default one.
mkdir -m 1770 "$work/tmp"
chgrp lp "$work/tmp"
server_pid=
passed=false

stop_server() {
    [ -n "$server_pid" ] || return 0
    kill -CONT "$server_pid" 2>/dev/null || true
    kill -TERM "$server_pid" 2>/dev/null || true
    local i
    for i in $(seq 100); do
        kill -0 "$server_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$server_pid" 2>/dev/null; then
        kill -KILL "$server_pid" 2>/dev/null || true
    fi
    wait "$server_pid" 2>/dev/null || true
    server_pid=
}

finish() {
    stop_server
    if [ "$passed" != true ]; then
        echo "--- scheduler log (last lines) ---" >&2
        tail -n 40 "$work/log/error_log" >&2 2>/dev/null || true
        cat "$work"/run/cups-pdf-log/* >&2 2>/dev/null || true
    fi
    if [ -n "${QUORVEX_PRINT_E2E_KEEP:-}" ]; then
        echo "kept $work"
    else
        rm -rf "$work"
    fi
}
trap finish EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

cat >"$work/cups-files.conf" <<EOF
ServerRoot $work/server
RequestRoot $work/spool
StateDir $work/state
CacheDir $work/cache
TempDir $work/tmp
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
Printcap $work/printcap
ServerKeychain $work/server/ssl
CreateSelfSignedCerts no
FileDevice No
SystemGroup root
EOF
cat >"$work/cupsd.conf" <<EOF
Listen $work/cups.sock
LogLevel debug
PageLogFormat %j|%{job-name}|%P|%C
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

# The stock PDF queue, told to keep its files (output, spool, log and Ghostscript's temporary
# files) in the scheduler's working directory.
cat "$ppd" - >"$work/queue.ppd" <<'EOF'

*OpenUI *Out/Output directory: PickOne
*DefaultOut: pdf
*Out pdf/Private: ""
*CloseUI: *Out
*OpenUI *Spool/Spool directory: PickOne
*DefaultSpool: cups-pdf-spool
*Spool cups-pdf-spool/Private: ""
*CloseUI: *Spool
*OpenUI *Log/Log directory: PickOne
*DefaultLog: cups-pdf-log
*Log cups-pdf-log/Private: ""
*CloseUI: *Log
*OpenUI *GSTmp/Ghostscript temporary directory: PickOne
*DefaultGSTmp: gs-tmp
*GSTmp gs-tmp/Private: ""
*CloseUI: *GSTmp
EOF

# Every client below talks to the private scheduler only, with no personal or system-wide
# default printer (lpoptions) of the machine in the way.
export CUPS_SERVER="$work/cups.sock"
export CUPS_SERVERROOT="$work/client"
export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/xdg"
export QT_QPA_PLATFORM=offscreen
unset LPDEST PRINTER

start_server() {
    rm -f "$work/cups.sock"
    /usr/sbin/cupsd -t -c "$work/cupsd.conf" -s "$work/cups-files.conf" >"$work/log/cupsd.check" 2>&1 ||
        fail "the private configuration is refused: $(cat "$work/log/cupsd.check")"
    (cd "$work/run" && exec env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        /usr/sbin/cupsd -f -c "$work/cupsd.conf" -s "$work/cups-files.conf") \
        >>"$work/log/cupsd.out" 2>&1 &
    server_pid=$!
    local i
    for i in $(seq 100); do
        kill -0 "$server_pid" 2>/dev/null || { cat "$work/log/cupsd.out" >&2; fail "cupsd exited at start"; }
        if [ -S "$work/cups.sock" ] && lpstat -r 2>/dev/null | grep -q "is running"; then
            return 0
        fi
        sleep 0.1
    done
    fail "cupsd did not come up within 10 s"
}

add_queue() {
    lpadmin -p "$queue" -E -v cups-pdf:/ -P "$work/queue.ppd" \
        -o pdftops-renderer-default=pdftocairo 2>>"$work/log/lpadmin.out" ||
        fail "lpadmin could not add the queue: $(cat "$work/log/lpadmin.out")"
}

now_ms() { date +%s%3N; }

# Runs the program; sets `output` and `status`.
run_program() {
    status=0
    output=$("$program" "$@" 2>>"$work/log/program.err") || status=$?
}

expect_failure() {
    local what=$1 message=$2
    run_program
    [ "$status" -eq 1 ] || fail "$what: expected a failed print, got status $status: $output"
    [ "$output" = "failed: $message (beeps: 1)" ] ||
        fail "$what: expected \"failed: $message (beeps: 1)\", got \"$output\""
    echo "ok: $what -> $message"
}

expect_failure_like() {
    local what=$1 pattern=$2
    run_program
    [ "$status" -eq 1 ] || fail "$what: expected a failed print, got status $status: $output"
    [[ $output =~ ^failed:\ $pattern\ \(beeps:\ 1\)$ ]] ||
        fail "$what: output \"$output\" does not match \"$pattern\""
    echo "ok: $what -> ${output#failed: }"
}

expect_nothing_printed() {
    local jobs pdfs
    jobs=$(lpstat -W all -o 2>/dev/null || true)
    [ -z "$jobs" ] || fail "the server holds jobs after refused prints: $jobs"
    pdfs=$(ls -A "$work/run/pdf")
    [ -z "$pdfs" ] || fail "a PDF appeared after refused prints: $pdfs"
}

# The job is done and its PDF complete: cups-pdf writes the file before it is whole.
wait_for_pdf() {
    local i pdf=
    for i in $(seq 300); do
        if [ -z "$(lpstat -o "$queue" 2>/dev/null)" ]; then
            pdf=$(find "$work/run/pdf" -name '*.pdf' -print -quit)
            if [ -n "$pdf" ] && pdftotext -layout "$pdf" "$work/printed.txt" 2>/dev/null; then
                printed_pdf=$pdf
                return 0
            fi
        fi
        sleep 0.1
    done
    lpstat -W all -o >&2 || true
    fail "no complete PDF within 30 s"
}

check_report_on_paper() {
    local text="$work/printed.txt" previous=0 i first last line count
    # Every subnet of 192.168.1 with 3 subnet bits (blocks of 32), each once, in order.
    for i in 1 2 3 4 5 6; do
        first=$((i * 32 + 1))
        last=$(((i + 1) * 32 - 2))
        line=$(grep -nE "^SubNet +$i: +192\.168\.1\.$first +to +192\.168\.1\.$last *$" "$text" |
            cut -d: -f1)
        [ "$(printf '%s\n' "$line" | grep -c .)" -eq 1 ] ||
            fail "subnet $i (192.168.1.$first to 192.168.1.$last) is not printed exactly once"
        [ "$line" -gt "$previous" ] || fail "subnet $i is printed out of order"
        previous=$line
    done
    count=$(grep -c "^SubNet " "$text")
    [ "$count" -eq 6 ] || fail "expected 6 subnet lines, found $count"
    grep -qE "^Subnet Mask +255\.255\.255\.224 *$" "$text" || fail "the mask line is missing"
    # The stars stand whole on their lines: nothing cut or wrapped at the right margin.
    count=$(grep -cE '^\*{72} *$' "$text")
    [ "$count" -eq 5 ] || fail "expected 5 lines of 72 stars, found $count"
    # One job, under the program's title, of one sheet.
    [ "$(grep "|total|" "$work/log/page_log")" = "1|Quorvex report|total|1" ] ||
        fail "expected one job \"Quorvex report\" of one page, the page log says: $(cat "$work/log/page_log")"
    # Not a character lost: the paper holds the report's text, blanks and line ends aside.
    [ "$(tr -d '[:space:]' <"$text")" = "$(tr -d '[:space:]' <"$work/report.txt")" ] ||
        fail "the printed text differs from the report: $(diff <(tr -d '[:space:]' <"$text" | fold -w 60) <(tr -d '[:space:]' <"$work/report.txt" | fold -w 60))"
}

case $part in
report)
    start_server
    add_queue
    lpadmin -d "$queue"
    started=$(now_ms)
    run_program "$work/report.txt"
    if [ "$status" -ne 0 ] || [ "$output" != printed ]; then
        fail "the print failed: $output"
    fi
    sent=$(now_ms)
    wait_for_pdf
    done_at=$(now_ms)
    check_report_on_paper
    echo "ok: printed in $((sent - started)) ms, PDF complete after $((done_at - started)) ms: $(basename "$printed_pdf")"

    # A box the user made long (the report and 20000 more lines, some 360 pages) reaches paper
    # whole, page after page.
    rm -f "$printed_pdf"
    QUORVEX_E2E_EXTRA_LINES=20000 run_program
    if [ "$status" -ne 0 ] || [ "$output" != printed ]; then
        fail "the long print failed: $output"
    fi
    wait_for_pdf
    # pdftotext starts each new page with a form feed.
    count=$(grep -cE $'^\f?extra line [0-9]+ *$' "$work/printed.txt")
    [ "$count" -eq 20000 ] || fail "expected 20000 added lines on paper, found $count"
    grep -qE $'^\f?extra line 20000 *$' "$work/printed.txt" || fail "the last added line is missing"
    echo "ok: a long document printed whole"
    ;;
failures)
    start_server
    expect_failure "no printer installed" "No printer is installed. Nothing was printed."
    add_queue
    expect_failure "no default printer" "No printer is set as the default. Nothing was printed."
    lpadmin -d "$queue"
    cupsreject -r "closed for the test" "$queue"
    expect_failure "queue rejecting jobs" \
        "The printer \"$queue\" is not accepting jobs (closed for the test). Nothing was printed."
    cupsaccept "$queue"
    cupsdisable -r "stopped for the test" "$queue"
    expect_failure "queue stopped" \
        "The printer \"$queue\" is stopped (stopped for the test). Nothing was printed."
    cupsenable "$queue"
    lpadmin -p "$queue" -u deny:root
    expect_failure_like "job refused by the server" \
        "The printer \"$queue\" refused the job \(.+\)\. Nothing was printed\."
    lpadmin -p "$queue" -u allow:all
    expect_nothing_printed

    stop_server
    expect_failure "server not running" \
        "The print server is not running or cannot be reached. Nothing was printed."

    start_server
    kill -STOP "$server_pid"
    # A stop signal takes effect asynchronously: print only once the scheduler stands still.
    for _ in $(seq 100); do
        [ "$(awk '{print $3}' "/proc/$server_pid/stat" 2>/dev/null)" = T ] && break
        sleep 0.01
    done
    [ "$(awk '{print $3}' "/proc/$server_pid/stat" 2>/dev/null)" = T ] ||
        fail "the scheduler did not stop on SIGSTOP"
    started=$(now_ms)
    expect_failure "server hung" "The print server did not answer in time. Nothing was printed."
    waited=$(($(now_ms) - started))
    [ "$waited" -le $((hung_limit_seconds * 1000)) ] ||
        fail "a hung server held the print for $waited ms"
    echo "ok: gave up on the hung server after $waited ms"
    kill -CONT "$server_pid"
    sleep 0.5
    expect_nothing_printed
    ;;
*)
    fail "unknown part $part"
    ;;
esac
passed=true
echo "PASSED: $part"

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/print/cups_printer.h"

#include "report_pdf.h"

#include "cups_library.h"

#include "quorvex/default_paper.h"

#include <QPageSize>
#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

namespace {

using Clock = std::chrono::steady_clock;

// Only used once print() has found the library loaded.
const CupsLibrary& cups() {
    return *cups_library();
}

constexpr const char* job_title = "Quorvex report";
// How often a wait for the server stops to look at the clock.
constexpr double wait_slice_seconds = 0.25;

struct Deadline {
    Clock::time_point end;

    bool passed() const { return Clock::now() >= end; }
    int milliseconds_left() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        return static_cast<int>(std::max<long long>(1, left.count()));
    }
};

// libcups asks this whenever a wait runs longer than a slice: 1 keeps waiting, 0 gives up.
int keep_waiting(http_t* http, void* deadline) {
    if (!static_cast<const Deadline*>(deadline)->passed()) {
        return 1;
    }
    cups().httpShutdown(http);
    return 0;
}

// A print must never stop to ask for a password on a terminal.
const char* no_password(const char*, http_t*, const char*, const char*, void*) {
    return nullptr;
}

struct CloseHttp {
    void operator()(http_t* http) const { cups().httpClose(http); }
};
struct FreeDest {
    void operator()(cups_dest_t* dest) const { cups().cupsFreeDests(1, dest); }
};
struct DeleteIpp {
    void operator()(ipp_t* ipp) const { cups().ippDelete(ipp); }
};
using Connection = std::unique_ptr<http_t, CloseHttp>;
using Destination = std::unique_ptr<cups_dest_t, FreeDest>;
using Response = std::unique_ptr<ipp_t, DeleteIpp>;

PrintResult nothing_printed(const std::string& what_went_wrong) {
    return {false, what_went_wrong + " Nothing was printed."};
}

// libcups's text for the last error, without a closing full stop, to fit inside parentheses.
std::string server_said() {
    const char* text = cups().cupsLastErrorString();
    std::string said = text != nullptr ? text : "";
    while (!said.empty() && (said.back() == '.' || said.back() == ' ')) {
        said.pop_back();
    }
    return said.empty() ? std::string("no reason given") : said;
}

// A failure of a request on `http`: the deadline explains it if it has passed.
PrintResult request_failed(const Deadline& deadline, const std::string& what) {
    if (deadline.passed()) {
        return nothing_printed("The print server did not answer in time.");
    }
    return nothing_printed(what + " (" + server_said() + ").");
}

std::string option(const cups_dest_t& dest, const char* name) {
    const char* value = cups().cupsGetOption(name, dest.num_options, dest.options);
    return value != nullptr ? std::string(value) : std::string();
}

std::string with_reason(std::string text, const std::string& reason) {
    if (!reason.empty()) {
        text += " (" + reason + ")";
    }
    return text + ".";
}

// What the server says of its printers, to tell "none installed" from "none chosen".
enum class InstalledPrinters { some, none, no_answer, refused };

InstalledPrinters installed_printers(http_t* http) {
    ipp_t* request = cups().ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                        nullptr, "printer-name");
    cups().ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit", 1);
    const Response response(cups().cupsDoRequest(http, request, "/"));
    // libcups gives no response when none came: the server went away or was given up on.
    if (!response) {
        return InstalledPrinters::no_answer;
    }
    if (cups().ippFindAttribute(response.get(), "printer-name", IPP_TAG_NAME) != nullptr) {
        return InstalledPrinters::some;
    }
    // The server's answer for an empty list is "not found".
    const ipp_status_t status = cups().cupsLastError();
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE || status == IPP_STATUS_ERROR_NOT_FOUND
               ? InstalledPrinters::none
               : InstalledPrinters::refused;
}

// The destination's attributes `names`, as the server gives them; null when it gives none.
Response printer_attributes(http_t* http, const cups_dest_t& dest,
                            std::initializer_list<const char*> names) {
    const std::string uri = option(dest, "printer-uri-supported");
    if (uri.empty()) {
        return nullptr;
    }
    ipp_t* request = cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                        uri.c_str());
    const std::vector<const char*> requested(names);
    cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                         static_cast<int>(requested.size()), nullptr, requested.data());
    return Response(cups().cupsDoRequest(http, request, "/"));
}

// The reason given for the destination's state (for example by cupsreject -r), if any.
std::string state_message(http_t* http, const cups_dest_t& dest) {
    const Response response = printer_attributes(http, dest, {"printer-state-message"});
    ipp_attribute_t* attribute =
        cups().ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT);
    const char* text = attribute != nullptr ? cups().ippGetString(attribute, 0, nullptr) : nullptr;
    return text != nullptr ? text : "";
}

// A paper as PWG names it (media=iso_a4_210x297mm), upright, in hundredths of a millimetre.
struct JobPaper {
    std::string media;
    int width = 0;
    int length = 0;

    QPageSize page_size() const {
        return QPageSize(QSizeF(width / 100.0, length / 100.0), QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    }
};

std::optional<JobPaper> job_paper(const pwg_media_t* media) {
    if (media == nullptr || media->pwg == nullptr || media->width <= 0 || media->length <= 0) {
        return std::nullopt;
    }
    return JobPaper{media->pwg, std::min(media->width, media->length),
                    std::max(media->width, media->length)};
}

// A media name in any of the forms CUPS takes: PWG's, the legacy IPP one or a PPD's.
std::optional<JobPaper> paper_named(const std::string& name) {
    if (name.empty()) {
        return std::nullopt;
    }
    const pwg_media_t* media = cups().pwgMediaForPWG(name.c_str());
    if (media == nullptr) {
        media = cups().pwgMediaForLegacy(name.c_str());
    }
    if (media == nullptr) {
        media = cups().pwgMediaForPPD(name.c_str());
    }
    return job_paper(media);
}

// The paper the destination names: the user's own choice for it (lpoptions), else the server's
// default media by name, else by size (a PPD's Letter has a size but an empty name); nothing
// when it names none, as a queue without paper sizes does ("unknown").
std::optional<JobPaper> destination_paper(http_t* http, const cups_dest_t& dest) {
    if (auto chosen = paper_named(option(dest, "media"))) {
        return chosen;
    }
    const Response response =
        printer_attributes(http, dest, {"media-default", "media-col-default"});
    ipp_attribute_t* name = cups().ippFindAttribute(response.get(), "media-default", IPP_TAG_ZERO);
    const char* text = name != nullptr ? cups().ippGetString(name, 0, nullptr) : nullptr;
    if (auto named = paper_named(text != nullptr ? text : "")) {
        return named;
    }
    ipp_attribute_t* x = cups().ippFindAttribute(
        response.get(), "media-col-default/media-size/x-dimension", IPP_TAG_INTEGER);
    ipp_attribute_t* y = cups().ippFindAttribute(
        response.get(), "media-col-default/media-size/y-dimension", IPP_TAG_INTEGER);
    if (x == nullptr || y == nullptr) {
        return std::nullopt;
    }
    return job_paper(
        cups().pwgMediaForSize(cups().ippGetInteger(x, 0), cups().ippGetInteger(y, 0)));
}

// The paper a job is laid out on and printed on: the destination's, or the system's default
// paper where the destination names none.
JobPaper paper_for(http_t* http, const cups_dest_t& dest) {
    if (auto named = destination_paper(http, dest)) {
        return *named;
    }
    const Paper system = default_paper();
    const auto hundredths = [](double mm) { return static_cast<int>(std::lround(mm * 100)); };
    return job_paper(
               cups().pwgMediaForSize(hundredths(system.width_mm), hundredths(system.height_mm)))
        .value_or(JobPaper{"iso_a4_210x297mm", 21000, 29700});
}

} // namespace

CupsReportPrinter::CupsReportPrinter(std::chrono::milliseconds patience)
    : patience_(patience) {}

PrintResult CupsReportPrinter::print(TextView document) {
    if (cups_library() == nullptr) {
        return nothing_printed("The printing library (libcups) is not installed.");
    }
    Deadline deadline{Clock::now() + patience_};
    cups().cupsSetPasswordCB2(no_password, nullptr);

    Connection http(cups().httpConnect2(cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC,
                                        cups().cupsEncryption(), 1, deadline.milliseconds_left(),
                                        nullptr));
    if (!http) {
        return nothing_printed("The print server is not running or cannot be reached.");
    }
    cups().httpSetTimeout(http.get(), wait_slice_seconds, keep_waiting, &deadline);

    const Destination dest(cups().cupsGetNamedDest(http.get(), nullptr, nullptr));
    if (!dest) {
        if (deadline.passed()) {
            return nothing_printed("The print server did not answer in time.");
        }
        const ipp_status_t status = cups().cupsLastError();
        if (status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND) {
            return request_failed(deadline, "The print server could not name a default printer");
        }
        switch (installed_printers(http.get())) {
        case InstalledPrinters::some:
            return nothing_printed("No printer is set as the default.");
        case InstalledPrinters::none:
            return nothing_printed("No printer is installed.");
        case InstalledPrinters::refused:
            return request_failed(deadline, "The print server could not list its printers");
        case InstalledPrinters::no_answer:
            break;
        }
        return request_failed(deadline,
                              "The print server did not answer when asked for its printers");
    }
    const std::string printer = std::string("The printer \"") + dest->name + "\"";
    // A stopped queue would hold the job indefinitely, so it counts as a failure too.
    if (option(*dest, "printer-is-accepting-jobs") == "false") {
        return nothing_printed(
            with_reason(printer + " is not accepting jobs", state_message(http.get(), *dest)));
    }
    if (std::atoi(option(*dest, "printer-state").c_str()) == IPP_PSTATE_STOPPED) {
        return nothing_printed(
            with_reason(printer + " is stopped", state_message(http.get(), *dest)));
    }

    const JobPaper paper = paper_for(http.get(), *dest);
    const RenderedReport rendered = render_report_pdf(document, paper.page_size());
    if (rendered.pdf.isEmpty()) {
        return nothing_printed("The report could not be prepared for printing.");
    }
    // The patience is for the server: a long document's rendering must not use it up.
    deadline.end = Clock::now() + patience_;

    // The job asks for the paper its pages are laid out on, which a destination that names no
    // paper would otherwise take from its filters' own default (Letter) and shrink them onto.
    cups_option_t* options = nullptr;
    const int option_count = cups().cupsAddOption("media", paper.media.c_str(), 0, &options);
    const int job = cups().cupsCreateJob(http.get(), dest->name, job_title, option_count, options);
    cups().cupsFreeOptions(option_count, options);
    if (job == 0) {
        return request_failed(deadline, printer + " refused the job");
    }
    const auto abandon = [&](const std::string& what) {
        const PrintResult result = request_failed(deadline, what);
        cups().cupsCancelJob2(http.get(), dest->name, job, 0);
        return result;
    };
    if (cups().cupsStartDocument(http.get(), dest->name, job, job_title, CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
        return abandon("Sending the job to the print server failed");
    }
    if (cups().cupsWriteRequestData(http.get(), rendered.pdf.constData(),
                                    static_cast<std::size_t>(rendered.pdf.size())) !=
        HTTP_STATUS_CONTINUE) {
        cups().cupsFinishDocument(http.get(), dest->name);
        return abandon("Sending the job to the print server failed");
    }
    if (cups().cupsFinishDocument(http.get(), dest->name) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        return abandon(printer + " did not accept the job");
    }
    return {true, {}};
}

} // namespace quorvex

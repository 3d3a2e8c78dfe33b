// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/print/cups_printer.h"

#include "report_pdf.h"

#include "cups_library.h"

#include <QPageSize>
#include <QSizeF>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <memory>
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

// The paper the destination prints on by default; A4 when it does not say.
QPageSize default_paper(const cups_dest_t& dest) {
    const std::string media = option(dest, "media");
    pwg_media_t* size = nullptr;
    if (!media.empty()) {
        size = cups().pwgMediaForPWG(media.c_str());
        if (size == nullptr) {
            size = cups().pwgMediaForLegacy(media.c_str());
        }
        if (size == nullptr) {
            size = cups().pwgMediaForPPD(media.c_str());
        }
    }
    if (size == nullptr || size->width <= 0 || size->length <= 0) {
        return QPageSize(QPageSize::A4);
    }
    // PWG sizes are in hundredths of a millimetre.
    return QPageSize(QSizeF(size->width / 100.0, size->length / 100.0), QPageSize::Millimeter,
                     QString(), QPageSize::FuzzyMatch);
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

    const RenderedReport rendered = render_report_pdf(document, default_paper(*dest));
    if (rendered.pdf.isEmpty()) {
        return nothing_printed("The report could not be prepared for printing.");
    }
    // The patience is for the server: a long document's rendering must not use it up.
    deadline.end = Clock::now() + patience_;

    const int job = cups().cupsCreateJob(http.get(), dest->name, job_title, 0, nullptr);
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

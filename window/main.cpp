#include "main_window.h"

#include <QApplication>

namespace {

// Until the print server backend lands, printing says so instead of pretending.
class UnavailablePrinter : public quorvex::ReportPrinter {
public:
    quorvex::PrintResult print(quorvex::TextView) override {
        return {false, "Printing is not available in this build. Nothing was printed."};
    }
};

class SystemBeeper : public quorvex::Beeper {
public:
    void beep() override { QApplication::beep(); }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UnavailablePrinter printer;
    SystemBeeper beeper;
    quorvex::MainWindow window(printer, beeper);
    window.show();
    return app.exec();
}

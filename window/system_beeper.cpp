#include "quorvex/window/system_beeper.h"

#include <QApplication>

namespace quorvex {

void SystemBeeper::beep() {
    QApplication::beep();
}

} // namespace quorvex

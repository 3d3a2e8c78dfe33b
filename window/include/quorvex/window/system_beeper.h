#pragma once

#include "quorvex/beeper.h"

namespace quorvex {

// The desktop's standard beep.
class SystemBeeper : public Beeper {
public:
    void beep() override;
};

} // namespace quorvex

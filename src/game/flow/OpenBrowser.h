// Link buttons: open a web address in the device's browser. Addresses that are not http or
// https are refused by the device with a log line.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace lurno {

class OpenBrowser : public Component {
    LURNO_COMPONENT(OpenBrowser)
public:
    // Returns whether the browser was asked to open it.
    static bool OpenHTML(std::string_view address);
};

}  // namespace lurno

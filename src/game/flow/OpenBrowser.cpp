/*
 * Passes the address on unchanged and returns the device's own answer.
 */
#include "game/flow/OpenBrowser.h"

#include "engine/services/DeviceServices.h"

namespace lurno {

bool OpenBrowser::OpenHTML(std::string_view address) {
    return DeviceServices::Current().OpenURL(address);
}

}  // namespace lurno

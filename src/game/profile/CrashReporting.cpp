/*
 * Runs the dependency check with a callback that can outlive the component, so the lambda carries
 * a handle instead of `this`. Once the check passes, the default instance is taken into use even
 * if the component is gone; only available_ needs it.
 */
#include "game/profile/CrashReporting.h"

#include "engine/core/Log.h"
#include "engine/services/CrashReportingService.h"

namespace lurno {

void CrashReporting::Start() {
    Handle<CrashReporting> self = this;
    CrashReportingService::Current().CheckAndFixDependencies([self](CrashReportingStatus status) {
        if (status != CrashReportingStatus::Available) {
            Log::Error("CrashReporting: could not resolve all dependencies: {}",
                       CrashReportingStatusName(status));
            return;
        }
        const bool inUse = CrashReportingService::Current().UseDefaultInstance();
        // The component may have gone with its scene while the check ran.
        if (CrashReporting* component = self.Get()) {
            component->available_ = inUse;
        }
    });
}

}  // namespace lurno

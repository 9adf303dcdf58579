/*
 * Imitates a crash-reporting service whose availability is fixed at construction.
 * CheckAndFixDependencies() has to come first: it notes that a check was made and answers through
 * a delayed callback, and UseDefaultInstance() succeeds only after that and with an Available
 * status.
 */
#include "engine/services/CrashReportingService.h"

#include "engine/core/Log.h"
#include "engine/services/ServiceCallbacks.h"

namespace lurno {
namespace {

std::unique_ptr<CrashReportingService>& Installed() {
    static std::unique_ptr<CrashReportingService> service =
        std::make_unique<LocalCrashReportingService>();
    return service;
}

}  // namespace

std::string_view CrashReportingStatusName(CrashReportingStatus status) {
    switch (status) {
        case CrashReportingStatus::Available:
            return "Available";
        case CrashReportingStatus::UnavailableMissing:
            return "UnavailableMissing";
        case CrashReportingStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

CrashReportingService& CrashReportingService::Current() {
    return *Installed();
}

void CrashReportingService::Install(std::unique_ptr<CrashReportingService> service) {
    Installed() = service ? std::move(service) : std::make_unique<LocalCrashReportingService>();
}

void LocalCrashReportingService::CheckAndFixDependencies(CheckDone done) {
    Log::Info("CrashReporting: checking dependencies");
    // Set at the call, not when the answer arrives.
    checked_ = true;
    ServiceCallbacks::Later([done = std::move(done), status = status_] { done(status); });
}

bool LocalCrashReportingService::UseDefaultInstance() {
    // Worked out anew on each call, so a call before the check returns false and a later one can
    // still succeed.
    inUse_ = checked_ && status_ == CrashReportingStatus::Available;
    Log::Info("CrashReporting: {}", inUse_ ? "default instance in use" : "not available");
    return inUse_;
}

}  // namespace lurno

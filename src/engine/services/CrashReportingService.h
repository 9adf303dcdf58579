// The crash-reporting service: before use it checks (and where it can, fixes) what it depends
// on, answering later with a status; only an Available service hands out its instance. The
// local stand-in reports Available and logs.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace lurno {

enum class CrashReportingStatus { Available, UnavailableMissing, UnavailableUpdateRequired };

std::string_view CrashReportingStatusName(CrashReportingStatus status);

class CrashReportingService {
public:
    using CheckDone = std::function<void(CrashReportingStatus)>;

    virtual ~CrashReportingService() = default;
    virtual void CheckAndFixDependencies(CheckDone done) = 0;
    // Takes the service's default instance into use; false before an Available check.
    [[nodiscard]] virtual bool UseDefaultInstance() = 0;

    // The service in use; a LocalCrashReportingService until another is installed.
    static CrashReportingService& Current();
    static void Install(std::unique_ptr<CrashReportingService> service);
};

class LocalCrashReportingService : public CrashReportingService {
public:
    explicit LocalCrashReportingService(
        CrashReportingStatus status = CrashReportingStatus::Available)
        : status_(status) {}

    void CheckAndFixDependencies(CheckDone done) override;
    [[nodiscard]] bool UseDefaultInstance() override;
    bool inUse() const { return inUse_; }

private:
    CrashReportingStatus status_;
    bool checked_ = false;
    bool inUse_ = false;
};

}  // namespace lurno
